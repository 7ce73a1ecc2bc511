#include "engine/render/room_view.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/angles.h"
#include "engine/core/rect.h"
#include "engine/formats/colour_cube.h"
#include "engine/formats/floor_queries.h"
#include "engine/formats/room_camera.h"

namespace halvex {
namespace {

constexpr float kShadowLift = 0.5f;        // the ground plane above the instance's feet
constexpr float kShadowTestOffset = 64.0f;  // shadows are tested this much in front of the floor
constexpr double kFloorSlack = 48.0;       // how far the floor may lie outside its layer pair
constexpr float kStandMargin = 32.0f;
constexpr float kFigureHeight = 231.0f;
constexpr int kBandsPerThread = 3;

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool isFloor(const GeometryFace& face) { return face.kindByte() == kFaceFloor; }

// depth − units as the signed 32-bit difference the occlusion layers are
// compared by.
std::int32_t depthDifference(std::int32_t depth, std::int32_t units) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(depth) - static_cast<std::uint32_t>(units));
}

// trunc(v) as an int, clamped to the int range (0 for not a number): a
// point that far off lies outside every picture either way.
int truncatedInt(float v) {
  if (!(v == v)) return 0;
  return clampToInt(static_cast<long long>(std::clamp(static_cast<double>(v), -4.0e18, 4.0e18)));
}

// floor or ceil of v as a 64-bit value, clamped likewise.
long long floorLong(float v) { return static_cast<long long>(std::clamp(std::floor(double{v}), -4.0e18, 4.0e18)); }
long long ceilLong(float v) { return static_cast<long long>(std::clamp(std::ceil(double{v}), -4.0e18, 4.0e18)); }

// One 8-bit channel times f, as a 6-bit colour-cube coordinate: values of
// 255 and above give 63. f is never negative here; 0 × an infinite f (not
// a number) counts as bright.
std::uint32_t cubeChannel(std::uint32_t channel, float f) {
  const float scaled = static_cast<float>(channel) * f;
  if (!(scaled < 255.0f)) return 63;
  return static_cast<std::uint32_t>(scaled) >> 2;
}

Mat4 rows(Vec3 r0, float t0, Vec3 r1, float t1, Vec3 r2, float t2) {
  Mat4 m;
  m.m = {r0.x, r0.y, r0.z, t0, r1.x, r1.y, r1.z, t1, r2.x, r2.y, r2.z, t2, 0.0f, 0.0f, 0.0f, 1.0f};
  return m;
}

// T(position) × Ry(yaw) × diag(−1, 1, 1, 1): mirrored on x first, then
// turned about y, then moved.
Mat4 instanceMatrix(const ModelInstance& instance) {
  const float angle = radiansOf(instance.yaw);
  const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
  const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
  const Mat4 turn = rows(Vec3{c, 0.0f, s}, 0.0f, Vec3{0.0f, 1.0f, 0.0f}, 0.0f, Vec3{-s, 0.0f, c}, 0.0f);
  Mat4 mirror;
  mirror.m[0] = -1.0f;
  return multiplyMat4(multiplyMat4(translationMat4(instance.position), turn), mirror);
}

}  // namespace

RoomView::RoomView(const PakRoom& pakRoom, const RoomData& roomData, int threads)
    : pakRoom_(&pakRoom),
      roomData_(&roomData),
      width_(pakRoom.picture.width),
      height_(pakRoom.picture.height),
      camera_(makeImageCamera(roomData.camera, width_, height_)),
      palette_(colourTable(pakRoom.picture.palette)),
      pool_(threads) {
  if (width_ > 0 && height_ > 0 && !roomData.geometry.faces.empty()) renderFloorDepth();
}

Mat4 RoomView::viewMatrix() const {
  const ImageCamera& c = camera_;
  const Vec3 left{-c.right.x, -c.right.y, -c.right.z};
  return rows(left, dot(c.right, c.eye), c.up, -dot(c.up, c.eye), c.forward, -dot(c.forward, c.eye));
}

void RoomView::renderFloorDepth() {
  Surface scratch(width_, height_);
  Rasterizer rasterizer(scratch);
  rasterizer.setView(camera_.focal, camera_.centreX, camera_.centreY, kRoomCameraNear);
  const Mat4 view = viewMatrix();
  const RoomGeometry& geometry = roomData_->geometry;
  std::vector<RasterVertex> polygon;
  for (const GeometryFace& face : geometry.faces) {
    if (!isFloor(face) || face.cornerCount < 3) continue;
    polygon.clear();
    for (std::uint32_t i = 0; i < face.cornerCount; ++i) {
      const Vec3 p = transformPoint(view, geometry.corner(face, i));
      polygon.push_back(RasterVertex{p.x, p.y, p.z, 0.0f, 0.0f});
    }
    rasterizer.drawPolygon(polygon.data(), static_cast<int>(polygon.size()), 0);
  }
  floorDepth_ = rasterizer.depth();
}

bool RoomView::project(Vec3 point, float& outX, float& outY, float& outDepth) const {
  return camera_.project(point, outX, outY, outDepth, kRoomCameraNear);
}

bool RoomView::isVisibleAt(int x, int y, float depth) const {
  const OcclusionTile* tile = roomData_->occlusion.tileAt(x, y);
  return tile == nullptr || tile->layers.empty() || isVisibleInTile(*tile, x, y, depth);
}

bool RoomView::isVisibleInTile(const OcclusionTile& tile, int x, int y, float depth) const {
  const std::vector<OcclusionLayer>& layers = tile.layers;
  const std::int32_t units = occlusionUnits(depth);
  // Even the nearest layer lies behind the point.
  if (depthDifference(layers.back().depth, units) > 0) return true;
  // The nearest layer at or behind the point has the room's surface behind
  // it (its bit set).
  const std::size_t c = layerAtOrBehind(tile, units);
  const int k = x & 31;
  const int j = y & 31;
  if (layers[c].isSet(k, j)) return true;
  // The surface lies in front of layer c + 1, which lies in front of the point.
  if (c + 1 >= layers.size() || !layers[c + 1].isSet(k, j)) return false;
  // Between layers c + 1 and c the floor decides. The bounds are exact in
  // double, so the comparisons need no rounding.
  if (floorDepth_.empty() || x >= width_ || y >= height_) return false;
  const float floor = floorDepth_[static_cast<std::size_t>(y) * width_ + x];
  if (!(floor > 0.0f)) return false;
  const double e = 1.0f / floor;
  if (layers[c + 1].depth / 65536.0 - kFloorSlack > e || e > layers[c].depth / 65536.0 + kFloorSlack) return false;
  return e >= static_cast<double>(depth) - kFloorSlack;
}

RenderStats RoomView::render(Surface& target, int scrollX, int scrollY, const std::vector<ModelInstance>& instances,
                             const RenderOptions& options) {
  prepareBands(target.width(), target.height());
  // One band draws its figures at once; several share the figures' set-up.
  const bool shared = bands_.size() > 1 && !instances.empty();
  const Frame frame{&target, scrollX, scrollY, &instances, &options, shared};
  if (shared) {
    if (figures_.size() < instances.size()) figures_.resize(instances.size());
    const RasterView view = frameView(scrollX, scrollY);
    pool_.run(static_cast<int>(instances.size()), [&](int i) {
      Figure& figure = figures_[static_cast<std::size_t>(i)];
      figure.triangles.reset(target.width(), target.height(), view);
      figure.faces = 0;
      addFigure(figure, instances[static_cast<std::size_t>(i)]);
    });
  }
  pool_.run(static_cast<int>(bands_.size()), [&](int i) { renderBand(bands_[static_cast<std::size_t>(i)], frame); });
  RenderStats stats;
  if (shared) {
    for (std::size_t i = 0; i < instances.size(); ++i) stats.faces += figures_[i].faces;
  } else {
    stats.faces = bands_.front().figure.faces;
  }
  for (const Band& band : bands_) {
    stats.modelPixels += band.stats.modelPixels;
    stats.hiddenPixels += band.stats.hiddenPixels;
    stats.shadowPixels += band.stats.shadowPixels;
  }
  return stats;
}

void RoomView::prepareBands(int width, int height) {
  if (scratch_ && scratch_->width() == width && scratch_->height() == height) return;
  bands_.clear();
  scratch_ = std::make_unique<Surface>(width, height);
  const int threads = pool_.threads();
  const int count = std::min(threads > 1 ? threads * kBandsPerThread : 1, height);
  bands_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Band& band = bands_[static_cast<std::size_t>(i)];
    band.firstRow = static_cast<int>(static_cast<long long>(height) * i / count);
    band.lastRow = static_cast<int>(static_cast<long long>(height) * (i + 1) / count) - 1;
    band.rasterizer = std::make_unique<Rasterizer>(*scratch_, band.firstRow, band.lastRow);
  }
}

RasterView RoomView::frameView(int scrollX, int scrollY) const {
  return RasterView{camera_.focal, camera_.centreX - static_cast<float>(scrollX),
                    camera_.centreY - static_cast<float>(scrollY), kRoomCameraNear};
}

void RoomView::addFigure(Figure& figure, const ModelInstance& instance) const {
  if (instance.model == nullptr) return;
  const Mat4 mv = multiplyMat4(viewMatrix(), instanceMatrix(instance));
  figure.faces += addModel(figure.triangles, *instance.model, instance.nodeMatrices, mv, palette_, figure.draw).faces;
  for (const ModelAttachment& attachment : instance.attachments) {
    if (attachment.model == nullptr || attachment.node < 0 ||
        static_cast<std::size_t>(attachment.node) >= instance.nodeMatrices.size()) {
      continue;
    }
    restNodeMatrices(*attachment.model, figure.attachmentNodes, figure.pose);
    const Mat4 carried = multiplyMat4(multiplyMat4(mv, instance.nodeMatrices[attachment.node]), attachment.local);
    figure.faces +=
        addModel(figure.triangles, *attachment.model, figure.attachmentNodes, carried, palette_, figure.draw).faces;
  }
}

void RoomView::renderBand(Band& band, const Frame& frame) {
  band.stats = RenderStats{};
  band.figure.faces = 0;
  Surface& target = *frame.target;
  const int rows = band.lastRow - band.firstRow + 1;
  // The picture replaces every pixel it covers; the black shows only where
  // it does not cover the target.
  const RawImage& picture = pakRoom_->picture;
  const bool covered = frame.scrollX >= 0 && frame.scrollY >= 0 &&
                       static_cast<long long>(picture.width) - frame.scrollX >= target.width() &&
                       static_cast<long long>(picture.height) - frame.scrollY >= target.height();
  if (!covered) target.fillRect(0, band.firstRow, target.width(), rows, 0);
  target.blitIndexedRows(picture.indexed(), palette_, clampToInt(-static_cast<long long>(frame.scrollX)),
                         clampToInt(-static_cast<long long>(frame.scrollY)), band.firstRow, band.lastRow);
  const std::vector<ModelInstance>& instances = *frame.instances;
  if (instances.empty()) return;

  const RenderOptions& options = *frame.options;
  if (options.shadows) {
    for (const ModelInstance& instance : instances) {
      if (instance.castsShadow) {
        drawShadowRows(target, frame.scrollX, frame.scrollY, instance, options.shadowStrength, band.stats,
                       band.shadow, band.firstRow, band.lastRow);
      }
    }
  }

  Rasterizer& rasterizer = *band.rasterizer;
  rasterizer.reset();
  const RasterView view = frameView(frame.scrollX, frame.scrollY);
  rasterizer.setView(view.focal, view.centreX, view.centreY, view.near);
  if (frame.figuresSetUp) {
    // A figure outside the band's rows is passed over as a whole.
    for (std::size_t i = 0; i < instances.size(); ++i) rasterizer.draw(figures_[i].triangles);
  } else {
    for (const ModelInstance& instance : instances) {
      rasterizer.startDrawing(band.figure.triangles);
      addFigure(band.figure, instance);
    }
  }

  composeModels(target, rasterizer, frame.scrollX, frame.scrollY, options.occlusion, band.stats);
}

void RoomView::composeModels(Surface& target, const Rasterizer& rasterizer, int scrollX, int scrollY, bool occlusion,
                             RenderStats& stats) const {
  // Only the rows' touched blocks can hold model pixels; runs of touched
  // blocks side by side are taken as one.
  const Rect box = rasterizer.touched();
  const int width = target.width();
  for (int y = box.y; y < box.y + box.h; ++y) {
    const std::size_t rowStart = static_cast<std::size_t>(y) * width;
    const ComposedRow row{rasterizer.depthRow(y), scratch_->pixels() + rowStart,
                          target.pixels() + rowStart, clampToInt(static_cast<long long>(y) + scrollY)};
    const std::uint64_t* blocks = rasterizer.touchedBlocks(y);
    for (int k = 0; k < rasterizer.blockWords(); ++k) {
      for (std::uint64_t bits = blocks[k]; bits != 0;) {
        const int firstBlock = std::countr_zero(bits);
        const int count = std::countr_one(bits >> firstBlock);
        bits = count + firstBlock >= 64 ? 0 : bits & (~std::uint64_t{0} << (firstBlock + count));
        const int first = (64 * k + firstBlock) * Rasterizer::kBlockColumns;
        composeColumns(row, first, std::min(first + count * Rasterizer::kBlockColumns, width) - 1, scrollX, occlusion,
                       stats);
      }
    }
  }
}

void RoomView::composeColumns(const ComposedRow& row, int first, int last, int scrollX, bool occlusion,
                              RenderStats& stats) const {
  // In runs of columns whose picture pixels share one occlusion tile, so
  // that the tile is looked up once per run; in a run without a tile with
  // layers every model pixel is shown.
  const OcclusionMap& map = roomData_->occlusion;
  const float* const depth = row.depth;
  const std::uint32_t* const scratch = row.scratch;
  std::uint32_t* const target = row.target;
  std::uint32_t modelPixels = 0;
  std::uint32_t hiddenPixels = 0;
  for (int x = first; x <= last;) {
    // Left of the picture every column up to its edge lies in no tile;
    // otherwise the run ends at the tile's right edge (a multiple of 32,
    // which also keeps the clamped coordinates of a far scroll in one run).
    const long long pictureX = static_cast<long long>(x) + scrollX;
    const long long run = pictureX < 0 ? -pictureX : 32 - (pictureX & 31);
    const int runEnd = static_cast<int>(std::min<long long>(last, x + run - 1));
    const OcclusionTile* tile = occlusion ? map.tileAt(clampToInt(pictureX), row.pictureY) : nullptr;
    if (tile == nullptr || tile->layers.empty()) {
      // Without branches, so that the compiler can take several pixels at
      // a time: each pixel is written back, changed where a model is.
      std::uint32_t shown = 0;
      for (; x <= runEnd; ++x) {
        const std::uint32_t model = depth[x] > 0.0f ? ~0u : 0u;
        shown -= model;
        target[x] = (scratch[x] & model) | (target[x] & ~model);
      }
      modelPixels += shown;
      continue;
    }
    // A tile lies under picture columns 0 to INT_MAX only, so that they
    // need no clamping here.
    const int pictureShift = static_cast<int>(pictureX) - x;
    for (; x <= runEnd; ++x) {
      const float z = depth[x];
      if (!(z > 0.0f)) continue;
      ++modelPixels;
      if (!isVisibleInTile(*tile, x + pictureShift, row.pictureY, 1.0f / z)) {
        ++hiddenPixels;
        continue;
      }
      target[x] = scratch[x];
    }
  }
  stats.modelPixels += modelPixels;
  stats.hiddenPixels += hiddenPixels;
}

void RoomView::drawShadow(Surface& target, int scrollX, int scrollY, const ModelInstance& instance, float strength,
                          RenderStats& stats) const {
  ShadowWorkspace workspace;
  drawShadow(target, scrollX, scrollY, instance, strength, stats, workspace);
}

void RoomView::drawShadow(Surface& target, int scrollX, int scrollY, const ModelInstance& instance, float strength,
                          RenderStats& stats, ShadowWorkspace& workspace) const {
  drawShadowRows(target, scrollX, scrollY, instance, strength, stats, workspace, 0, target.height() - 1);
}

void RoomView::drawShadowRows(Surface& target, int scrollX, int scrollY, const ModelInstance& instance,
                              float strength, RenderStats& stats, ShadowWorkspace& workspace, int firstRow,
                              int lastRow) const {
  const int size = shadow_.size;
  if (size < 1 || instance.model == nullptr) return;
  // A blob or cube not made by makeShadowBlob and the room reader, too
  // small for its size, draws nothing rather than reading past its end.
  if (shadow_.mask.size() < static_cast<std::size_t>(size) * static_cast<std::size_t>(size) ||
      roomData_->colourCube.size() < kColourCubeSize) {
    return;
  }
  float diameter = instance.shadowDiameter;
  if (!(diameter > 0.0f)) {
    diameter = std::max(1.0f, posedWidth(*instance.model, instance.nodeMatrices, workspace.meshNodes));
  }
  const Vec3 position = instance.position;
  const float ground = position.y + kShadowLift;
  const float half = diameter / 2.0f;

  float minX = 0.0f;
  float maxX = 0.0f;
  float minY = 0.0f;
  float maxY = 0.0f;
  const float dx[4] = {-half, half, -half, half};
  const float dz[4] = {-half, -half, half, half};
  for (int i = 0; i < 4; ++i) {
    float sx = 0.0f;
    float sy = 0.0f;
    float depth = 0.0f;
    if (!project(Vec3{position.x + dx[i], ground, position.z + dz[i]}, sx, sy, depth)) return;
    minX = i == 0 ? sx : std::min(minX, sx);
    maxX = i == 0 ? sx : std::max(maxX, sx);
    minY = i == 0 ? sy : std::min(minY, sy);
    maxY = i == 0 ? sy : std::max(maxY, sy);
  }
  const long long x0 = std::max(0LL, floorLong(minX) - scrollX);
  const long long x1 = std::min<long long>(target.width() - 1, ceilLong(maxX) - scrollX);
  const long long y0 = std::max<long long>({0LL, firstRow, floorLong(minY) - scrollY});
  const long long y1 = std::min<long long>({target.height() - 1LL, lastRow, ceilLong(maxY) - scrollY});
  if (y0 > y1 || x0 > x1) return;

  const ImageCamera& cam = camera_;
  const float blobSize = static_cast<float>(size);
  const float blobHalf = blobSize / 2.0f;
  const float rise = ground - cam.eye.y;
  const std::vector<std::uint8_t>& cube = roomData_->colourCube;
  // The ray through a pixel is (forward + q·right) + l·up, summed in that
  // order; the first part depends on the column only.
  std::vector<Vec3>& rays = workspace.rays;
  rays.resize(static_cast<std::size_t>(x1 - x0 + 1));
  for (long long X = x0; X <= x1; ++X) {
    const float px = static_cast<float>(clampToInt(X + scrollX)) + 0.5f;
    const float q = -(px - cam.centreX) / cam.focal;
    rays[static_cast<std::size_t>(X - x0)] =
        Vec3{cam.forward.x + q * cam.right.x, cam.forward.y + q * cam.right.y, cam.forward.z + q * cam.right.z};
  }
  for (long long Y = y0; Y <= y1; ++Y) {
    const int pictureY = clampToInt(Y + scrollY);
    const float py = static_cast<float>(pictureY) + 0.5f;
    const float l = -(py - cam.centreY) / cam.focal;
    const Vec3 lift{l * cam.up.x, l * cam.up.y, l * cam.up.z};
    std::uint32_t* row = target.row(static_cast<int>(Y));
    for (long long X = x0; X <= x1; ++X) {
      const Vec3& ray = rays[static_cast<std::size_t>(X - x0)];
      const float dy = ray.y + lift.y;
      if (std::fabs(static_cast<double>(dy)) < 0.000001) continue;
      const float t = rise / dy;
      if (!(t > kRoomCameraNear)) continue;
      // The blob cell is floor() of these; a value ≥ 0 has the integer
      // part as its floor, and is below the size exactly when its floor is.
      const float u = (cam.eye.x + t * (ray.x + lift.x) - position.x) / diameter * blobSize + blobHalf;
      if (!(u >= 0.0f && u < blobSize)) continue;
      const float v = (cam.eye.z + t * (ray.z + lift.z) - position.z) / diameter * blobSize + blobHalf;
      if (!(v >= 0.0f && v < blobSize)) continue;
      const std::uint8_t k = shadow_.mask[static_cast<std::size_t>(v) * size + static_cast<std::size_t>(u)];
      if (k == 0) continue;
      const int pictureX = clampToInt(X + scrollX);
      if (!isVisibleAt(pictureX, pictureY, t - kShadowTestOffset)) continue;
      // A strength above 1 would make the factor negative; it is held at 0
      // (the channels go black before the colour cube).
      const float darkening = 1.0f - static_cast<float>(k) * strength * 0.125f;
      const float f = darkening >= 0.0f ? darkening : 0.0f;
      const std::uint32_t pixel = row[X];
      const std::uint32_t r6 = cubeChannel((pixel >> 16) & 0xFF, f);
      const std::uint32_t g6 = cubeChannel((pixel >> 8) & 0xFF, f);
      const std::uint32_t b6 = cubeChannel(pixel & 0xFF, f);
      row[X] = palette_[cube[colourCubeIndex(r6, g6, b6)]];
      ++stats.shadowPixels;
    }
  }
}

bool RoomView::visibleStandPoint(Vec3& out) const {
  const RoomGeometry& geometry = roomData_->geometry;
  float best = -1.0f;
  bool found = false;
  for (const GeometryFace& face : geometry.faces) {
    if (!isFloor(face) || face.cornerCount <= 2) continue;
    Vec3 centre;
    const float area = floorFaceArea(geometry, face, centre);
    if (!(area > best)) continue;
    float sx = 0.0f;
    float sy = 0.0f;
    float depth = 0.0f;
    if (!project(centre, sx, sy, depth)) continue;
    if (!(sx >= kStandMargin && sx < static_cast<float>(width_) - kStandMargin && sy >= kStandMargin &&
          sy < static_cast<float>(height_))) {
      continue;
    }
    float topX = 0.0f;
    float topY = 0.0f;
    float topDepth = 0.0f;
    if (!project(Vec3{centre.x, centre.y + kFigureHeight, centre.z}, topX, topY, topDepth) || !(topY >= 0.0f)) continue;
    if (!isVisibleAt(truncatedInt(sx), clampToInt(static_cast<long long>(truncatedInt(sy)) - 2), depth - 64.0f)) {
      continue;
    }
    if (!isVisibleAt(truncatedInt(topX), clampToInt(static_cast<long long>(truncatedInt(topY)) + 2), topDepth)) continue;
    best = area;
    out = centre;
    found = true;
  }
  if (found) return true;
  return largestFloorCentre(geometry, out);
}

}  // namespace halvex
