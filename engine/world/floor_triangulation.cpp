#include "engine/world/floor_triangulation.h"

#include <cmath>
#include <numeric>

namespace halvex::game {
namespace {

constexpr int kMaxRounds = 4096;
constexpr float kCollinear = 0.001f;
constexpr float kSamePoint = 0.001f;

bool samePoint(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.z - b.z) <= kSamePoint; }

// Whether v lies in the triangle p, c, n of winding w (edges included).
bool inTriangle(Vec3 v, Vec3 p, Vec3 c, Vec3 n, float w) {
  return ((v.z - p.z) * (c.x - p.x) - (v.x - p.x) * (c.z - p.z)) * w >= 0.0f &&
         ((v.z - c.z) * (n.x - c.x) - (v.x - c.x) * (n.z - c.z)) * w >= 0.0f &&
         ((v.z - n.z) * (p.x - n.x) - (v.x - n.x) * (p.z - n.z)) * w >= 0.0f;
}

// 1 when the outline runs counter-clockwise in x-z (or has no area), else −1.
float winding(std::span<const Vec3> corners) {
  float s = 0.0f;
  for (std::size_t j = 0; j < corners.size(); ++j) {
    const Vec3 p = corners[j == 0 ? corners.size() - 1 : j - 1];
    s += corners[j].z * p.x - corners[j].x * p.z;
  }
  return s >= 0.0f ? 1.0f : -1.0f;
}

class EarClipper {
 public:
  EarClipper(std::span<const Vec3> corners, std::vector<std::uint32_t>& list, std::vector<CornerTriangle>& out,
             std::uint32_t budget)
      : corners_(corners), list_(list), out_(out), budget_(budget), w_(winding(corners)) {}

  void run() {
    for (int round = 0; list_.size() > 3 && round < kMaxRounds; ++round) {
      if (!clipOne()) return;
    }
  }

 private:
  // One round: drops a collinear corner or clips the first ear. False when
  // it found neither or the budget ran out.
  bool clipOne() {
    const std::size_t m = list_.size();
    for (std::size_t k = 0; k < m; ++k) {
      const std::uint32_t prev = list_[k == 0 ? m - 1 : k - 1];
      const std::uint32_t next = list_[k + 1 == m ? 0 : k + 1];
      const Vec3 p = corners_[prev];
      const Vec3 c = corners_[list_[k]];
      const Vec3 n = corners_[next];
      const float turn = ((n.z - c.z) * (c.x - p.x) - (n.x - c.x) * (c.z - p.z)) * w_;
      if (std::fabs(turn) < kCollinear) {
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(k));
        return true;
      }
      if (turn < 0.0f) continue;
      bool spent = false;
      if (holdsAnyCorner(p, c, n, spent)) continue;
      if (spent) return false;
      out_.push_back({prev, list_[k], next});
      list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(k));
      return true;
    }
    return false;
  }

  // Whether another corner of the list lies in the triangle; sets spent
  // (and answers false) when the budget runs out first.
  bool holdsAnyCorner(Vec3 p, Vec3 c, Vec3 n, bool& spent) {
    for (const std::uint32_t entry : list_) {
      const Vec3 v = corners_[entry];
      if (samePoint(v, p) || samePoint(v, c) || samePoint(v, n)) continue;
      if (tests_ == budget_) {
        spent = true;
        return false;
      }
      ++tests_;
      if (inTriangle(v, p, c, n, w_)) return true;
    }
    return false;
  }

  std::span<const Vec3> corners_;
  std::vector<std::uint32_t>& list_;
  std::vector<CornerTriangle>& out_;
  std::uint32_t budget_;
  std::uint32_t tests_ = 0;
  float w_;
};

}  // namespace

std::vector<CornerTriangle> triangulateFloor(std::span<const Vec3> corners, bool steep, std::uint32_t budget) {
  std::vector<CornerTriangle> out;
  if (corners.size() < 3) return out;
  std::vector<std::uint32_t> list(corners.size());
  std::iota(list.begin(), list.end(), 0u);
  if (!steep) EarClipper(corners, list, out, budget).run();
  for (std::size_t j = 2; j < list.size(); ++j) out.push_back({list[0], list[j - 1], list[j]});
  return out;
}

}  // namespace halvex::game
