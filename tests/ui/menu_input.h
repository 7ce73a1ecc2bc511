#pragma once
// Input frames for the menu tests, and the kit's menu folder with the
// assets the menus draw with (written once per test program).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/render/asset_cache.h"
#include "engine/world/input_frame.h"
#include "platform/virtual_keys.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_menu.h"
#include "tests/kit/temp_folder.h"

namespace halvex::test {

namespace vk = krv::platform::vk;

// The pointer at (x, y), nothing pressed; held says whether the left
// button is down.
inline game::InputFrame pointerAt(int x, int y, bool held = false) {
  game::InputFrame frame;
  frame.mouseX = x;
  frame.mouseY = y;
  frame.leftDown = held;
  return frame;
}

inline game::InputFrame leftPress(int x, int y) {
  game::InputFrame frame = pointerAt(x, y, true);
  frame.leftPressed = true;
  return frame;
}

inline game::InputFrame leftRelease(int x, int y) {
  game::InputFrame frame = pointerAt(x, y);
  frame.leftReleased = true;
  return frame;
}

inline game::InputFrame keyPress(int code, int x = -100, int y = -100) {
  game::InputFrame frame = pointerAt(x, y);
  frame.keyPressed[static_cast<std::size_t>(code)] = true;
  return frame;
}

inline game::InputFrame rightPress(int x = -100, int y = -100) {
  game::InputFrame frame = pointerAt(x, y);
  frame.rightDown = true;
  frame.rightPressed = true;
  return frame;
}

// A click: pressed on one tick, released on the next.
inline std::vector<game::InputFrame> click(int x, int y) { return {leftPress(x, y), leftRelease(x, y)}; }

inline std::vector<game::InputFrame> join(std::initializer_list<std::vector<game::InputFrame>> parts) {
  std::vector<game::InputFrame> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The minimal game folder with the menu's slider and texts; variants with
// the small menu picture are written on request.
class MenuFolder {
 public:
  explicit MenuFolder(bool smallPicture = false) : game_(kit::writeMinimalGameFolder(folder_.path())) {
    kit::addKitMenuFiles(game_);
    if (smallPicture) kit::writeKitSmallMenuPicture(game_);
    assets_ = std::make_unique<AssetCache>(root_);
  }

  AssetCache& assets() { return *assets_; }
  const kit::MinimalGameFolder& game() const { return game_; }

 private:
  kit::TempFolder folder_;
  kit::MinimalGameFolder game_;
  DataRoot root_{folder_.path()};
  std::unique_ptr<AssetCache> assets_;
};

// A suite whose tests share one menu folder and its asset cache.
class MenuAssetsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { folder_ = new MenuFolder(); }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static AssetCache& assets() { return folder_->assets(); }

 private:
  static inline MenuFolder* folder_ = nullptr;
};

}  // namespace halvex::test
