#pragma once
// Shows a room's background picture, scrolls over it with the arrow keys and
// lays diagnostic overlays over it: the occlusion depth as a colour ramp with
// the grid of occupied tiles, and the room geometry projected through the
// room camera, edge by edge.

#include <string>
#include <vector>

#include "common/files.h"
#include "engine/core/data_root.h"
#include "engine/window/game_window.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_data.h"
#include "engine/render/surface.h"

namespace halvex {

class RoomViewer {
 public:
  explicit RoomViewer(const DataRoot& dataRoot) : dataRoot_(dataRoot) {}

  // Loads the room and its depth map, replacing what was loaded only once
  // the new room has been read and parsed. Errors pass to the caller.
  void loadRoom(const std::string& name);

  // Clamped so the view stays on the picture (at 0 when it is smaller).
  void setScroll(int x, int y);

  // Arrow keys scroll by 8, Tab (on its first frame) steps the overlay mode.
  // True when the view changed.
  bool handleInput(const GameWindow& window, int frameWidth, int frameHeight);

  void draw(Surface& surface) const;

  // 0 none, 1 geometry edges, 2 depth ramp and tile grid, 3 both.
  int overlayMode = 0;

  const std::string& roomName() const { return roomName_; }
  int scrollX() const { return scrollX_; }
  int scrollY() const { return scrollY_; }
  float minDepth() const { return minDepth_; }
  float maxDepth() const { return maxDepth_; }

  static void drawOverlays(Surface& surface, const PakRoom& room, const RoomData& roomData,
                           const std::vector<float>& depth, float minDepth, float maxDepth, int scrollX,
                           int scrollY, int mode);

 private:
  const DataRoot& dataRoot_;
  std::string roomName_;
  ByteBuffer pakBytes_;
  PakRoom room_;
  RoomData roomData_;
  std::vector<float> depth_;
  float minDepth_ = 0.0f;
  float maxDepth_ = 1.0f;
  int scrollX_ = 0;
  int scrollY_ = 0;
  bool tabWasDown_ = false;
  int viewWidth_ = kFrameWidth;
  int viewHeight_ = kFrameHeight;
};

}  // namespace halvex
