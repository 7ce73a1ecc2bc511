// The title menu's state and its answers to input.

#include "engine/ui/menus/main_menu.h"

#include <utility>

#include "common/files.h"
#include "engine/ui/menus/main_menu_ids.h"
#include "platform/virtual_keys.h"

namespace halvex {

namespace vk = krv::platform::vk;
using namespace main_menu_ids;

namespace {

// The constructor starts with this many empty slots.
constexpr std::size_t kSlotRows = 10;

constexpr std::int32_t kDialogModes = 3;

// Wraps any value into 0..2, negatives included: -1 % 3 is -1, plus 3 is 2, and 2 % 3 is 2; 4
// gives 1. The 64-bit argument lets a caller add 1 to any 32-bit mode without overflow.
std::int32_t wrapDialogMode(std::int64_t mode) {
  return static_cast<std::int32_t>((mode % kDialogModes + kDialogModes) % kDialogModes);
}

}  // namespace

const char* dialogModeKey(std::int32_t mode) {
  static constexpr const char* kKeys[kDialogModes] = {"COM_TEXT", "COM_SPE", "COM_D&S"};
  return kKeys[wrapDialogMode(mode)];
}

MainMenu::MainMenu(AssetCache& assets)
    : slots(kSlotRows), list(loadPageList()), assets_(&assets) {
  const ByteBuffer bytes = readFile(assets.root().path("levels/menu.raw"));
  background_ = parseRaw(bytes.data(), bytes.size());
  // The picture is read before the first rebuild, so a read or parse error leaves the constructor
  // before any widgets are built.
  rebuild();
}

void MainMenu::setPage(std::int32_t value) {
  page = value;
  rebuild();
}

void MainMenu::setOptions(const SettingsOptions& values) {
  // Equal options return without rebuilding, so the widgets (and a drag in progress) stay.
  if (values == options) return;
  options = values;
  rebuild();
}

void MainMenu::setSlots(std::vector<MainMenuSlot> values) {
  slots = std::move(values);
  rebuild();
}

std::int32_t MainMenu::backPage() const {
  // Preferences and sound lead back to options; every other page leads back to the main page.
  return page == kMainMenuPagePrefs || page == kMainMenuPageSound ? kMainMenuPageOptions : kMainMenuPageMain;
}

MainMenuResult MainMenu::handleInput(const game::InputFrame& frame) {
  MainMenuResult result{kMainMenuNothing, -1};
  // Back is consumed whole: the page changes and nothing else of the frame is handled.
  if ((frame.keyPressed[vk::kEscape] || frame.rightPressed) && page != kMainMenuPageMain) {
    setPage(backPage());
    return result;
  }
  // Every slider gets the frame, and each that changed writes its value into the options; a
  // command run afterwards may replace the action.
  for (Slider& slider : sliders) {
    if (!slider.update(frame)) continue;
    writeSlider(slider);
    result.action = kMainMenuOptionsChanged;
  }
  if (page == kMainMenuPageLoad) list.handleInput(frame);
  std::int32_t command = clickedButton(buttons, frame);
  // Enter on the load page acts as the load button, using the row the list has selected.
  if (page == kMainMenuPageLoad && frame.keyPressed[vk::kReturn]) command = kLoadSlot;
  runCommand(command, result);
  return result;
}

// Slider ids other than the four are ignored.
void MainMenu::writeSlider(const Slider& slider) {
  switch (slider.id) {
    case kBrightness: options.brightness = slider.value; break;
    case kEffects: options.effectsVolume = slider.value; break;
    case kMusic: options.musicVolume = slider.value; break;
    case kSpeech: options.speechVolume = slider.value; break;
    default: break;
  }
}

void MainMenu::runCommand(std::int32_t command, MainMenuResult& result) {
  switch (command) {
    case kStart: result.action = kMainMenuStart; return;
    case kLoadPage: setPage(kMainMenuPageLoad); return;
    case kOptionsPage: setPage(kMainMenuPageOptions); return;
    case kQuitPage: setPage(kMainMenuPageQuit); return;
    case kBack: setPage(backPage()); return;
    case kLoadSlot: {
      const std::int32_t row = list.selected;
      // Only a selected row inside the slots that exists loads; otherwise the result stays
      // unchanged.
      if (row >= 0 && static_cast<std::size_t>(row) < slots.size() && slots[static_cast<std::size_t>(row)].exists) {
        result = {kMainMenuLoadSlot, row};
      }
      return;
    }
    case kPrefsPage: setPage(kMainMenuPagePrefs); return;
    case kSoundPage: setPage(kMainMenuPageSound); return;
    case kMenuAutoClose: options.menuAutoClose = !options.menuAutoClose; break;
    case kEnergyDisplay: options.energyDisplayAlways = !options.energyDisplayAlways; break;
    case kWeaponSwitch: options.autoWeaponSwitch = !options.autoWeaponSwitch; break;
    // Steps the mode on, 2 turning to 0.
    case kDialogMode: options.dialogMode = wrapDialogMode(std::int64_t{options.dialogMode} + 1); break;
    case kLeftHanded: options.leftHandedMouse = !options.leftHandedMouse; break;
    case kYes: result.action = kMainMenuQuit; return;
    case kNo: setPage(kMainMenuPageMain); return;
    // kControls, like any unknown command, does nothing.
    default: return;
  }
  // An option button flipped its option: the captions change.
  result.action = kMainMenuOptionsChanged;
  // The load list's selection is saved around the rebuild, which builds the widgets anew.
  const std::int32_t kept = list.selected;
  rebuild();
  list.selected = kept;
}

}  // namespace halvex
