#pragma once
// A stand-in for the title menu and its options pages until the user
// interface is built: it draws the menu picture and answers three keys on
// its main page. Return, Space or a left click start a game, Escape quits,
// L shows the load page (page 1). It has no options pages of its own (on
// any other page Escape leads back to page 0); the option values handed to
// it are kept. The main menu replaces this file.

#include <cstdint>

#include "common/settings.h"
#include "engine/formats/raw_image.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/menu_choices.h"
#include "engine/world/input_frame.h"

namespace halvex {

class MainMenu {
 public:
  // Reads "levels/menu.raw"; its reader's errors pass on.
  explicit MainMenu(AssetCache& assets);

  // The option part of the settings, for the options pages.
  void setOptions(const SettingsOptions& values) { options = values; }
  void setPage(std::int32_t value) { page = value; }
  MainMenuChoice handleInput(const game::InputFrame& frame);
  // With the background: the surface cleared and the menu picture centred.
  void draw(Surface& surface) const;

  std::int32_t page = 0;  // 0 main, 1 load, 2 options, 3 preferences, 4 sound, 5 quit confirmation
  bool drawBackground = true;
  SettingsOptions options;  // as the options pages show them

 private:
  RawImage background_;
};

}  // namespace halvex
