/*
 * Shows one room's picture with switchable overlays: geometry edges, and a depth view of the
 * occlusion data with its tile grid. loadRoom reads a pak, precomputes every picture pixel's depth
 * and the positive depth range, and replaces the current room only once all of that has succeeded.
 * handleInput records the frame size, scrolls and steps the overlay mode. draw blits the picture
 * at the scroll and hands the mode to drawOverlays, which gets everything it draws as arguments.
 */
#include "engine/tools/viewers/room_viewer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/formats/room_camera.h"
#include "engine/tools/viewers/clipped_line.h"
#include "engine/tools/viewers/view_scroll.h"
#include "engine/tools/viewers/overlay_drawing.h"

namespace halvex {

namespace {

// The colour for pixels whose stored depth is negative.
constexpr std::uint32_t kUncoveredColour = 0xC800C8;
constexpr std::uint32_t kGridColour = 0x5A5A5A;
constexpr std::uint32_t kEdgeColour = 0xE6D228;
constexpr std::uint32_t kFloorEdgeColour = 0x28FF28;

// Truncates value × 255 and keeps the low byte; the ramp's inputs stay within [0, 1], so each
// channel lands in 0 to 255.
std::uint32_t channel(float value) { return static_cast<std::uint32_t>(static_cast<int>(value * 255.0f)) & 0xFF; }

// Red to yellow to blue over v in [0, 1].
std::uint32_t rampColour(float v) {
  float r, g, b;
  // v 0 gives red, 0.5 yellow, 1 gives 0x007FFF; v 0.75 gives r 0.5, g 0.75, b 0.5, that is
  // 0x7FBF7F.
  if (v < 0.5f) {
    r = 1.0f;
    g = 2.0f * v;
    b = 0.0f;
  } else {
    r = 2.0f - 2.0f * v;
    g = 1.5f - v;
    b = 2.0f * v - 1.0f;
  }
  return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

void drawDepthRamp(Surface& surface, const RawImage& picture, const std::vector<float>& depth, float minDepth,
                   float maxDepth, int scrollX, int scrollY) {
  // At least 1, so a flat or empty depth range cannot divide by zero.
  const float range = std::max(maxDepth - minDepth, 1.0f);
  for (int y = 0; y < surface.height(); ++y) {
    // Frame pixel x,y shows picture pixel x + scrollX, y + scrollY; frame pixels off the picture
    // are left as they are.
    const int py = y + scrollY;
    if (py < 0 || py >= picture.height) continue;
    std::uint32_t* row = surface.row(y);
    for (int x = 0; x < surface.width(); ++x) {
      const int px = x + scrollX;
      if (px < 0 || px >= picture.width) continue;
      // depth must hold picture.width × picture.height entries row by row, as loadRoom builds it.
      const float d = depth[static_cast<std::size_t>(py) * picture.width + px];
      // Depth 0 leaves the pixel unmixed; a negative depth gets the uncovered colour, a positive
      // one the ramp from minDepth to maxDepth.
      if (d == 0.0f) continue;
      const std::uint32_t colour = d < 0.0f ? kUncoveredColour
                                            : rampColour(std::clamp((d - minDepth) / range, 0.0f, 1.0f));
      row[x] = halfMix(colour, row[x]);
    }
  }
}

void drawTileGrid(Surface& surface, const OcclusionMap& occlusion, int scrollX, int scrollY) {
  for (const OcclusionTile& tile : occlusion.tiles) {
    // Only tiles with layers get a mark: their top and left edges, 32 pixels each, so adjacent
    // marked tiles form a grid.
    if (tile.layers.empty()) continue;
    const float x = static_cast<float>(tile.x0 - scrollX);
    const float y = static_cast<float>(tile.y0 - scrollY);
    drawClippedLine(surface, x, y, x + 31.0f, y, kGridColour);
    drawClippedLine(surface, x, y, x, y + 31.0f, kGridColour);
  }
}

void drawGeometryEdges(Surface& surface, const RawImage& picture, const RoomData& roomData, int scrollX,
                       int scrollY) {
  const ImageCamera camera = makeImageCamera(roomData.camera, picture.width, picture.height);
  const RoomGeometry& geometry = roomData.geometry;
  struct Point {
    float x, y;
    bool visible;
  };
  // Each vertex is projected once and reused by every face that names it.
  std::vector<Point> points(geometry.vertices.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    float depth;
    Point& p = points[i];
    p.visible = camera.project(geometry.vertices[i], p.x, p.y, depth, kRoomCameraNear);
    p.x -= static_cast<float>(scrollX);
    p.y -= static_cast<float>(scrollY);
  }
  // Two passes with floors last, so floor edges lie over other faces' edges where they meet.
  for (const bool floors : {false, true}) {
    for (const GeometryFace& face : geometry.faces) {
      if ((face.kindByte() == kFaceFloor) != floors) continue;
      const std::uint32_t colour = floors ? kFloorEdgeColour : kEdgeColour;
      for (std::uint32_t k = 0; k < face.cornerCount; ++k) {
        const Point& a = points[geometry.indices[face.firstIndex + k]];
        // The modulo closes each face from its last corner back to its first; an edge is drawn
        // only when both ends project.
        const Point& b = points[geometry.indices[face.firstIndex + (k + 1) % face.cornerCount]];
        if (a.visible && b.visible) drawClippedLine(surface, a.x, a.y, b.x, b.y, colour);
      }
    }
  }
}

}  // namespace

void RoomViewer::loadRoom(const std::string& name) {
  // Everything is built into locals first, so a read or parse error leaves the current room shown
  // and unchanged.
  ByteBuffer bytes = readFile(dataRoot_.roomPakPath(name));
  PakRoom room = parsePak(bytes.data(), bytes.size());
  RoomData roomData = readRoomData(room.sections);

  const RawImage& picture = room.picture;
  std::vector<float> depth(static_cast<std::size_t>(picture.width) * picture.height);
  float smallest = 1e30f;
  float largest = -1e30f;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const float d = roomData.occlusion.depthAt(x, y);
      depth[static_cast<std::size_t>(y) * picture.width + x] = d;
      // Only positive depths set the range.
      if (d > 0.0f) {
        smallest = std::min(smallest, d);
        largest = std::max(largest, d);
      }
    }
  }

  pakBytes_ = std::move(bytes);
  room_ = std::move(room);
  roomData_ = std::move(roomData);
  depth_ = std::move(depth);
  // With fewer than two distinct positive depths the range falls back to 0 to 1, which keeps the
  // ramp defined.
  if (largest > smallest) {
    minDepth_ = smallest;
    maxDepth_ = largest;
  } else {
    minDepth_ = 0.0f;
    maxDepth_ = 1.0f;
  }
  roomName_ = name;
  // The scroll returns to the top-left corner; the next setScroll clamps it.
  scrollX_ = 0;
  scrollY_ = 0;
  logLine("Raum %s: %dx%d, %zu Flächen, %zu Ecken, Kamera %.1f mm, Filmbreite %.1f mm", name.c_str(),
          picture.width, picture.height, roomData_.geometry.faces.size(), roomData_.geometry.vertices.size(),
          static_cast<double>(roomData_.camera.focalLength), static_cast<double>(roomData_.camera.filmWidth));
}

void RoomViewer::setScroll(int x, int y) {
  // Clamps against the view size from the last handleInput call.
  scrollX_ = clampScroll(x, room_.picture.width, viewWidth_);
  scrollY_ = clampScroll(y, room_.picture.height, viewHeight_);
}

bool RoomViewer::handleInput(const GameWindow& window, int frameWidth, int frameHeight) {
  // The frame size is stored before the empty-room check, so it is current once a room is loaded.
  viewWidth_ = frameWidth;
  viewHeight_ = frameHeight;
  if (roomName_.empty()) return false;
  const int oldX = scrollX_;
  const int oldY = scrollY_;
  int x = scrollX_;
  int y = scrollY_;
  // Left and right held together cancel; otherwise the view moves 8 pixels per pass.
  if (window.keys[vk::kLeft] != window.keys[vk::kRight]) x += window.keys[vk::kLeft] ? -8 : 8;
  if (window.keys[vk::kUp] != window.keys[vk::kDown]) y += window.keys[vk::kUp] ? -8 : 8;
  setScroll(x, y);

  const bool tabDown = window.keys[vk::kTab];
  const bool stepped = tabDown && !tabWasDown_;
  // Each Tab press steps the mode 0, 1, 2, 3 and back. Bit 0 shows geometry edges, bit 1 the depth
  // ramp and tile grid, and 3 shows both.
  if (stepped) overlayMode = (overlayMode + 1) % 4;
  tabWasDown_ = tabDown;
  // True only when something visible changed, so the caller can skip the redraw.
  return stepped || scrollX_ != oldX || scrollY_ != oldY;
}

void RoomViewer::draw(Surface& surface) const {
  surface.clear(0);
  if (roomName_.empty()) return;
  surface.blitIndexed(room_.picture.indexed(), room_.picture.palette, -scrollX_, -scrollY_);
  if (overlayMode != 0) {
    drawOverlays(surface, room_, roomData_, depth_, minDepth_, maxDepth_, scrollX_, scrollY_, overlayMode);
  }
}

void RoomViewer::drawOverlays(Surface& surface, const PakRoom& room, const RoomData& roomData,
                              const std::vector<float>& depth, float minDepth, float maxDepth, int scrollX,
                              int scrollY, int mode) {
  // The depth ramp goes first, so in mode 3 the edges are drawn over it.
  if (mode & 2) {
    drawDepthRamp(surface, room.picture, depth, minDepth, maxDepth, scrollX, scrollY);
    drawTileGrid(surface, roomData.occlusion, scrollX, scrollY);
  }
  if (mode & 1) drawGeometryEdges(surface, room.picture, roomData, scrollX, scrollY);
}

}  // namespace halvex
