#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/world/nav_geometry.h"
#include "engine/world/nav_mesh.h"

namespace halvex::game {
namespace {

constexpr int kMaxFunnelSteps = 100000;
constexpr float kSamePathPoint = 0.001f;
constexpr float kNoDirection = 0.000001f;

using OpenEntry = std::pair<float, std::int32_t>;
// Smallest priority on top, then the smaller triangle.
using OpenOrder = std::greater<OpenEntry>;

PointXZ xz(Vec3 p) { return PointXZ{p.x, p.z}; }

PointXZ centroid(const NavTriangle& t) {
  return PointXZ{(t.a.x + t.b.x + t.c.x) / 3.0f, (t.a.z + t.b.z + t.c.z) / 3.0f};
}

// Positive when r lies left of the way from p to q (x to the right, z up).
float crossXZ(PointXZ p, PointXZ q, PointXZ r) { return (r.z - p.z) * (q.x - p.x) - (r.x - p.x) * (q.z - p.z); }

bool samePathPoint(PointXZ a, PointXZ b) {
  return std::fabs(a.x - b.x) < kSamePathPoint && std::fabs(a.z - b.z) < kSamePathPoint;
}

// Whether p lies on the portal a–b away from its ends. The funnel would
// open to a straight angle there, with both sides on one line, and take
// the next portal end as crossing it; but such a portal sets no bound on a
// way from p.
bool onPortal(PointXZ p, PointXZ a, PointXZ b) {
  if (samePathPoint(p, a) || samePathPoint(p, b)) return false;
  return samePathPoint(p, closestOnSegment(p.x, p.z, Vec3{a.x, 0.0f, a.z}, Vec3{b.x, 0.0f, b.z}));
}

// Whether the segment p0–p1 crosses the portal a–b in x-z; touching counts.
bool crossesPortal(Vec3 p0, Vec3 p1, Vec3 a, Vec3 b) {
  const float dx = p1.x - p0.x;
  const float dz = p1.z - p0.z;
  if ((dx * (a.z - p0.z) - dz * (a.x - p0.x)) * (dx * (b.z - p0.z) - dz * (b.x - p0.x)) > 0.0f) return false;
  const float ex = b.x - a.x;
  const float ez = b.z - a.z;
  return !((ex * (p0.z - a.z) - ez * (p0.x - a.x)) * (ex * (p1.z - a.z) - ez * (p1.x - a.x)) > 0.0f);
}

class PathSearch {
 public:
  PathSearch(const NavMesh& mesh, PathScratch& s) : mesh_(mesh), s_(s) {}

  void run(Vec3 start, Vec3 end, NavPath& out) {
    out.found = false;
    out.points.clear();
    out.floors.clear();
    out.length = 0.0f;
    std::int32_t f0 = -1;
    std::int32_t f1 = -1;
    if (!mesh_.placeOnFloor(start, p0_, &f0) || !mesh_.placeOnFloor(end, p1_, &f1)) return;
    if (floor(f0).area != floor(f1).area) return;
    const std::int32_t t0 = mesh_.triangleAt(f0, p0_.x, p0_.z);
    const std::int32_t t1 = mesh_.triangleAt(f1, p1_.x, p1_.z);
    if (t0 < 0 || t1 < 0) return;
    s_.fit(mesh_.triangles.size(), mesh_.triangleLinks.items.size());
    if (!walkStraight(t0, t1) && !search(t0, t1)) return;
    listFloors(out.floors);
    funnel();
    placePoints(out.points);
    out.found = true;
    for (std::size_t i = 1; i < out.points.size(); ++i) out.length += distance3(out.points[i - 1], out.points[i]);
  }

 private:
  const FloorPolygon& floor(std::int32_t f) const { return mesh_.floors[static_cast<std::size_t>(f)]; }
  const NavTriangle& triangle(std::int32_t t) const { return mesh_.triangles[static_cast<std::size_t>(t)]; }
  const TriangleLink& link(std::uint32_t k) const { return mesh_.triangleLinks.items[k]; }
  std::uint32_t firstLink(std::int32_t t) const { return mesh_.triangleLinks.starts[static_cast<std::size_t>(t)]; }
  std::uint32_t linkEnd(std::int32_t t) const { return mesh_.triangleLinks.starts[static_cast<std::size_t>(t) + 1]; }

  // Follows the segment p0–p1 from triangle to triangle through the first
  // portal it crosses into a triangle not yet visited.
  bool walkStraight(std::int32_t t0, std::int32_t t1) {
    s_.corridor.assign(1, t0);
    s_.portals.clear();
    s_.nextMark(mesh_.triangles.size());
    std::int32_t t = t0;
    while (t != t1) {
      s_.node(t).closed = true;
      std::uint32_t k = firstLink(t);
      for (; k < linkEnd(t); ++k) {
        const TriangleLink& l = link(k);
        if (!s_.node(l.neighbour).closed && crossesPortal(p0_, p1_, l.start, l.end)) break;
      }
      if (k == linkEnd(t)) {
        s_.corridor.clear();
        return false;
      }
      t = link(k).neighbour;
      s_.corridor.push_back(t);
      s_.portals.push_back(k);
    }
    return true;
  }

  // Best first over the triangles with the portal midpoints as waypoints and
  // the straight distance to the end as the estimate.
  bool search(std::int32_t t0, std::int32_t t1) {
    s_.nextMark(mesh_.triangles.size());
    s_.open.clear();
    SearchNode& first = s_.node(t0);
    first.cost = 0.0f;
    first.entry = p0_;
    push(distance3(p1_, p0_), t0);
    while (!s_.open.empty()) {
      std::pop_heap(s_.open.begin(), s_.open.end(), OpenOrder{});
      const std::int32_t t = s_.open.back().second;
      s_.open.pop_back();
      SearchNode& node = s_.node(t);
      if (node.closed) continue;
      node.closed = true;
      if (t == t1) break;
      for (std::uint32_t k = firstLink(t); k < linkEnd(t); ++k) {
        const TriangleLink& l = link(k);
        SearchNode& next = s_.node(l.neighbour);
        if (next.closed) continue;
        const Vec3 m = midpoint(l.start, l.end);
        const float cost = node.cost + distance3(m, node.entry);
        if (!(next.cost > cost)) continue;
        next.cost = cost;
        next.previous = t;
        next.link = k;
        next.entry = m;
        push(cost + distance3(p1_, m), l.neighbour);
      }
    }
    if (!s_.node(t1).closed) return false;
    s_.corridor.clear();
    s_.portals.clear();
    for (std::int32_t t = t1; t != t0; t = s_.node(t).previous) {
      s_.corridor.push_back(t);
      s_.portals.push_back(s_.node(t).link);
    }
    s_.corridor.push_back(t0);
    std::reverse(s_.corridor.begin(), s_.corridor.end());
    std::reverse(s_.portals.begin(), s_.portals.end());
    return true;
  }

  void push(float priority, std::int32_t t) {
    s_.open.emplace_back(priority, t);
    std::push_heap(s_.open.begin(), s_.open.end(), OpenOrder{});
  }

  void listFloors(std::vector<std::int32_t>& floors) const {
    for (const std::int32_t t : s_.corridor) {
      const std::int32_t f = triangle(t).floor;
      if (floors.empty() || floors.back() != f) floors.push_back(f);
    }
  }

  // Sorts the ends of every portal into the left and right lists, seen in
  // the direction of travel.
  void sortPortalEnds() {
    const std::size_t q = s_.portals.size();
    s_.left.resize(q + 2);
    s_.right.resize(q + 2);
    s_.left[0] = s_.right[0] = xz(p0_);
    s_.left[q + 1] = s_.right[q + 1] = xz(p1_);
    for (std::size_t i = 1; i <= q; ++i) {
      const TriangleLink& l = link(s_.portals[i - 1]);
      const PointXZ a = xz(l.start);
      const PointXZ b = xz(l.end);
      const PointXZ mid{(a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f};
      const PointXZ from = centroid(triangle(s_.corridor[i - 1]));
      PointXZ f{mid.x - from.x, mid.z - from.z};
      if (f.x * f.x + f.z * f.z < kNoDirection) {
        const PointXZ to = centroid(triangle(s_.corridor[i]));
        f = PointXZ{to.x - mid.x, to.z - mid.z};
      }
      const bool aLeft = f.x * (a.z - mid.z) - f.z * (a.x - mid.x) > 0.0f;
      s_.left[i] = aLeft ? a : b;
      s_.right[i] = aLeft ? b : a;
    }
  }

  // Pulls the corridor tight: the corners where the way must bend, with the
  // start first and the end last.
  void funnel() {
    sortPortalEnds();
    const auto ends = static_cast<std::int32_t>(s_.portals.size()) + 2;
    s_.funnel.assign(1, FunnelPoint{xz(p0_), 0});
    PointXZ apex = xz(p0_);
    FunnelPoint left{apex, 0};
    FunnelPoint right{apex, 0};
    std::int32_t i = 1;
    for (int steps = 0; i < ends && steps < kMaxFunnelSteps; ++steps) {
      const auto at = static_cast<std::size_t>(i);
      if (i < ends - 1 && onPortal(apex, s_.left[at], s_.right[at])) {
        ++i;
        continue;
      }
      if (narrow(1.0f, right, left, apex, s_.right[at], i, i)) continue;
      if (narrow(-1.0f, left, right, apex, s_.left[at], i, i)) continue;
      ++i;
    }
    if (!samePathPoint(s_.funnel.back().point, xz(p1_))) s_.funnel.push_back({xz(p1_), ends - 1});
  }

  // One side of the funnel (sign 1 the right, −1 the left) meets p, the end
  // of portal i on that side. Where p narrows the funnel the side moves to
  // it; where it crosses the other side, that side's point is output and
  // becomes the apex, and the scan resumes after it (true).
  bool narrow(float sign, FunnelPoint& side, FunnelPoint& other, PointXZ& apex, PointXZ p, std::int32_t i,
              std::int32_t& next) {
    if (!(sign * crossXZ(apex, side.point, p) >= 0.0f)) return false;
    if (samePathPoint(apex, side.point) || sign * crossXZ(apex, other.point, p) < 0.0f) {
      side = FunnelPoint{p, i};
      return false;
    }
    s_.funnel.push_back(other);
    apex = other.point;
    side = other;
    next = other.index + 1;
    return true;
  }

  // The funnel's points with their heights: portal ends take the higher of
  // the two floors they join; points next to the one before are dropped.
  void placePoints(std::vector<Vec3>& points) const {
    const auto ends = static_cast<std::int32_t>(s_.portals.size()) + 2;
    for (const FunnelPoint& f : s_.funnel) {
      Vec3 p;
      if (f.index == 0) {
        p = p0_;
      } else if (f.index == ends - 1) {
        p = p1_;
      } else {
        const std::int32_t before = triangle(s_.corridor[static_cast<std::size_t>(f.index) - 1]).floor;
        const std::int32_t after = triangle(s_.corridor[static_cast<std::size_t>(f.index)]).floor;
        p = Vec3{f.point.x,
                 std::max(mesh_.floorHeightAt(before, f.point.x, f.point.z),
                          mesh_.floorHeightAt(after, f.point.x, f.point.z)),
                 f.point.z};
      }
      if (!points.empty() && distance3(p, points.back()) < kSamePathPoint) continue;
      points.push_back(p);
    }
    if (points.size() == 1) points.push_back(p1_);
  }

  const NavMesh& mesh_;
  PathScratch& s_;
  Vec3 p0_;
  Vec3 p1_;
};

}  // namespace

void NavMesh::findPath(Vec3 start, Vec3 end, NavPath& out) const { PathSearch(*this, scratch_).run(start, end, out); }

NavPath NavMesh::findPath(Vec3 start, Vec3 end) const {
  NavPath path;
  findPath(start, end, path);
  return path;
}

}  // namespace halvex::game
