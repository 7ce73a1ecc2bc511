/*
 * Moves values between the launcher window's controls and the model: the settings pages to and
 * from Settings, and the folder, start and switch controls to and from the LaunchRequest. Check
 * boxes and sliders go through two tables that pair a control id with a function returning a
 * reference to its field, so one table serves both reading and filling. Every edit's text is read
 * through controlText, which caps it by UTF-8 characters. saveLauncherState reads all controls
 * into the model before the files are written, so what is saved is what is on screen.
 */
#include "launcher/view/launcher_controls.h"

#include <algorithm>

#include "launcher/model/engine_start.h"
#include "launcher/model/launcher_save.h"
#include "launcher/model/launcher_switches.h"
#include "launcher/view/launcher_control_ids.h"
#include "launcher/view/launcher_message.h"

namespace halvex::launcher {

namespace {

// A check box and the setting it shows.
struct BoxSetting {
  int id;
  // Returns a reference, so the same entry lets readSettingsControls assign the field and
  // fillSettingsControls read it.
  bool& (*field)(Settings&);
};

// Each box that shows exactly one bool of the settings; a box not listed here is neither read nor
// filled by the two settings functions.
const BoxSetting kBoxSettings[] = {
    {kSkipIntroId, [](Settings& s) -> bool& { return s.skipIntro; }},
    {kOriginalModeId, [](Settings& s) -> bool& { return s.faithfulMode; }},
    {kSaveAnywhereId, [](Settings& s) -> bool& { return s.saveAnywhere; }},
    {kEnergyBarsId, [](Settings& s) -> bool& { return s.options.energyDisplayAlways; }},
    {kWeaponChangeId, [](Settings& s) -> bool& { return s.options.autoWeaponSwitch; }},
    {kPieMenuCloseId, [](Settings& s) -> bool& { return s.options.menuAutoClose; }},
    {kLeftHandMouseId, [](Settings& s) -> bool& { return s.options.leftHandedMouse; }},
    {kWholeNumbersId, [](Settings& s) -> bool& { return s.integerScaling; }},
    {kBlurredBordersId, [](Settings& s) -> bool& { return s.blurredBorders; }},
};

// A slider and the setting it shows.
struct SliderSetting {
  int id;
  std::int32_t& (*field)(Settings&);
};

// A slider's position goes straight into its int32 field, with no clamp on either side.
const SliderSetting kSliderSettings[] = {
    {kBrightnessId, [](Settings& s) -> std::int32_t& { return s.options.brightness; }},
    {kEffectsVolumeId, [](Settings& s) -> std::int32_t& { return s.options.effectsVolume; }},
    {kMusicVolumeId, [](Settings& s) -> std::int32_t& { return s.options.musicVolume; }},
    {kSpeechVolumeId, [](Settings& s) -> std::int32_t& { return s.options.speechVolume; }},
};

// The handle is looked up by id on every call.
krv::platform::ControlHandle control(const LauncherState& state, int id) { return state.view.window->find(id); }

// A list's pick; 0 without one.
int pick(const LauncherState& state, int id) { return std::max(state.view.window->selection(control(state, id)), 0); }

void setPick(LauncherState& state, int id, int index) { state.view.window->setSelection(control(state, id), index); }

// The number of characters kept, counted by controlText below.
constexpr std::size_t kControlTextLimit = 1023;

}  // namespace

std::string controlText(const LauncherView& view, int id) {
  const std::string text = view.window->text(view.window->find(id));
  // Characters, not bytes: a UTF-8 sequence is never cut.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes (10xxxxxx) are skipped, so only ASCII and lead bytes are counted.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // The cut falls just before the lead byte of character 1024. For 1025 ASCII characters the
    // check hits at i = 1023, giving substr(0, 1023).
    if (characters++ == kControlTextLimit) return text.substr(0, i);
  }
  return text;
}

void readSettingsControls(LauncherState& state) {
  krv::platform::DialogWindow& window = *state.view.window;
  Settings& s = state.model.settings;
  for (const BoxSetting& box : kBoxSettings) box.field(s) = window.checked(control(state, box.id));
  for (const SliderSetting& slider : kSliderSettings) slider.field(s) = window.position(control(state, slider.id));
  // The three dialogue items give 0, 1 or 2, and the clamp keeps any other pick within that range.
  s.options.dialogMode = std::clamp(pick(state, kDialogueListId), 0, 2);
  // Window mode pick 0 is a window, 1 borderless fullscreen, 2 fullscreen with a mode change. Both
  // 1 and 2 set fullscreen, and only 2 sets exclusive.
  const int mode = pick(state, kWindowModeId);
  s.fullscreen = mode > 0;
  s.exclusiveFullscreen = mode == 2;
  // The pick is the factor itself; 0 is the "Largest that fits" item.
  s.windowFactor = pick(state, kWindowSizeId);
  // Only pick 1 (modern) gives 1; any other pick gives 0.
  s.controls = pick(state, kControlsListId) == 1 ? 1 : 0;
}

void fillSettingsControls(LauncherState& state) {
  krv::platform::DialogWindow& window = *state.view.window;
  Settings& s = state.model.settings;
  for (const BoxSetting& box : kBoxSettings) window.setChecked(control(state, box.id), box.field(s));
  for (const SliderSetting& slider : kSliderSettings) window.setPosition(control(state, slider.id), slider.field(s));
  setPick(state, kDialogueListId, s.options.dialogMode);
  // exclusiveFullscreen only counts when fullscreen is set; a window with exclusive set still
  // shows item 0.
  setPick(state, kWindowModeId, !s.fullscreen ? 0 : (s.exclusiveFullscreen ? 2 : 1));
  // Clamped to the five items of the size list.
  setPick(state, kWindowSizeId, std::clamp(s.windowFactor, 0, 4));
  setPick(state, kControlsListId, s.controls == 1 ? 1 : 0);
}

void readRequestControls(LauncherState& state) {
  LaunchRequest& r = state.model.request;
  r.game = controlText(state.view, kGameFolderId);
  r.room = controlText(state.view, kStartRoomId);
  r.newGame = state.view.window->checked(control(state, kNewGameId));
  for (std::size_t i = 0; i < launcherSwitches.size(); ++i) {
    const LauncherSwitch& sw = launcherSwitches[i];
    // Switch i's control was created with this id by addSwitchRows, so the table index and the id
    // line up.
    const int id = kSwitchControlBase + static_cast<int>(i);
    // Keyed by the option name, so each read overwrites the entry. A flag stores "1" when checked
    // and an empty string when not; other kinds store the edit's text.
    r.switches[std::string(sw.option)] = sw.kind == SwitchKind::Flag
                                             ? (state.view.window->checked(control(state, id)) ? "1" : "")
                                             : controlText(state.view, id);
  }
  r.extra = controlText(state.view, kMoreSwitchesId);
}

void fillRequestControls(LauncherState& state) {
  krv::platform::DialogWindow& window = *state.view.window;
  const LaunchRequest& r = state.model.request;
  window.setText(control(state, kGameFolderId), r.game);
  window.setText(control(state, kStartRoomId), r.room);
  window.setChecked(control(state, kNewGameId), r.newGame);
  for (std::size_t i = 0; i < launcherSwitches.size(); ++i) {
    const LauncherSwitch& sw = launcherSwitches[i];
    const auto entry = r.switches.find(std::string(sw.option));
    // A switch missing from the map is shown as empty (or unchecked).
    const std::string value = entry != r.switches.end() ? entry->second : std::string();
    const auto handle = control(state, kSwitchControlBase + static_cast<int>(i));
    if (sw.kind == SwitchKind::Flag) {
      // Only exactly "1" checks a flag's box.
      window.setChecked(handle, value == "1");
    } else {
      window.setText(handle, value);
    }
  }
  window.setText(control(state, kMoreSwitchesId), r.extra);
}

void updateFolderStatus(LauncherState& state) {
  const std::string folder = controlText(state.view, kGameFolderId);
  std::string status;
  // An empty field skips the folder check.
  if (folder.empty()) {
    status = "No folder chosen.";
  } else {
    // The folder checked is gameFolderOf applied to the model and the field's text, not the raw
    // text.
    const GameFolderCheck check = checkGameFolder(gameFolderOf(state.model, folder), state.model.edition);
    // Status 1 names the edition found, 2 reports data whose version is not known, and anything
    // else gets the not-a-game-folder text.
    if (check.status == 1) {
      status = "Found: " + check.editionLabel + ".";
    } else if (check.status == 2) {
      status = "Halvex data found, version not known to korvel.";
    } else {
      status = notAGameFolderText(check);
    }
  }
  state.view.window->setText(control(state, kFolderStatusId), status);
}

void saveLauncherState(LauncherState& state) {
  // Both reads come first so the files hold the on-screen values. Errors of the save are shown
  // through the window's message boxes.
  readSettingsControls(state);
  readRequestControls(state);
  saveLauncherFiles(state.model, launcherMessages(state.view));
}

}  // namespace halvex::launcher
