/*
 * Turns per-node local matrices into world matrices by following each node's parent index, either
 * from the nodes' rest offsets or from animation poses. The results then place meshes and measure
 * a posed model. Each mesh finds its node through the group that lists its mesh id (nodeMeshMap,
 * meshMatrix), or the identity without one. The overloads that take a PoseWorkspace or an out
 * vector reuse that storage; the others make fresh ones.
 */
#include "engine/render/model_pose.h"

#include <cfloat>
#include <cmath>

namespace halvex {
namespace {

// Marks of the parent walk: a node on the chain being walked, and one whose world matrix is done.
constexpr std::uint8_t kUnvisited = 0;
constexpr std::uint8_t kOnChain = 1;
constexpr std::uint8_t kFinished = 2;

const Mat4 kIdentity;
const NodePose kRestPose;

bool hasParent(std::int32_t parent, std::size_t node, std::size_t nodeCount) {
  // A negative, out-of-range or self parent makes the node a root.
  return parent >= 0 && static_cast<std::size_t>(parent) < nodeCount && static_cast<std::size_t>(parent) != node;
}

// R of the quaternion (x, y, z, w), normalised first; the length's square
// root is taken in double precision. A zero-length quaternion is no turn.
void writeRotation(const Quaternion& rotation, Mat4& r) {
  float x = rotation[0];
  float y = rotation[1];
  float z = rotation[2];
  float w = rotation[3];
  // The squares are summed in float, and only the root and the divisions use double. A zero or NaN
  // length fails the test and gives no turn; e.g. (0, 0, 0, 2) normalises to (0, 0, 0, 1).
  const double length = std::sqrt(static_cast<double>(x * x + y * y + z * z + w * w));
  if (length > 0.0) {
    x = static_cast<float>(x / length);
    y = static_cast<float>(y / length);
    z = static_cast<float>(z / length);
    w = static_cast<float>(w / length);
  } else {
    x = 0.0f;
    y = 0.0f;
    z = 0.0f;
    w = 1.0f;
  }
  // Only the upper-left 3 × 3 is written; the translation column and the last row keep their
  // values.
  r.m[0] = 1.0f - 2.0f * (y * y + z * z);
  r.m[1] = 2.0f * (x * y - z * w);
  r.m[2] = 2.0f * (x * z + y * w);
  r.m[4] = 2.0f * (x * y + z * w);
  r.m[5] = 1.0f - 2.0f * (x * x + z * z);
  r.m[6] = 2.0f * (y * z - x * w);
  r.m[8] = 2.0f * (x * z - y * w);
  r.m[9] = 2.0f * (y * z + x * w);
  r.m[10] = 1.0f - 2.0f * (x * x + y * y);
}

// T × R × diag(scale, 1), written directly: the products with the zero and
// one elements of T and the diagonal leave the other factor unchanged.
Mat4 poseLocal(const ModelNode& node, const NodePose& pose) {
  Mat4 local;
  if (pose.hasRotation) writeRotation(pose.rotation, local);
  if (pose.hasScale) {
    const float scale[3] = {pose.scale.x, pose.scale.y, pose.scale.z};
    for (int row = 0; row < 3; ++row) {
      // Column j is scaled by scale[j], which is R × diag(scale).
      for (int column = 0; column < 3; ++column) local.m[4 * row + column] *= scale[column];
    }
  }
  // The key is taken relative to the first key, so the first key reproduces the rest offset: rest
  // (0, 10, 0), first key (0, 5, 0) and key (0, 7, 0) give (0, 12, 0).
  const Vec3 t = pose.hasTranslation ? node.rest + (pose.translation - pose.firstKey) : node.rest;
  local.m[3] = t.x;
  local.m[7] = t.y;
  local.m[11] = t.z;
  return local;
}

}  // namespace

void worldNodeMatrices(const Model& model, const std::vector<Mat4>& localMatrices, std::vector<Mat4>& out,
                       PoseWorkspace& workspace) {
  const std::size_t count = model.nodes.size();
  out.resize(count);
  std::vector<std::uint8_t>& state = workspace.state;
  std::vector<std::uint32_t>& chain = workspace.chain;
  state.assign(count, kUnvisited);
  chain.reserve(count);
  // Every node is pushed on a chain exactly once, so the pass is linear in the node count.
  for (std::size_t i = 0; i < count; ++i) {
    if (state[i] != kUnvisited) continue;
    // Walk upwards until a root, a finished node or a node of this chain.
    chain.clear();
    chain.push_back(static_cast<std::uint32_t>(i));
    state[i] = kOnChain;
    for (;;) {
      const std::uint32_t last = chain.back();
      const std::int32_t parent = model.nodes[last].parent;
      // Stopping at a node already on this chain breaks a parent cycle: for nodes 0 and 1 naming
      // each other, the chain is [0, 1], node 1 becomes a root and node 0 its child.
      if (!hasParent(parent, last, count) || state[parent] != kUnvisited) break;
      chain.push_back(static_cast<std::uint32_t>(parent));
      state[parent] = kOnChain;
    }
    // Finish from the top of the chain down.
    for (std::size_t k = chain.size(); k-- > 0;) {
      const std::uint32_t node = chain[k];
      const std::int32_t parent = model.nodes[node].parent;
      // A node with no local matrix uses the identity.
      const Mat4& local = node < localMatrices.size() ? localMatrices[node] : kIdentity;
      // A parent still on the chain here can only close a cycle, so that node is treated as a
      // root.
      if (hasParent(parent, node, count) && state[parent] == kFinished) {
        // Parent on the left, so the local matrix applies first.
        out[node] = multiplyMat4(out[parent], local);
      } else {
        out[node] = local;
      }
      state[node] = kFinished;
    }
  }
}

std::vector<Mat4> worldNodeMatrices(const Model& model, const std::vector<Mat4>& localMatrices) {
  std::vector<Mat4> out;
  PoseWorkspace workspace;
  worldNodeMatrices(model, localMatrices, out, workspace);
  return out;
}

std::vector<Mat4> restNodeMatrices(const Model& model) {
  std::vector<Mat4> out;
  PoseWorkspace workspace;
  restNodeMatrices(model, out, workspace);
  return out;
}

void restNodeMatrices(const Model& model, std::vector<Mat4>& out, PoseWorkspace& workspace) {
  workspace.local.clear();
  // Rest matrices are translationMat4 of each node's rest offset alone.
  for (const ModelNode& node : model.nodes) workspace.local.push_back(translationMat4(node.rest));
  worldNodeMatrices(model, workspace.local, out, workspace);
}

void posedNodeMatrices(const Model& model, const std::vector<NodePose>& poses, std::vector<Mat4>& out,
                       PoseWorkspace& workspace) {
  const std::size_t count = model.nodes.size();
  workspace.local.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Nodes beyond the pose list take the default NodePose.
    workspace.local[i] = poseLocal(model.nodes[i], i < poses.size() ? poses[i] : kRestPose);
  }
  worldNodeMatrices(model, workspace.local, out, workspace);
}

std::vector<Mat4> posedNodeMatrices(const Model& model, const std::vector<NodePose>& poses) {
  std::vector<Mat4> out;
  PoseWorkspace workspace;
  posedNodeMatrices(model, poses, out, workspace);
  return out;
}

std::vector<std::int32_t> nodeMeshMap(const Model& model) {
  std::vector<std::int32_t> map;
  nodeMeshMap(model, map);
  return map;
}

void nodeMeshMap(const Model& model, std::vector<std::int32_t>& map) {
  map.assign(model.meshes.size(), -1);
  for (std::size_t g = 0; g < model.groups.size(); ++g) {
    for (const std::uint32_t id : model.groups[g].meshIds) {
      // The id is checked against the base before subtracting, so ids below it are skipped. With
      // base 100, group 3 listing id 102 maps mesh 2 to group 3, which meshMatrix reads as a node
      // index. A later group overwrites an earlier one.
      if (id >= model.meshIdBase && id - model.meshIdBase < map.size()) {
        map[id - model.meshIdBase] = static_cast<std::int32_t>(g);
      }
    }
  }
}

const Mat4& meshMatrix(const std::vector<Mat4>& nodeMatrices, std::int32_t node) {
  // −1 and any index past the list give the identity.
  return node >= 0 && static_cast<std::size_t>(node) < nodeMatrices.size() ? nodeMatrices[node] : kIdentity;
}

void posedBounds(const Model& model, const std::vector<Mat4>& nodeMatrices, Vec3& outMin, Vec3& outMax) {
  std::vector<std::int32_t> meshNodes;
  posedBounds(model, nodeMatrices, outMin, outMax, meshNodes);
}

void posedBounds(const Model& model, const std::vector<Mat4>& nodeMatrices, Vec3& outMin, Vec3& outMax,
                 std::vector<std::int32_t>& meshNodes) {
  nodeMeshMap(model, meshNodes);
  const std::vector<std::int32_t>& map = meshNodes;
  Vec3 low{FLT_MAX, FLT_MAX, FLT_MAX};
  Vec3 high{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (std::size_t k = 0; k < model.meshes.size(); ++k) {
    const Mat4& matrix = meshMatrix(nodeMatrices, map[k]);
    const std::vector<float>& v = model.meshes[k].vertices;
    // Vertices are x, y, z triples; a trailing partial triple is ignored.
    for (std::size_t i = 0; i + 3 <= v.size(); i += 3) {
      const Vec3 p = transformPoint(matrix, Vec3{v[i], v[i + 1], v[i + 2]});
      if (p.x < low.x) low.x = p.x;
      if (p.y < low.y) low.y = p.y;
      if (p.z < low.z) low.z = p.z;
      if (p.x > high.x) high.x = p.x;
      if (p.y > high.y) high.y = p.y;
      if (p.z > high.z) high.z = p.z;
    }
  }
  // With no vertex, low stays above high, and the bounds collapse to the origin.
  if (low.x > high.x) {
    low = Vec3{};
    high = Vec3{};
  }
  outMin = low;
  outMax = high;
}

float posedWidth(const Model& model, const std::vector<Mat4>& nodeMatrices, std::vector<std::int32_t>& meshNodes) {
  nodeMeshMap(model, meshNodes);
  float low = FLT_MAX;
  float high = -FLT_MAX;
  for (std::size_t k = 0; k < model.meshes.size(); ++k) {
    const Mat4& matrix = meshMatrix(nodeMatrices, meshNodes[k]);
    const std::vector<float>& v = model.meshes[k].vertices;
    for (std::size_t i = 0; i + 3 <= v.size(); i += 3) {
      // The x of transformPoint.
      const float x = matrix.m[0] * v[i] + matrix.m[1] * v[i + 1] + matrix.m[2] * v[i + 2] + matrix.m[3];
      if (x < low) low = x;
      if (x > high) high = x;
    }
  }
  // A model without vertices measures 0.
  return low > high ? 0.0f : high - low;
}

}  // namespace halvex
