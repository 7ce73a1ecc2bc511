/*
 * Renders a palette-indexed picture of axis-aligned boxes by casting one ray per pixel centre from
 * the eye of a KitCamera and keeping the nearest box met. The side met, the distance and an
 * optional chequer on tops give a brightness. shadeIndex turns that brightness into an entry of
 * the material's 32-shade ramp, which rampPalette lays out. For boxes marked occluding, the ray
 * distance of each pixel they win goes into a per-box buffer. Once the picture is done, each
 * buffer is cropped to its bounding box and becomes an Occluder.
 */
#include "tests/kit/room_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "tests/kit/figure_palette.h"

namespace kit {
namespace {

// Hits that enter at a distance of 10 or less are dropped, so a box around the eye, or one
// touching it, is not drawn.
constexpr double kNear = 10.0;
constexpr int kShades = 32;
// Ramps start at entry 32, so 7 materials fill entries 32 to 255 and an eighth would go past the
// byte range.
constexpr std::size_t kMaterials = 7;

using Vec = std::array<double, 3>;

Vec vec(const Point3& p) { return {p.x, p.y, p.z}; }
Point3 pointRoomPicture(const Vec& v) { return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec normalised(const Vec& v) {
  const double length = std::sqrt(dot(v, v));
  return length > 0.0 ? Vec{v[0] / length, v[1] / length, v[2] / length} : v;
}

// Where a ray meets a solid: its distance along the ray and the side met
// (axis 0 to 2, facing the negative or positive direction).
struct Hit {
  double t = std::numeric_limits<double>::infinity();
  int axis = 1;
  bool positiveSide = true;
  int solid = -1;
};

// The slab test; a solid of zero thickness on an axis is met where the ray
// crosses that plane.
bool meet(const RoomSolid& solid, const Vec& origin, const Vec& direction, Hit& hit) {
  const Vec low = vec(solid.min);
  const Vec high = vec(solid.max);
  double enter = -std::numeric_limits<double>::infinity();
  double leave = std::numeric_limits<double>::infinity();
  int axis = 1;
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(direction[a]) < 1e-12) {
      if (origin[a] < low[a] || origin[a] > high[a]) return false;
      continue;
    }
    double t1 = (low[a] - origin[a]) / direction[a];
    double t2 = (high[a] - origin[a]) / direction[a];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = a;
    }
    leave = std::min(leave, t2);
    // The tolerance keeps a zero-thickness box, where enter equals leave on that axis, from being
    // lost to rounding.
    if (enter > leave + 1e-9) return false;
  }
  if (!(enter > kNear)) return false;
  hit.t = enter;
  hit.axis = axis;
  // A ray moving towards negative values meets the side that faces positive. Looking down at a
  // floor (direction y < 0) gives axis 1, positive side, lit at 1.0.
  hit.positiveSide = direction[axis] < 0.0;
  return true;
}

// How bright a side is lit: tops brightest, the sides that face the camera
// next, the others darker, so that edges show.
double sideLight(int axis, bool positiveSide) {
  if (axis == 1) return positiveSide ? 1.0 : 0.45;
  if (axis == 2) return positiveSide ? 0.55 : 0.8;
  return positiveSide ? 0.62 : 0.72;
}

std::uint8_t shadeIndex(std::size_t material, double brightness) {
  const double b = std::clamp(brightness, 0.0, 1.0);
  // Example: material 0 at brightness 0.5 gives 32 + lround(15.5) = 48, and at 1.0 it gives 63,
  // the top of its ramp.
  return static_cast<std::uint8_t>(kShades * (material + 1) + static_cast<int>(std::lround(b * (kShades - 1))));
}

Bytes rampPalette(const std::vector<PictureMaterial>& materials) {
  // 768 bytes hold 256 RGB entries. Shade s is the colour scaled by (s + 1) / 32, so the darkest
  // shade is a 32nd of the colour and the brightest is the full colour.
  Bytes palette(768, 0);
  for (std::size_t m = 0; m < materials.size(); ++m) {
    const Rgb c = materials[m].colour;
    for (int s = 0; s < kShades; ++s) {
      const std::size_t i = 3 * (kShades * (m + 1) + static_cast<std::size_t>(s));
      palette[i] = static_cast<std::uint8_t>(c.red * (s + 1) / kShades);
      palette[i + 1] = static_cast<std::uint8_t>(c.green * (s + 1) / kShades);
      palette[i + 2] = static_cast<std::uint8_t>(c.blue * (s + 1) / kShades);
    }
  }
  putFigureColours(palette);
  return palette;
}

}  // namespace

KitCamera::KitCamera(const CameraSection& camera, std::uint32_t width, std::uint32_t height) {
  const Vec f = normalised({static_cast<double>(camera.target.x) - camera.eye.x,
                            static_cast<double>(camera.target.y) - camera.eye.y,
                            static_cast<double>(camera.target.z) - camera.eye.z});
  // r is horizontal and perpendicular to forward. With forward (0, 0, 1), r is (−1, 0, 0) and u =
  // r × forward is (0, 1, 0).
  const Vec r = normalised({-f[2], 0.0, f[0]});
  const Vec u{f[2] * r[1] - f[1] * r[2], f[0] * r[2] - f[2] * r[0], f[1] * r[0] - f[0] * r[1]};
  const double a = camera.roll * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  eye = camera.eye;
  // right and up are r and u rotated by the roll within their own plane.
  right = pointRoomPicture({c * r[0] + s * u[0], c * r[1] + s * u[1], c * r[2] + s * u[2]});
  up = pointRoomPicture({c * u[0] - s * r[0], c * u[1] - s * r[1], c * u[2] - s * r[2]});
  forward = pointRoomPicture(f);
  focal = static_cast<double>(width) * camera.focalLength / camera.filmWidth;
  centreX = width * 0.5;
  centreY = height * 0.5;
}

bool KitCamera::project(const Point3& p, double& x, double& y, double& depth) const {
  const Vec d{static_cast<double>(p.x) - eye.x, static_cast<double>(p.y) - eye.y, static_cast<double>(p.z) - eye.z};
  depth = dot(vec(forward), d);
  if (!(depth > 0.0)) return false;
  x = centreX - dot(vec(right), d) * focal / depth;
  y = centreY - dot(vec(up), d) * focal / depth;
  return true;
}

RoomPicture renderRoomPicture(const PictureScene& scene, std::uint32_t width, std::uint32_t height) {
  if (scene.materials.size() > kMaterials) throw std::invalid_argument("kit: more than 7 picture materials");
  const KitCamera camera(scene.camera, width, height);
  const Vec eye = vec(camera.eye);
  RoomPicture picture;
  picture.palette = rampPalette(scene.materials);
  picture.pixels.assign(static_cast<std::size_t>(width) * height, 0);

  // Per occluding solid, the depth of each pixel where it shows.
  std::vector<std::vector<float>> occluderDepths(scene.solids.size());
  const float far = std::numeric_limits<float>::infinity();
  for (std::size_t k = 0; k < scene.solids.size(); ++k) {
    if (scene.solids[k].occludes) occluderDepths[k].assign(picture.pixels.size(), far);
  }

  for (std::uint32_t py = 0; py < height; ++py) {
    const double l = (camera.centreY - (py + 0.5)) / camera.focal;
    for (std::uint32_t px = 0; px < width; ++px) {
      // q and l invert project for the pixel centre. A point on this ray lands at x = centreX − q
      // × focal = px + 0.5, and likewise in y, because forward · direction is 1.
      const double q = (camera.centreX - (px + 0.5)) / camera.focal;
      // Depth grows by one per unit of t along this direction.
      const Vec direction{camera.forward.x + q * camera.right.x + l * camera.up.x,
                          camera.forward.y + q * camera.right.y + l * camera.up.y,
                          camera.forward.z + q * camera.right.z + l * camera.up.z};
      Hit nearest;
      for (std::size_t k = 0; k < scene.solids.size(); ++k) {
        Hit hit;
        // A later box replaces the nearest one when it is met no more than 0.001 farther, so of
        // two boxes at about the same depth the later one shows.
        if (meet(scene.solids[k], eye, direction, hit) && hit.t <= nearest.t + 1e-3) {
          nearest = hit;
          nearest.solid = static_cast<int>(k);
        }
      }
      if (nearest.solid < 0) continue;
      const RoomSolid& solid = scene.solids[static_cast<std::size_t>(nearest.solid)];
      const PictureMaterial& material = scene.materials.at(solid.material);
      double brightness = sideLight(nearest.axis, nearest.positiveSide);
      // Distance falloff: full brightness up to t = 480, 0.675 at t = 1000, and the floor of 0.35
      // from t = 1520 on.
      brightness *= std::clamp(1.3 - nearest.t / 1600.0, 0.35, 1.0);
      if (nearest.axis == 1 && material.tile > 0.0f) {
        const double hx = eye[0] + nearest.t * direction[0];
        const double hz = eye[2] + nearest.t * direction[2];
        // Tops are split into squares of side tile, and every other square is darkened. With tile
        // 50, a hit at x 75, z 20 lies in cells 1 and 0, and the odd sum gives 0.82 times the
        // brightness. A negative odd sum leaves −1, which also counts as odd.
        const auto cell = static_cast<long long>(std::floor(hx / material.tile) + std::floor(hz / material.tile));
        if (cell % 2 != 0) brightness *= 0.82;
      }
      const std::size_t at = static_cast<std::size_t>(py) * width + px;
      picture.pixels[at] = shadeIndex(solid.material, brightness);
      // Only pixels where this box is the nearest get a depth, so its occluder covers just the
      // part that shows.
      if (solid.occludes) occluderDepths[static_cast<std::size_t>(nearest.solid)][at] = static_cast<float>(nearest.t);
    }
  }

  for (std::size_t k = 0; k < scene.solids.size(); ++k) {
    const std::vector<float>& depths = occluderDepths[k];
    if (depths.empty()) continue;
    int x0 = static_cast<int>(width), y0 = static_cast<int>(height), x1 = 0, y1 = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) {
        if (depths[static_cast<std::size_t>(y) * width + x] == far) continue;
        x0 = std::min(x0, static_cast<int>(x));
        y0 = std::min(y0, static_cast<int>(y));
        x1 = std::max(x1, static_cast<int>(x) + 1);
        y1 = std::max(y1, static_cast<int>(y) + 1);
      }
    }
    if (x0 >= x1) continue;
    // The flat depth of 0 is not read, since occluderDepth uses the per-pixel depths whenever they
    // are filled.
    Occluder occluder{x0, y0, x1, y1, 0.0f};
    for (int y = y0; y < y1; ++y) {
      const auto row = depths.begin() + static_cast<std::ptrdiff_t>(y) * width;
      // The box is copied row by row. Pixels inside it where the solid does not show keep
      // infinity, which the room writer treats as far.
      occluder.depths.insert(occluder.depths.end(), row + x0, row + x1);
    }
    picture.occluders.push_back(std::move(occluder));
  }
  return picture;
}

}  // namespace kit
