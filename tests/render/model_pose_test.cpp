#include "engine/render/model_pose.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/formats/quad_model_files.h"

namespace halvex {
namespace {

Model parseModel(const kit::Bytes& file) { return parseChr(file.data(), static_cast<std::uint32_t>(file.size())); }
Animation parseAnimation(const kit::Bytes& file) {
  return parseAnm(file.data(), static_cast<std::uint32_t>(file.size()));
}

Mat4 matrixOf(const std::array<float, 16>& values) {
  Mat4 m;
  m.m = values;
  return m;
}

void expectMatrixNear(const Mat4& actual, const Mat4& expected, float tolerance, const std::string& what) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << what << " element " << i;
}

void expectVecNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A model of bare nodes at the origin, for the hierarchy tests.
Model nodesWithParents(const std::vector<std::int32_t>& parents) {
  Model model;
  for (const std::int32_t parent : parents) model.nodes.push_back(ModelNode{parent, Vec3{}});
  return model;
}

// Node i moves by 2^i along x, so a world x is the sum over the node and
// its ancestors and names the chain exactly.
std::vector<float> chainSums(const Model& model) {
  std::vector<Mat4> local;
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    local.push_back(translationMat4(Vec3{static_cast<float>(1u << i), 0.0f, 0.0f}));
  }
  std::vector<float> sums;
  for (const Mat4& world : worldNodeMatrices(model, local)) sums.push_back(world.m[3]);
  return sums;
}

TEST(Mat4, IdentityProductAndPoint) {
  const Mat4 identity;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(identity.at(r, c), r == c ? 1.0f : 0.0f);
  }

  // A = 1..16 and B = 16..1 row after row; (0, 0) = 1·16 + 2·12 + 3·8 + 4·4 = 80,
  // (3, 3) = 13·13 + 14·9 + 15·5 + 16·1 = 386.
  Mat4 a;
  Mat4 b;
  for (int i = 0; i < 16; ++i) {
    a.m[i] = static_cast<float>(i + 1);
    b.m[i] = static_cast<float>(16 - i);
  }
  EXPECT_EQ(multiplyMat4(a, b).m, (std::array<float, 16>{80, 70, 60, 50, 240, 214, 188, 162, 400, 358, 316, 274,
                                                          560, 502, 444, 386}));

  // 90° about z, then moved by (1, 2, 3); the fourth row is not looked at.
  const Mat4 turn = matrixOf({0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3, 9, 9, 9, 9});
  const Vec3 p = transformPoint(turn, Vec3{1, 2, 3});
  EXPECT_EQ(p.x, -1.0f);  // 0·1 − 1·2 + 0·3 + 1
  EXPECT_EQ(p.y, 3.0f);   // 1·1 + 0·2 + 0·3 + 2
  EXPECT_EQ(p.z, 6.0f);   // 3 + 3
}

TEST(WorldNodeMatrices, HierarchiesAndCutCycles) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> parents;
    std::vector<float> sums;
  };
  const Case cases[] = {
      {"roots: none, itself, N, far, most negative", {-1, 1, 5, 1000, INT_MIN}, {1, 2, 4, 8, 16}},
      {"chain parent first", {-1, 0, 1}, {1, 3, 7}},
      {"chain child first", {2, 0, -1}, {5, 7, 4}},
      {"two nodes naming each other: the first hangs below the second", {1, 0}, {3, 2}},
      {"three-cycle cut above node 2", {1, 2, 0}, {7, 6, 4}},
      {"tail into a cycle", {1, 2, 1}, {7, 6, 4}},
      {"chain meeting a finished node", {-1, 2, 0}, {1, 7, 5}},
      {"self-parent inside a chain", {-1, 1, 1}, {1, 2, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(chainSums(nodesWithParents(c.parents)), c.sums) << c.name;
}

TEST(WorldNodeMatrices, ParentTimesChild) {
  // The parent turns 90° about z; the child sits at x = 1 in the parent's
  // frame, so in the world it sits at y = 1.
  const Model model = nodesWithParents({-1, 0});
  const Mat4 turn = matrixOf({0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  const std::vector<Mat4> world = worldNodeMatrices(model, {turn, translationMat4(Vec3{1, 0, 0})});
  EXPECT_EQ(world[1].m, (std::array<float, 16>{0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1}));

  // Local matrices missing from the list count as the identity.
  const std::vector<Mat4> short_ = worldNodeMatrices(model, {turn});
  EXPECT_EQ(short_[1].m, turn.m);
}

// Hand-worked matrices of the quad model (see quad_model_files.h).
// h = cos 45° = sin 45°.
constexpr float kH = 0.70710678f;

TEST(ModelPose, QuadAtRest) {
  const Model model = parseModel(quad::handChr());
  const std::vector<Mat4> world = restNodeMatrices(model);
  ASSERT_EQ(world.size(), 2u);
  EXPECT_EQ(world[0].m, translationMat4(Vec3{1, 0, 0}).m);
  EXPECT_EQ(world[1].m, translationMat4(Vec3{1, 2, 0}).m);  // (1,0,0) + (0,2,0)
  Vec3 low;
  Vec3 high;
  posedBounds(model, world, low, high);
  expectVecNear(low, {1, 2, 0}, 0.0f, "rest min");
  expectVecNear(high, {2, 3, 0}, 0.0f, "rest max");
}

TEST(ModelPose, QuadAtChosenTimes) {
  const Model model = parseModel(quad::handChr());
  const Animation animation = parseAnimation(quad::handAnm());
  struct Case {
    float t;
    Mat4 root;
    Mat4 child;
    Vec3 low;
    Vec3 high;
  };
  // Node 0 turns about y by −(t/10)·90°: R = [[c, 0, −s], [0, 1, 0], [s, 0, c]].
  // Node 1: local = T(0, 2 + 2f, 0) · diag(1 + 2f, 1, 1) with f = t/10, so
  // world(1) = world(0) · local(1) = [[c(1+2f), 0, −s, 1], [0, 1, 0, 2+2f],
  // [s(1+2f), 0, c, 0]]. The quad (0..1 in x and y, z = 0) under it spans
  // x from 1 to 1 + c(1+2f), y from 2+2f to 3+2f, z from 0 to s(1+2f).
  const Case cases[] = {
      // Before and at the first key: the rest pose.
      {-1.0f, translationMat4(Vec3{1, 0, 0}), translationMat4(Vec3{1, 2, 0}), {1, 2, 0}, {2, 3, 0}},
      {0.0f, translationMat4(Vec3{1, 0, 0}), translationMat4(Vec3{1, 2, 0}), {1, 2, 0}, {2, 3, 0}},
      // Half-way: 45°, moved up by 1, twice as wide.
      {5.0f, matrixOf({kH, 0, -kH, 1, 0, 1, 0, 0, kH, 0, kH, 0, 0, 0, 0, 1}),
       matrixOf({2 * kH, 0, -kH, 1, 0, 1, 0, 3, 2 * kH, 0, kH, 0, 0, 0, 0, 1}), {1, 3, 0}, {1 + 2 * kH, 4, 2 * kH}},
      // At the last key and after it: 90°, moved up by 2, three times as wide.
      {10.0f, matrixOf({0, 0, -1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}),
       matrixOf({0, 0, -1, 1, 0, 1, 0, 4, 3, 0, 0, 0, 0, 0, 0, 1}), {1, 4, 0}, {1, 5, 3}},
      {20.0f, matrixOf({0, 0, -1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}),
       matrixOf({0, 0, -1, 1, 0, 1, 0, 4, 3, 0, 0, 0, 0, 0, 0, 1}), {1, 4, 0}, {1, 5, 3}},
  };
  for (const Case& c : cases) {
    const std::string at = "t = " + std::to_string(c.t);
    const std::vector<Mat4> world = posedNodeMatrices(model, sampleAnimation(animation, 2, c.t));
    ASSERT_EQ(world.size(), 2u);
    expectMatrixNear(world[0], c.root, 1e-6f, at + " root");
    expectMatrixNear(world[1], c.child, 1e-6f, at + " child");
    Vec3 low;
    Vec3 high;
    posedBounds(model, world, low, high);
    expectVecNear(low, c.low, 1e-6f, at + " min");
    expectVecNear(high, c.high, 1e-6f, at + " max");
    // The shadows' width is the box's, to the bit.
    std::vector<std::int32_t> meshNodes;
    EXPECT_EQ(posedWidth(model, world, meshNodes), high.x - low.x) << at;
    if (c.t <= 0.0f) {
      // No rounding at all at the first key.
      EXPECT_EQ(world[1].m, c.child.m) << at;
    }
  }
}

TEST(ModelPose, PoseRules) {
  Model model = nodesWithParents({-1, -1, -1});
  model.nodes[0].rest = Vec3{1, 2, 3};
  model.nodes[1].rest = Vec3{4, 5, 6};
  model.nodes[2].rest = Vec3{7, 8, 9};

  std::vector<NodePose> poses(2);
  // A sampled translation equal to the track's first key leaves the rest position.
  poses[0].hasTranslation = true;
  poses[0].translation = Vec3{10, 20, 30};
  poses[0].firstKey = Vec3{10, 20, 30};
  // A zero quaternion is no turn.
  poses[0].hasRotation = true;
  poses[0].rotation = {0, 0, 0, 0};
  // A quaternion of length 2 is normalised: no turn either.
  poses[1].hasRotation = true;
  poses[1].rotation = {0, 0, 0, 2};
  poses[1].hasTranslation = true;
  poses[1].translation = Vec3{1, 1, 1};
  poses[1].firstKey = Vec3{0, 0, 0};

  const std::vector<Mat4> world = posedNodeMatrices(model, poses);
  EXPECT_EQ(world[0].m, translationMat4(Vec3{1, 2, 3}).m);
  EXPECT_EQ(world[1].m, translationMat4(Vec3{5, 6, 7}).m);
  // Node 2 has no pose: rest position, no turn, no scale.
  EXPECT_EQ(world[2].m, translationMat4(Vec3{7, 8, 9}).m);

  // Scaled first, then turned, then moved: 90° about y (pose quaternion
  // (0, s, 0, s)) after scaling x by 2 maps (1, 0, 0) to (0, 0, −2).
  NodePose turn;
  turn.hasRotation = true;
  turn.rotation = {0, 0.70710677f, 0, 0.70710677f};
  turn.hasScale = true;
  turn.scale = Vec3{2, 1, 1};
  const Mat4 one = posedNodeMatrices(model, {turn})[0];
  expectVecNear(transformPoint(one, Vec3{1, 0, 0}), {1, 2, 1}, 1e-6f, "scaled, turned, moved");
  expectVecNear(transformPoint(one, Vec3{0, 0, 1}), {2, 2, 3}, 1e-6f, "z turned onto x");
}

TEST(ModelPose, MeshMapAndBounds) {
  Model model = nodesWithParents({-1, -1, -1});
  model.meshIdBase = 50;
  model.meshes.resize(4);
  model.groups = {{2, {50, 51, 49, 54}}, {1, {51}}, {2, {0xFFFFFFFFu}}};
  // Mesh 1 is named twice: the later group wins. Ids below the base or past
  // the last mesh name nothing.
  EXPECT_EQ(nodeMeshMap(model), (std::vector<std::int32_t>{0, 1, -1, -1}));

  Vec3 low{9, 9, 9};
  Vec3 high{9, 9, 9};
  posedBounds(model, restNodeMatrices(model), low, high);
  expectVecNear(low, {0, 0, 0}, 0.0f, "no vertices min");
  expectVecNear(high, {0, 0, 0}, 0.0f, "no vertices max");
  std::vector<std::int32_t> meshNodes;
  EXPECT_EQ(posedWidth(model, restNodeMatrices(model), meshNodes), 0.0f);

  // Mesh 0 under node 0 (moved by (10, 0, 0)); mesh 2 has no node and keeps
  // its own coordinates; a trailing incomplete vertex is ignored.
  model.meshes[0].vertices = {1, 1, 1, -1, 2, 0};
  model.meshes[2].vertices = {0, -5, 0, 100};
  const std::vector<Mat4> matrices = {translationMat4(Vec3{10, 0, 0})};
  posedBounds(model, matrices, low, high);
  expectVecNear(low, {0, -5, 0}, 0.0f, "min");
  expectVecNear(high, {11, 2, 1}, 0.0f, "max");
  EXPECT_EQ(posedWidth(model, matrices, meshNodes), 11.0f);
}

TEST(ModelPose, WorkspaceIsReusedFrameAfterFrame) {
  const Model model = parseModel(quad::handChr());
  const Animation animation = parseAnimation(quad::handAnm());
  std::vector<NodePose> poses;
  std::vector<Mat4> world;
  PoseWorkspace workspace;
  sampleAnimation(animation, 2, 0.0f, poses);
  posedNodeMatrices(model, poses, world, workspace);
  const Mat4* storage = world.data();
  const Mat4* localStorage = workspace.local.data();
  for (int frame = 0; frame <= 30; ++frame) {
    const float t = static_cast<float>(frame) / 3.0f;
    sampleAnimation(animation, 2, t, poses);
    posedNodeMatrices(model, poses, world, workspace);
    EXPECT_EQ(world.data(), storage);
    EXPECT_EQ(workspace.local.data(), localStorage);
    // The same as a fresh computation, bit for bit.
    const std::vector<Mat4> fresh = posedNodeMatrices(model, sampleAnimation(animation, 2, t));
    EXPECT_EQ(world[1].m, fresh[1].m) << "frame " << frame;
  }
}

}  // namespace
}  // namespace halvex
