// The widgets of the title menu's pages.

#include <string>
#include <utility>

#include "engine/ui/menus/main_menu.h"
#include "engine/ui/menus/main_menu_ids.h"

namespace halvex {

using namespace main_menu_ids;

namespace {

// Every button made by addButtonColumn gets this x and width, so all the buttons of a column line
// up.
constexpr int kPageColumnX = 170;
constexpr int kPageColumnWidth = 300;
// The top of the range of every slider made by addSlider; the options values it shows are passed
// as they stand.
constexpr int kSliderMax = 100;

// The preferences page's option buttons: id, caption position.
constexpr int kOptionX = 390;
constexpr int kOptionTop = 150;
constexpr int kOptionStep = 36;
constexpr int kOptionWidth = 160;
constexpr int kOptionHeight = 28;

// Returns a text key, not a shown caption: buildPreferences passes it through assets_->text like
// the other keys.
const char* onOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

// Appends in call order, so a button's index in buttons is its place in the page's build sequence;
// rebuild relies on this when it reaches for buttons[2].
void MainMenu::addButton(std::int32_t id, std::string text, Rect rect) {
  MenuButton& button = buttons.emplace_back();
  button.id = id;
  button.rect = rect;
  button.text = std::move(text);
}

// Row i goes at top + step * i with height step, so the buttons touch. For example, the main page
// (top 338, step 30) puts START at 338, LOAD at 368, OPTIONS at 398 and QUIT at 428.
void MainMenu::addButtonColumn(const std::vector<std::pair<std::int32_t, const char*>>& keys, int top, int step) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    addButton(keys[i].first, assets_->text(keys[i].second),
              Rect{kPageColumnX, top + step * static_cast<int>(i), kPageColumnWidth, step});
  }
}

// sliders and sliderLabels grow together, so label i belongs to slider i; rebuild clears both to
// keep them paired.
void MainMenu::addSlider(std::int32_t id, int x, int y, std::int32_t value, const char* label) {
  sliders.emplace_back(id, x, y, kSliderMax, value);
  sliderLabels.push_back(assets_->text(label));
}

ListBox MainMenu::loadPageList() { return ListBox(kLoadSlot, 150, 110, 340, 220, 22); }

// Replaces list with a fresh one, so the earlier selection and scroll are lost. Rows count from 1,
// so slot 0 reads "1.  " followed by its name, or the EMPTY text when the slot does not exist.
void MainMenu::buildLoadList() {
  list = loadPageList();
  std::vector<std::string> rows;
  rows.reserve(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    rows.push_back(std::to_string(i + 1) + ".  " + (slots[i].exists ? slots[i].name : assets_->text("EMPTY")));
  }
  list.setItems(std::move(rows));
}

void MainMenu::buildPreferences() {
  addSlider(kBrightness, 470, 120, options.brightness, "BRIGHT");
  const std::pair<std::int32_t, const char*> captions[] = {
      {kMenuAutoClose, onOff(options.menuAutoClose)},
      {kEnergyDisplay, options.energyDisplayAlways ? "ALWAYS" : "BATTLES"},
      {kWeaponSwitch, onOff(options.autoWeaponSwitch)},
      {kDialogMode, dialogModeKey(options.dialogMode)},
      {kLeftHanded, onOff(options.leftHandedMouse)},
  };
  // The five option buttons stack at y 150, 186, 222, 258 and 294, one kOptionStep apart, with
  // BACK below them at 380.
  int y = kOptionTop;
  for (const auto& [id, key] : captions) {
    addButton(id, assets_->text(key), Rect{kOptionX, y, kOptionWidth, kOptionHeight});
    y += kOptionStep;
  }
  addButton(kBack, assets_->text("BACK"), Rect{240, 380, 160, 30});
}

// Clears the buttons and sliders but not list, which only the load page rebuilds. A page number
// that matches no case is left with no widgets.
void MainMenu::rebuild() {
  buttons.clear();
  sliders.clear();
  sliderLabels.clear();
  switch (page) {
    case kMainMenuPageMain: addButtonColumn({{kStart, "START"}, {kLoadPage, "LOAD"}, {kOptionsPage, "OPTIONS"}, {kQuitPage, "QUIT"}}, 338, 30); break;
    case kMainMenuPageLoad:
      buildLoadList();
      addButton(kLoadSlot, assets_->text("LOAD"), Rect{150, 350, 160, 30});
      addButton(kBack, assets_->text("BACK"), Rect{330, 350, 160, 30});
      break;
    case kMainMenuPageOptions:
      addButtonColumn({{kPrefsPage, "PREFS"}, {kSoundPage, "SOUND"}, {kControls, "CON_KEY"}, {kBack, "BACK"}}, 150, 34);
      // Index 2 is kControls only because addButtonColumn adds the buttons in the order listed;
      // reordering that list would disable a different button.
      buttons[2].enabled = false;  // the controls page is not there
      break;
    case kMainMenuPagePrefs: buildPreferences(); break;
    case kMainMenuPageSound:
      addSlider(kEffects, 450, 170, options.effectsVolume, "SFX_VOL");
      addSlider(kMusic, 450, 220, options.musicVolume, "MUS_VOL");
      addSlider(kSpeech, 450, 270, options.speechVolume, "SPEC_VOL");
      addButton(kBack, assets_->text("BACK"), Rect{240, 340, 160, 30});
      break;
    case kMainMenuPageQuit:
      addButton(kYes, assets_->text("YES"), Rect{190, 260, 120, 30});
      addButton(kNo, assets_->text("NO"), Rect{330, 260, 120, 30});
      break;
    default: break;
  }
}

}  // namespace halvex
