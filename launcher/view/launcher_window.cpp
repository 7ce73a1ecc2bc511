/*
 * Builds and runs the launcher's window. openLauncherWindow opens the display, reads the DPI and
 * work area, and creates the window with its notifications routed to launcherWindowProc. It then
 * adds the tab control and builds each page's controls in 96-DPI page coordinates through
 * createPageControl, which scales them and records them in the page's list. fitLabels widens
 * labels to their text, the controls are moved into the tab's page area, and they are filled from
 * the model. The page lists drive both fitLabels and showPage, so a page control created any other
 * way is neither fitted nor shown with its tab.
 */
#include "launcher/view/launcher_window.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/launcher_icon.h"
#include "launcher/model/engine_start.h"
#include "launcher/view/launcher_controls.h"
#include "launcher/view/launcher_message.h"
#include "launcher/view/window_shot.h"
#include "platform/dialog/screen_metrics.h"

namespace halvex::launcher {

using krv::platform::ControlHandle;
using krv::platform::ControlKind;
using krv::platform::DialogEvent;

namespace {

// Page indices follow the order of the tab names given to addTabs and index view.pages.
constexpr int kPageGame = 0;
constexpr int kPageGraphics = 1;
constexpr int kPageControls = 2;
constexpr int kPageSound = 3;
constexpr int kPageDeveloper = 4;
constexpr int kPageStartState = 5;

// Where the widest rows of a page end, from its left edge.
constexpr int kPageRight = 502;

// Every static shares kStaticId, so no static can be told apart by id; all are 16 high.
void addStatic(LauncherView& view, int page, const std::string& text, int x, int y, int width) {
  createPageControl(view, page, ControlKind::Static, text, x, y, width, 16, kStaticId);
}

// Boxes at x 12, 380 wide; fitLabels may widen a box up to the page's right margin.
void addCheckBox(LauncherView& view, int page, int id, const std::string& text, int y) {
  createPageControl(view, page, ControlKind::CheckBox, text, 12, y, 380, 18, id);
}

void addSlider(LauncherView& view, int page, int id, int x, int y, int width) {
  createPageControl(view, page, ControlKind::Slider, "", x, y, width, 30, id);
}

void buildGamePage(LauncherView& view) {
  const int p = kPageGame;
  addStatic(view, p, "Halvex folder (with halvex.exe and the halvex subfolder):", 12, 8, 400);
  createPageControl(view, p, ControlKind::Edit, "", 12, 26, 330, 20, kGameFolderId);
  createPageControl(view, p, ControlKind::Button, "Browse...", 350, 25, 80, 22, kBrowseId);
  createPageControl(view, p, ControlKind::Static, "", 12, 50, 470, 16, kFolderStatusId);
  addCheckBox(view, p, kSkipIntroId, "Skip the intro movies (logo and intro) at start", 76);
  addCheckBox(view, p, kSaveAnywhereId, "Allow saving anywhere (the original only at the chronicler)", 98);
  addCheckBox(view, p, kEnergyBarsId, "Energy bars always visible (off: only in battles)", 120);
  addCheckBox(view, p, kWeaponChangeId, "Change to the next ranged weapon when out of ammunition", 142);
  addCheckBox(view, p, kPieMenuCloseId, "Close the pie menu after a selection", 164);
  addCheckBox(view, p, kLeftHandMouseId, "Left hand mouse (swap the mouse buttons)", 186);
  addStatic(view, p, "Dialogue:", 12, 214, 70);
  // Item order is the pick index: 0 Text, 1 Speech, 2 Text and speech, as readSettingsControls
  // clamps it.
  addComboBox(view, p, kDialogueListId, 90, 210, 140, {"Text", "Speech", "Text and speech"});
  addStatic(view, p, "Brightness:", 250, 214, 70);
  addSlider(view, p, kBrightnessId, 320, 206, 170);
  addCheckBox(view, p, kOriginalModeId,
              "Original mode (no additions: save at the chronicler, intro, classic controls)", 240);
}

void buildGraphicsPage(LauncherView& view) {
  const int p = kPageGraphics;
  addStatic(view, p, "Window mode:", 12, 16, 100);
  // Item order carries the fullscreen meaning: 0 window, 1 borderless, 2 exclusive.
  addComboBox(view, p, kWindowModeId, 120, 12, 220,
              {"Window", "Borderless fullscreen", "Fullscreen (changes screen mode)"});
  addStatic(view, p, "Window size:", 12, 48, 100);
  // The item index is windowFactor; item 0 lets the size fit the screen.
  addComboBox(view, p, kWindowSizeId, 120, 44, 220,
              {"Largest that fits", "1x (640 x 480)", "2x (1280 x 960)", "3x (1920 x 1440)", "4x"});
  addCheckBox(view, p, kWholeNumbersId, "Scale by whole numbers only (sharp pixels)", 80);
  addCheckBox(view, p, kBlurredBordersId, "Blurred borders (off: black)", 102);
  addStatic(view, p, "Alt+Enter switches window and fullscreen in the game and is saved.", 12, 134, 470);
}

void buildControlsPage(LauncherView& view) {
  addStatic(view, kPageControls, "Controls:", 12, 16, 100);
  // Item 1 is the one readSettingsControls maps to controls = 1.
  addComboBox(view, kPageControls, kControlsListId, 120, 12, 220,
              {"Classic (manual, Ctrl and mouse)", "Modern (WASD and action keys)"});
}

void buildSoundPage(LauncherView& view) {
  const int p = kPageSound;
  addStatic(view, p, "Effects", 12, 16, 100);
  addStatic(view, p, "Music", 12, 56, 100);
  addStatic(view, p, "Speech", 12, 96, 100);
  // Each slider starts 6 above its label's row so that the 30-high track lines up with the text.
  addSlider(view, p, kEffectsVolumeId, 120, 10, 300);
  addSlider(view, p, kMusicVolumeId, 120, 50, 300);
  addSlider(view, p, kSpeechVolumeId, 120, 90, 300);
}

void buildDeveloperPage(LauncherView& view) {
  const int p = kPageDeveloper;
  // The switch rows start at y 8, and the row after them begins at the y they return.
  const int y = addSwitchRows(view, p, SwitchPage::Developer, 8);
  // The static is added just before its edit at x 12, so fitLabels treats it as a column-12 label
  // of that edit. It sits 3 lower so its text lines up with the edit's.
  createPageControl(view, p, ControlKind::Static, "More switches:", 12, y + 3, 150, 16, kStaticId);
  createPageControl(view, p, ControlKind::Edit, "", 167, y, 335, 20, kMoreSwitchesId);
  createPageControl(view, p, ControlKind::Static,
                    "Capture, input, autopilot, snapshot and speed switches are not saved.", 12, y + 24, 490, 16,
                    kStaticId);
}

void buildStartStatePage(LauncherView& view) {
  const int p = kPageStartState;
  // Same label-then-edit pairing as the switch rows, so fitLabels fits this label too.
  createPageControl(view, p, ControlKind::Static, "Room area/name (-game)", 12, 11, 152, 16, kStaticId);
  createPageControl(view, p, ControlKind::Edit, "", 167, 8, 160, 20, kStartRoomId);
  createPageControl(view, p, ControlKind::CheckBox, "Start in the game, without menus (-game)", 12, 34, 400, 18,
                    kNewGameId);
  addSwitchRows(view, p, SwitchPage::StartState, 58);
}

bool isSwitchControl(const krv::platform::DialogWindow& window, ControlHandle control) {
  const int id = window.controlId(control);
  // Switch ids run from kSwitchControlBase to kSwitchControlBase + count − 1.
  return id >= kSwitchControlBase && id < kSwitchControlBase + static_cast<int>(launcherSwitches.size());
}

// Widens the rects by the excess and moves what lies right of them over by
// as much, narrowed so that its right edge stays.
void widen(krv::platform::DialogWindow& window, const std::vector<ControlHandle>& left,
           const std::vector<ControlHandle>& right, int excess) {
  // No shortfall means nothing changes; controls never shrink here.
  if (excess <= 0) return;
  for (const ControlHandle control : left) {
    krv::platform::DialogRect r = window.rect(control);
    r.width += excess;
    window.place(control, r);
  }
  for (const ControlHandle control : right) {
    krv::platform::DialogRect r = window.rect(control);
    r.x += excess;
    // Moving right and narrowing by the same amount keeps the right edge. For example, x 262 and
    // width 245 with an excess of 20 become x 282 and width 225, still ending at 507.
    r.width -= excess;
    window.place(control, r);
  }
}

// Texts longer than the layout gives them in the font of this screen: the
// labels of a column widen together, and what lies right of them moves
// over, keeping its right edge. The flags' left column pushes the right
// one; each label before an edit pushes its edit.
void fitLabels(LauncherView& view, int page) {
  // Runs before the controls are moved into the tab's page area, so the x comparisons against
  // scaled(view, 12) still hold.
  krv::platform::DialogWindow& window = *view.window;
  const std::vector<ControlHandle>& controls = view.pages[static_cast<std::size_t>(page)];
  std::vector<ControlHandle> leftFlags;
  std::vector<ControlHandle> rightFlags;
  int flagExcess = 0;
  for (const ControlHandle control : controls) {
    if (window.controlKind(control) != ControlKind::CheckBox) continue;
    krv::platform::DialogRect r = window.rect(control);
    // A box on a row of its own (not a switch) grows to its label's width but never past the
    // page's right edge, and never shrinks. At 96 DPI, a box at x 12, width 380, needing 450
    // becomes min(450, 490) = 450.
    if (!isSwitchControl(window, control)) {
      // A box on a row of its own may reach the page's right margin.
      r.width = std::max(r.width, std::min(window.labelWidth(control), scaled(view, kPageRight) - r.x));
      window.place(control, r);
    } else if (r.x == scaled(view, 12)) {
      leftFlags.push_back(control);
      // flagExcess is the largest shortfall of any left flag, so the whole left column widens by
      // one amount and the columns stay aligned.
      flagExcess = std::max(flagExcess, window.labelWidth(control) - r.width);
    } else {
      rightFlags.push_back(control);
    }
  }
  widen(window, leftFlags, rightFlags, flagExcess);
  // The two label columns of the switch rows, at unscaled x 12 and 262.
  for (const int column : {12, 262}) {
    std::vector<ControlHandle> labels;
    std::vector<ControlHandle> edits;
    int needed = 0;
    // A label is a Static immediately followed, in creation order, by an Edit to its right, at the
    // column's x. This relies on each label being created just before its edit.
    for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
      const ControlHandle label = controls[i];
      const ControlHandle edit = controls[i + 1];
      if (window.controlKind(label) != ControlKind::Static || window.controlKind(edit) != ControlKind::Edit ||
          window.rect(label).x != scaled(view, column) || window.rect(edit).x <= window.rect(label).x) {
        continue;
      }
      labels.push_back(label);
      edits.push_back(edit);
      // needed is the widest label text in the column.
      needed = std::max(needed, window.labelWidth(label));
    }
    // The labels end where the first edit of the column begins, less the gap.
    for (std::size_t i = 0; i < labels.size(); ++i) {
      krv::platform::DialogRect label = window.rect(labels[i]);
      const krv::platform::DialogRect edit = window.rect(edits[i]);
      // Each label reaches to 3 scaled pixels before its own edit. A label at x 12 with its edit
      // at 167 gets width 152, as the layout gives.
      label.width = std::max(label.width, edit.x - scaled(view, 3) - label.x);
      window.place(labels[i], label);
    }
    // The shortfall is measured against the first label's width after stretching, and every label
    // and edit of the column moves by that one amount.
    if (!labels.empty()) widen(window, labels, edits, needed - window.rect(labels.front()).width);
  }
}

// Below the tab control, on no page and always shown.
void addButton(LauncherView& view, ControlKind kind, const std::string& text, int x, int id) {
  // Created visible and kept out of the page lists, so showPage never hides the buttons. At y 474
  // they sit under the tab control, which ends at 466.
  view.window->addControl(kind, id, text, {scaled(view, x), scaled(view, 474), scaled(view, 80), scaled(view, 26)},
                           true);
}

void browseForGame(LauncherState& state) {
  // The dialog opens at the folder gameFolderOf gives for the field's current text.
  const auto chosen = state.view.window->chooseFolder(
      {"Select the Halvex folder", gameFolderOf(state.model, controlText(state.view, kGameFolderId))});
  // Cancelling leaves the field and status as they were.
  if (!chosen) return;
  state.view.window->setText(state.view.window->find(kGameFolderId), *chosen);
  // The status is refreshed here after the text is set.
  updateFolderStatus(state);
}

void play(LauncherState& state) {
  // The save is handed to startEngine as a callable, so startEngine decides whether and when it
  // runs.
  const auto save = [&state] { saveLauncherState(state); };
  // The window closes only when startEngine reports success.
  if (startEngine(state.model, save, launcherMessages(state.view))) state.view.window->postClose();
}

// The first tick after start: the picture, the close timer, then Play.
void firstTick(LauncherState& state) {
  krv::platform::DialogWindow& window = *state.view.window;
  // Stopping the start timer makes this tick run once.
  window.stopTimer(kStartTimer);
  // The picture is taken before Play can close the window.
  if (!state.options.windowShot.empty()) saveLauncherWindowShot(window, state.options.windowShot);
  if (state.options.quitSeconds > 0) {
    // Capped at INT_MAX before the int cast so that a large -quit value cannot overflow. For
    // example, 5 seconds gives 5000 ms.
    const double milliseconds = std::min(state.options.quitSeconds * 1000.0, static_cast<double>(INT_MAX));
    window.startTimer(kQuitTimer, static_cast<int>(milliseconds));
  }
  // The play option presses Play without the user.
  if (state.options.play) play(state);
}

}  // namespace

// Example: at 144 DPI, 528 becomes 792.
int scaled(const LauncherView& view, int value) { return krv::platform::mulDiv(value, view.dpi, 96); }

ControlHandle createPageControl(LauncherView& view, int page, ControlKind kind, const std::string& text, int x,
                                int y, int width, int height, int id, const std::vector<std::string>& items) {
  // Created hidden (false); showPage makes a page's controls visible.
  const ControlHandle control = view.window->addControl(
      kind, id, text, {scaled(view, x), scaled(view, y), scaled(view, width), scaled(view, height)}, false, items);
  view.pages[static_cast<std::size_t>(page)].push_back(control);
  return control;
}

ControlHandle addComboBox(LauncherView& view, int page, int id, int x, int y, int width,
                          const std::vector<std::string>& items) {
  // The 200 height is the opened list's height.
  return createPageControl(view, page, ControlKind::DropDownList, "", x, y, width, 200, id, items);
}

std::string switchLabel(const LauncherSwitch& sw) {
  return std::string(sw.label) + " (" + std::string(sw.option) + ")";
}

// All y values here are unscaled page positions.
int addSwitchRows(LauncherView& view, int page, SwitchPage tab, int y) {
  bool right = false;
  for (std::size_t i = 0; i < launcherSwitches.size(); ++i) {
    const LauncherSwitch& sw = launcherSwitches[i];
    if (sw.tab != tab || sw.kind != SwitchKind::Flag) continue;
    createPageControl(view, page, ControlKind::CheckBox, switchLabel(sw), right ? 262 : 12, y, 245, 18,
                      kSwitchControlBase + static_cast<int>(i));
    // Flags alternate between x 12 and 262, and y moves on only after a right one. Three flags
    // from y 8 sit at (12, 8), (262, 8) and (12, 28); then y becomes 48 and, with the gap, 54.
    if (right) y += 20;
    right = !right;
  }
  if (right) y += 20;
  y += 6;
  right = false;
  for (std::size_t i = 0; i < launcherSwitches.size(); ++i) {
    const LauncherSwitch& sw = launcherSwitches[i];
    if (sw.tab != tab || sw.kind == SwitchKind::Flag) continue;
    // A wide edit never shares a row; one that would land in the right column starts a new row
    // instead.
    if (sw.wideEdit && right) {
      y += 24;
      right = false;
    }
    const int x = right ? 262 : 12;
    createPageControl(view, page, ControlKind::Static, switchLabel(sw), x, y + 3, 152, 16, kStaticId);
    // Each edit starts 155 right of its label, and is 335 wide when wide, otherwise 85.
    createPageControl(view, page, ControlKind::Edit, "", x + 155, y, sw.wideEdit ? 335 : 85, 20,
                      kSwitchControlBase + static_cast<int>(i));
    if (sw.wideEdit) {
      y += 24;
    } else {
      if (right) y += 24;
      right = !right;
    }
  }
  // A left-column item left without a partner still takes its row.
  return right ? y + 24 : y;
}

void buildLauncherControls(LauncherView& view) {
  buildGamePage(view);
  buildGraphicsPage(view);
  buildControlsPage(view);
  buildSoundPage(view);
  buildDeveloperPage(view);
  buildStartStatePage(view);
  // Fitting needs every page built and must come before the controls are moved.
  for (int page = 0; page < static_cast<int>(kLauncherPageCount); ++page) fitLabels(view, page);
  addButton(view, ControlKind::DefaultButton, "Play", 250, kPlayId);
  addButton(view, ControlKind::Button, "Save", 340, kSaveId);
  addButton(view, ControlKind::Button, "Exit", 430, kExitId);
}

// An index outside 0..5 hides every page.
void showPage(LauncherView& view, int index) {
  for (std::size_t page = 0; page < view.pages.size(); ++page) {
    for (const ControlHandle control : view.pages[page]) {
      view.window->setVisible(control, static_cast<int>(page) == index);
    }
  }
}

void launcherWindowProc(LauncherState& state, krv::platform::DialogWindow& window,
                        const krv::platform::DialogNotice& notice) {
  switch (notice.event) {
    case DialogEvent::TabChanged:
      // The tab control's selection is the page index.
      if (notice.id == kTabControlId) showPage(state.view, window.selection(state.view.tabControl));
      break;
    case DialogEvent::EditChanged:
      // Every change to the folder field reruns the folder check.
      if (notice.id == kGameFolderId) updateFolderStatus(state);
      break;
    case DialogEvent::Command:
      if (notice.id == kBrowseId) browseForGame(state);
      if (notice.id == kPlayId) play(state);
      if (notice.id == kSaveId) saveLauncherState(state);
      if (notice.id == kExitId) window.close();
      break;
    case DialogEvent::Timer:
      if (notice.id == kStartTimer) firstTick(state);
      if (notice.id == kQuitTimer) window.close();
      break;
    case DialogEvent::Close:
      window.close();
      break;
  }
}

bool openLauncherWindow(LauncherState& state) {
  // Without a display nothing is built and the caller gets false.
  if (!krv::platform::openDisplay()) return false;
  state.view.dpi = krv::platform::screenDpi();
  const krv::platform::ScreenArea screen = krv::platform::screenWorkArea();
  // The work area's factor is stored in the model for the window size setting.
  state.model.fittingWindowFactor = fittingWindowFactor(screen.width, screen.height);
  state.view.fontSize = scaled(state.view, 11);
  krv::platform::DialogWindowSpec spec;
  spec.title = "korvel";
  spec.windowClass = kLauncherWindowClass;
  spec.clientWidth = scaled(state.view, 528);
  spec.clientHeight = scaled(state.view, 512);
  spec.fontSize = state.view.fontSize;
  spec.background = state.options.background;
  spec.icons = launcherIcons();
  // The state holds the window, and the callback refers back to the state.
  state.view.window = std::make_unique<krv::platform::DialogWindow>(
      spec, [&state](krv::platform::DialogWindow& window, const krv::platform::DialogNotice& notice) {
        launcherWindowProc(state, window, notice);
      });
  // The tab control covers 6 to 522 across and 6 to 466 down; the buttons sit below it.
  state.view.tabControl = state.view.window->addTabs(
      kTabControlId, {scaled(state.view, 6), scaled(state.view, 6), scaled(state.view, 516), scaled(state.view, 460)},
      {"Game", "Graphics", "Controls", "Sound", "Developer", "Start state"});
  buildLauncherControls(state.view);
  // Layout positions are relative to the pages' area.
  const krv::platform::DialogRect area = state.view.window->tabPageArea(state.view.tabControl);
  for (const auto& page : state.view.pages) {
    for (const ControlHandle control : page) {
      // Each page control shifts by the page area's origin plus a 6-pixel scaled margin.
      state.view.window->move(control, area.x + scaled(state.view, 6), area.y + scaled(state.view, 6));
    }
  }
  // Filling needs the controls built. updateFolderStatus comes after so that it reads the folder
  // text just filled.
  fillSettingsControls(state);
  fillRequestControls(state);
  updateFolderStatus(state);
  // The -select page is clamped to the six pages.
  const int page = std::clamp(state.options.selectPage, 0, static_cast<int>(kLauncherPageCount) - 1);
  state.view.window->setSelection(state.view.tabControl, page);
  showPage(state.view, page);
  state.view.window->show();
  // The 400 ms timer makes firstTick run once after the window is shown.
  state.view.window->startTimer(kStartTimer, 400);
  return true;
}

}  // namespace halvex::launcher
