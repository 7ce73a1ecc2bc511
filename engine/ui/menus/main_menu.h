#pragma once
// The title menu and, in a second instance without its background, the
// game's options screen. Six pages: 0 main (start, load, options, quit),
// 1 its own load page, 2 options, 3 preferences, 4 sound, 5 the quit
// confirmation. It edits a copy of the options part of the settings and
// reports every change; its owner stores and applies them and hands them
// back with setOptions. Captions are keys of the global texts.
//
//   MainMenu menu(assets);                // throws the RAW reader's errors
//   MainMenuResult r = menu.handleInput(frame);
//   menu.draw(surface);

#include <cstdint>
#include <string>
#include <vector>

#include "common/settings.h"
#include "engine/formats/raw_image.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/widgets/list_box.h"
#include "engine/ui/widgets/menu_button.h"
#include "engine/ui/menus/menu_choices.h"
#include "engine/ui/widgets/slider.h"
#include "engine/world/input_frame.h"

namespace halvex {

// A row of the menu's own load page; a slot that does not exist shows the
// text of "EMPTY".
struct MainMenuSlot {
  std::string name;  // Latin-1
  bool exists = false;
};

class MainMenu {
 public:
  // Reads "levels/menu.raw"; a missing or damaged picture throws its
  // reader's error. Starts on page 0 with the default options and ten
  // empty slots.
  explicit MainMenu(AssetCache& assets);

  // Each stores its argument and rebuilds the page. Options equal to the
  // ones held leave the widgets as they are, so that the owner handing a
  // change back does not drop a slider drag in progress.
  void setPage(std::int32_t value);
  void setOptions(const SettingsOptions& values);
  void setSlots(std::vector<MainMenuSlot> values);

  MainMenuResult handleInput(const game::InputFrame& frame);
  void draw(Surface& surface) const;

  std::int32_t page = kMainMenuPageMain;
  SettingsOptions options;  // the menu's working copy
  std::vector<MainMenuSlot> slots;
  bool drawBackground = true;

  // The widgets of the current page.
  std::vector<MenuButton> buttons;
  std::vector<Slider> sliders;
  std::vector<std::string> sliderLabels;  // one text per slider
  ListBox list;                           // the load page's list

 private:
  // Empties the widgets and builds those of the current page.
  void rebuild();
  void addButtonColumn(const std::vector<std::pair<std::int32_t, const char*>>& keys, int top, int step);
  void addButton(std::int32_t id, std::string text, Rect rect);
  void addSlider(std::int32_t id, int x, int y, std::int32_t value, const char* label);
  void buildPreferences();
  static ListBox loadPageList();
  void buildLoadList();
  // A command of the buttons (or Enter on the load page) carried out.
  void runCommand(std::int32_t command, MainMenuResult& result);
  void writeSlider(const Slider& slider);
  std::int32_t backPage() const;

  void drawTitle(Surface& surface) const;
  void drawWidgets(Surface& surface) const;

  AssetCache* assets_;
  RawImage background_;
};

// The caption key of the dialogue mode: "COM_TEXT", "COM_SPE" or "COM_D&S"
// for the mode wrapped into 0..2 (−1 gives "COM_D&S").
const char* dialogModeKey(std::int32_t mode);

}  // namespace halvex
