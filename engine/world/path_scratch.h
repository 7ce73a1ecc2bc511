#pragma once
// The working state of the path search, kept by the mesh between searches:
// once it has grown to the mesh's size a search allocates nothing.
//
// Per-triangle entries are not cleared between searches. Each phase of a
// search takes a new mark, and an entry whose mark is older counts as
// untouched (cost +FLT_MAX, no previous triangle, not closed).

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex::game {

struct SearchNode {
  float cost = FLT_MAX;
  std::int32_t previous = -1;
  std::uint32_t link = 0;  // index in triangleLinks.items of the link taken from previous
  Vec3 entry;
  std::uint32_t mark = 0;
  bool closed = false;
};

// A point in x-z.
struct PointXZ {
  float x = 0.0f;
  float z = 0.0f;
};

// A point the funnel chose, with the index of its portal (0 the start,
// the portal count + 1 the end).
struct FunnelPoint {
  PointXZ point;
  std::int32_t index = 0;
};

struct PathScratch {
  std::vector<SearchNode> nodes;
  std::uint32_t mark = 0;
  std::vector<std::pair<float, std::int32_t>> open;  // binary heap, smallest (priority, triangle) on top
  std::vector<std::int32_t> corridor;
  std::vector<std::uint32_t> portals;  // indices in triangleLinks.items
  std::vector<PointXZ> left;
  std::vector<PointXZ> right;
  std::vector<FunnelPoint> funnel;

  // Sizes everything for a mesh of that many triangles and links, once:
  // a corridor visits each triangle at most once, the funnel takes at most
  // one point per portal end and the heap one entry per link followed.
  void fit(std::size_t triangles, std::size_t links) {
    if (nodes.size() == triangles && open.capacity() >= links + 1) return;
    nodes.assign(triangles, SearchNode{});
    mark = 0;
    open.reserve(links + 1);
    corridor.reserve(triangles);
    portals.reserve(triangles);
    left.reserve(triangles + 2);
    right.reserve(triangles + 2);
    funnel.reserve(triangles + 2);
  }

  // A new mark over count triangles; older entries count as untouched.
  std::uint32_t nextMark(std::size_t count) {
    if (nodes.size() != count) {
      nodes.assign(count, SearchNode{});
      mark = 0;
    }
    if (mark == UINT32_MAX) {
      for (SearchNode& node : nodes) node.mark = 0;
      mark = 0;
    }
    return ++mark;
  }

  // The entry of triangle t under the current mark.
  SearchNode& node(std::int32_t t) {
    SearchNode& n = nodes[static_cast<std::size_t>(t)];
    if (n.mark != mark) n = SearchNode{FLT_MAX, -1, 0, Vec3{}, mark, false};
    return n;
  }
};

}  // namespace halvex::game
