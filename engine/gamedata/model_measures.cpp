/*
 * Measures a character model's bounding box and its node count into the model's folder record.
 * measureModel parses the model file and finds a group index for each mesh through the groups. It
 * then offsets every vertex by the summed rest position of that index's node chain and widens one
 * box over all finite vertices. The node count is written always, but height, width, depth and
 * foot height only when at least one vertex was used.
 */
#include "engine/gamedata/model_measures.h"

#include <cmath>
#include <vector>

#include "common/files.h"
#include "engine/formats/chr_model.h"

namespace halvex {
namespace {

constexpr std::uint32_t kChainLimit = 256;
constexpr float kFar = 1e30f;

// Node i's rest position plus those of its ancestors.
Vec3 restPosition(const std::vector<ModelNode>& nodes, std::size_t i) {
  Vec3 sum;
  std::size_t current = i;
  // The 256-step limit ends a parent cycle; a negative, out-of-range or self parent ends the
  // chain. Node 2 with parent 0, whose parent is -1, sums rest 2 and rest 0.
  for (std::uint32_t added = 0; added < kChainLimit; ++added) {
    sum = sum + nodes[current].rest;
    const std::int64_t parent = nodes[current].parent;
    const bool ends = parent < 0 || static_cast<std::uint64_t>(parent) >= nodes.size() ||
                      static_cast<std::size_t>(parent) == current;
    if (ends) break;
    current = static_cast<std::size_t>(parent);
  }
  return sum;
}

// The node that owns each mesh, -1 for a mesh no group names.
std::vector<std::int64_t> meshOwners(const Model& model) {
  std::vector<std::int64_t> owners(model.meshes.size(), -1);
  for (std::size_t g = 0; g < model.groups.size(); ++g) {
    for (const std::uint32_t id : model.groups[g].meshIds) {
      // Mesh ids are offset by meshIdBase; ids below the base or past the mesh count are skipped,
      // and a later group overrides an earlier one.
      if (id < model.meshIdBase || id - model.meshIdBase >= model.meshes.size()) continue;
      owners[id - model.meshIdBase] = static_cast<std::int64_t>(g);
    }
  }
  return owners;
}

struct Box {
  // The box starts inverted, so the first widen sets both corners.
  Vec3 min{kFar, kFar, kFar};
  Vec3 max{-kFar, -kFar, -kFar};

  void widen(Vec3 p) {
    min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y), std::fmin(min.z, p.z)};
    max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y), std::fmax(max.z, p.z)};
  }
};

}  // namespace

void measureModel(const DataRoot& dataRoot, const std::string& path, CharacterFolder& record) {
  const ByteBuffer bytes = readFile(dataRoot.path(path));
  const Model model = parseChr(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  record.nodeCount = static_cast<std::int32_t>(model.nodes.size());

  const std::vector<std::int64_t> owners = meshOwners(model);
  Box box;
  for (std::size_t m = 0; m < model.meshes.size(); ++m) {
    const std::int64_t owner = owners[m];
    const bool placed = owner >= 0 && static_cast<std::uint64_t>(owner) < model.nodes.size();
    const Vec3 offset = placed ? restPosition(model.nodes, static_cast<std::size_t>(owner)) : Vec3{};
    const std::vector<float>& v = model.meshes[m].vertices;
    // Vertices are x, y, z triples; a trailing partial triple is ignored.
    for (std::size_t i = 0; i + 3 <= v.size(); i += 3) {
      // A NaN or infinite coordinate skips the vertex so that it cannot stretch the box.
      if (!std::isfinite(v[i]) || !std::isfinite(v[i + 1]) || !std::isfinite(v[i + 2])) continue;
      box.widen(Vec3{v[i], v[i + 1], v[i + 2]} + offset);
    }
  }
  // A box that is still inverted means no vertex was used, so the record keeps its earlier
  // measures.
  if (box.max.x < box.min.x) return;
  record.height = box.max.y - box.min.y;
  record.width = box.max.x - box.min.x;
  record.depth = box.max.z - box.min.z;
  record.footY = box.min.y;
}

}  // namespace halvex
