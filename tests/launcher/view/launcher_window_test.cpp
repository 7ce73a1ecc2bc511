// The launcher's window in this process, on an X server of the tests' own:
// its layout, the settings pages both ways, the folder status line, its
// buttons and its start options. Controls are pressed through their
// callbacks; the message boxes and the folder chooser are answered by
// doubles. Skipped where Xvfb cannot start.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "common/settings_file.h"
#include "launcher/model/launcher_ini.h"
#include "launcher/model/launcher_options.h"
#include "launcher/view/launcher_controls.h"
#include "launcher/view/launcher_window.h"
#include "launcher/view/window_shot.h"
#include "tests/kit/fake_engine.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/launcher_files.h"
#include "tests/kit/messages.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/unreadable_folder.h"
#include "tests/kit/virtual_display.h"

// FLTK's fonts come through fontconfig, whose caches live until the end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace halvex::launcher {
namespace {

using krv::platform::DialogRect;
using krv::platform::MessageBoxRequest;

// One X server for the whole test program: the toolkit connects once.
kit::VirtualDisplay& screen() {
  static kit::VirtualDisplay display;
  return display;
}

class LauncherWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!screen().skipReason.empty()) GTEST_SKIP() << screen().skipReason;
    env_.set("DISPLAY", screen().display).unset("WAYLAND_DISPLAY");
    folder_ = temp_.makeFolder("launcher");
    state_ = launcherStateIn(folder_);
  }

  // The window as launcherMain opens it for the options, with doubles for
  // the user at the message boxes and the folder chooser.
  void open(const std::vector<std::string>& options = {}) {
    state_.options = readLauncherOptions(options);
    loadLauncherSettings(state_.model, state_.options.background);
    loadLauncherRequest(state_.model, [](MessageKind, const std::string& text) { ADD_FAILURE() << text; });
    ASSERT_TRUE(openLauncherWindow(state_));
    state_.view.window->setAnswerers({[this](const MessageBoxRequest& box) {
                                   boxes_.push_back(box);
                                   if (onBox_) onBox_();
                                   return 0;
                                 },
                                 [this](const krv::platform::FolderRequest& request) {
                                   chooserTitles_.push_back(request.title);
                                   chooserStarts_.push_back(request.startFolder);
                                   return chosenFolder_;
                                 }});
  }

  krv::platform::DialogWindow& window() { return *state_.view.window; }
  krv::platform::ControlHandle control(int id) { return window().find(id); }

  // A control's rect on its page at 96 DPI: relative to the pages' area.
  DialogRect onPage(int id) {
    const DialogRect area = window().tabPageArea(state_.view.tabControl);
    DialogRect r = window().rect(control(id));
    r.x -= area.x + 6;
    r.y -= area.y + 6;
    return r;
  }

  // Runs the window's loop until the condition holds or the window closes,
  // for at most the seconds given; true when the condition holds.
  bool pumpUntil(const std::function<bool()>& condition, double seconds = 120.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition() && std::chrono::steady_clock::now() < end) {
      if (!window().processEvents(0.05)) break;
    }
    return condition();
  }

  kit::ScopedEnv env_;
  kit::TempFolder temp_;
  std::string folder_;
  LauncherState state_;
  std::vector<MessageBoxRequest> boxes_;
  std::function<void()> onBox_;
  std::vector<std::string> chooserTitles_;
  std::vector<std::string> chooserStarts_;
  std::optional<std::string> chosenFolder_;
};

// The rect is the design's, or follows it where a text of this screen's
// font needs more room: on the same row, either wider to the right (a
// label or a box) or moved over for a wider label with its right edge
// kept (an edit, a box of the right column).
void expectFollows(const DialogRect& r, const DialogRect& design) {
  EXPECT_EQ(r.y, design.y);
  EXPECT_EQ(r.height, design.height);
  if (r.x == design.x) {
    EXPECT_GE(r.width, design.width);
  } else {
    EXPECT_GT(r.x, design.x);
    EXPECT_EQ(r.x + r.width, design.x + design.width);
  }
}

TEST_F(LauncherWindow, LayoutAtNinetySixDpiFollowsTheDesign) {
  open();
  ASSERT_EQ(state_.view.dpi, 96) << "the server was started at 96 DPI";
  EXPECT_EQ(window().frame().width, 528);
  EXPECT_EQ(window().frame().height, 512);
  EXPECT_EQ(window().rect(state_.view.tabControl), (DialogRect{6, 6, 516, 460}));
  struct Case {
    int id;
    DialogRect rect;  // height 0: a drop-down list, as high as its font needs
  };
  const Case pageControls[] = {
      {kGameFolderId, {12, 26, 330, 20}},     {kBrowseId, {350, 25, 80, 22}},
      {kFolderStatusId, {12, 50, 470, 16}},   {kSkipIntroId, {12, 76, 380, 18}},
      {kSaveAnywhereId, {12, 98, 380, 18}},   {kEnergyBarsId, {12, 120, 380, 18}},
      {kWeaponChangeId, {12, 142, 380, 18}},  {kPieMenuCloseId, {12, 164, 380, 18}},
      {kLeftHandMouseId, {12, 186, 380, 18}}, {kDialogueListId, {90, 210, 140, 0}},
      {kBrightnessId, {320, 206, 170, 30}},   {kOriginalModeId, {12, 240, 380, 18}},
      {kWindowModeId, {120, 12, 220, 0}},     {kWindowSizeId, {120, 44, 220, 0}},
      {kWholeNumbersId, {12, 80, 380, 18}},   {kBlurredBordersId, {12, 102, 380, 18}},
      {kControlsListId, {120, 12, 220, 0}},   {kEffectsVolumeId, {120, 10, 300, 30}},
      {kMusicVolumeId, {120, 50, 300, 30}},   {kSpeechVolumeId, {120, 90, 300, 30}},
      {kStartRoomId, {167, 8, 160, 20}},      {kNewGameId, {12, 34, 400, 18}},
      {kMoreSwitchesId, {167, 382, 335, 20}},
  };
  for (const Case& c : pageControls) {
    SCOPED_TRACE(c.id);
    DialogRect r = onPage(c.id);
    if (c.rect.height == 0) r.height = 0;
    expectFollows(r, c.rect);
  }
  const Case buttons[] = {{kPlayId, {250, 474, 80, 26}}, {kSaveId, {340, 474, 80, 26}}, {kExitId, {430, 474, 80, 26}}};
  for (const Case& c : buttons) EXPECT_EQ(window().rect(control(c.id)), c.rect) << c.id;
}

TEST_F(LauncherWindow, SwitchRowsFillTheDeveloperAndStartStatePages) {
  open();
  // Flags and value edits, by table index: the position on the page.
  struct Case {
    int index;
    int x;
    int y;
    int width;
  };
  const Case cases[] = {
      {0, 12, 8, 245},     {1, 262, 8, 245},    {20, 262, 48, 245},  {21, 12, 68, 245},   // flags, four rows
      {5, 167, 94, 335},   {6, 167, 118, 335},  {7, 167, 142, 85},   {8, 417, 142, 85},   // first value rows
      {13, 167, 214, 85},  {14, 417, 214, 85},  {19, 167, 334, 335}, {23, 167, 358, 85},  // wide rows between
      {24, 417, 358, 85},                                                                 // last row
      {35, 12, 58, 245},                                                                  // Start state's flag
      {25, 167, 84, 85},   {26, 417, 84, 85},   {27, 167, 108, 335}, {28, 167, 132, 335},
      {29, 167, 156, 85},  {33, 167, 204, 85},  {34, 417, 204, 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const DialogRect r = onPage(kSwitchControlBase + c.index);
    expectFollows(r, {c.x, c.y, c.width, r.height});
  }
  EXPECT_EQ(window().text(control(kSwitchControlBase + 2)), "No sound (-mute)");
}

TEST_F(LauncherWindow, PageChangeHidesTheOldPageAndKeepsTheButtons) {
  open();
  window().userPick(state_.view.tabControl, 4);
  for (std::size_t page = 0; page < state_.view.pages.size(); ++page) {
    for (const auto handle : state_.view.pages[page]) {
      EXPECT_EQ(window().visible(handle), page == 4) << "page " << page << ", control " << window().controlId(handle);
    }
  }
  window().userPick(state_.view.tabControl, 1);
  EXPECT_FALSE(window().visible(control(kSwitchControlBase + 2)));
  EXPECT_TRUE(window().visible(control(kWindowModeId)));
  for (const int id : {kPlayId, kSaveId, kExitId}) EXPECT_TRUE(window().visible(control(id)));
}

TEST_F(LauncherWindow, SettingsShowAndSaveBothWays) {
  const std::string ini = kit::offDefaultSettingsIni();
  temp_.write("launcher/halvex.ini", ini);
  open();
  struct Box {
    int id;
    bool shown;  // from the file; the defaults are the opposite
  };
  const Box boxes[] = {{kSkipIntroId, false},   {kOriginalModeId, true},   {kSaveAnywhereId, false},
                       {kEnergyBarsId, false},  {kWeaponChangeId, false},  {kPieMenuCloseId, true},
                       {kLeftHandMouseId, true}, {kWholeNumbersId, false}, {kBlurredBordersId, false}};
  for (const Box& b : boxes) EXPECT_EQ(window().checked(control(b.id)), b.shown) << b.id;
  struct Pick {
    int id;
    int shown;
    std::string text;
  };
  const Pick picks[] = {{kDialogueListId, 1, "Speech"},
                        {kWindowModeId, 2, "Fullscreen (changes screen mode)"},
                        {kWindowSizeId, 4, "4x"},
                        {kControlsListId, 1, "Modern (WASD and action keys)"}};
  for (const Pick& p : picks) {
    EXPECT_EQ(window().selection(control(p.id)), p.shown) << p.id;
    EXPECT_EQ(window().text(control(p.id)), p.text);
  }
  const std::pair<int, int> sliders[] = {{kBrightnessId, 73}, {kEffectsVolumeId, 10}, {kMusicVolumeId, 20},
                                         {kSpeechVolumeId, 30}};
  for (const auto& [id, position] : sliders) EXPECT_EQ(window().position(control(id)), position) << id;

  // Saved unchanged except the size, which the list holds as 4.
  window().userPress(control(kSaveId));
  Settings expected = loadSettings(state_.model.settingsPath, nullptr);
  EXPECT_EQ(expected.windowFactor, 4);
  EXPECT_EQ(expected.width, 1024);
  EXPECT_EQ(expected.height, 768);
  EXPECT_EQ(expected.aspectRatio, 1);
  EXPECT_EQ(expected.filter, 1);

  // The other way: every control back to the defaults' side, and the three
  // window modes each mapped into the two flags.
  for (const Box& b : boxes) window().setChecked(control(b.id), !b.shown);
  window().setSelection(control(kDialogueListId), 2);
  window().setSelection(control(kControlsListId), 0);
  window().setSelection(control(kWindowSizeId), -1);
  window().setPosition(control(kBrightnessId), 50);
  struct Mode {
    int pick;
    bool fullscreen;
    bool exclusive;
  };
  for (const Mode& m : {Mode{0, false, false}, Mode{1, true, false}, Mode{2, true, true}}) {
    window().setSelection(control(kWindowModeId), m.pick);
    window().userPress(control(kSaveId));
    const Settings saved = loadSettings(state_.model.settingsPath, nullptr);
    EXPECT_EQ(saved.fullscreen, m.fullscreen) << m.pick;
    EXPECT_EQ(saved.exclusiveFullscreen, m.exclusive) << m.pick;
    Settings defaults;
    defaults.fullscreen = m.fullscreen;
    defaults.exclusiveFullscreen = m.exclusive;
    defaults.options.effectsVolume = 10;
    defaults.options.musicVolume = 20;
    defaults.options.speechVolume = 30;
    defaults.width = 1024;  // no control shows these three
    defaults.height = 768;
    defaults.aspectRatio = 1;
    defaults.filter = 1;
    EXPECT_EQ(saved, defaults) << m.pick;
  }
}

TEST_F(LauncherWindow, FolderStatusFollowsEveryChangeAndBrowse) {
  open();
  const std::string game = temp_.makeFolder("spiel");
  kit::writeMinimalGameFolder(game);
  temp_.write("spiel/halvex.exe", std::string("MZ kit"));
  state_.model.edition = {"Kit edition", sha256FileHex(game + "/halvex.exe"),
                    sha256FileHex(game + "/halvex/levels/global/global/global.eng")};
  const std::string other = temp_.makeFolder("andere");
  kit::writeMinimalGameFolder(other);
  const std::string partial = temp_.makeFolder("halb");
  temp_.write("halb/fixed.pal", std::string(768, '\0'));
  const kit::UnreadableFolder closed(temp_.path(), "verschlossen");
  const std::string locked = temp_.makeFolder("gesperrt");
  kit::writeMinimalGameFolder(locked);
  const std::string lockedReason = kit::makeUnreadableFile(locked + "/halvex/levels/menu.raw");

  const auto status = [this] { return window().text(control(kFolderStatusId)); };
  EXPECT_EQ(status(), "No folder chosen.");
  struct Case {
    std::string folder;
    std::string status;
  };
  std::vector<Case> cases = {
      {game, "Found: Kit edition."},
      {other, "Halvex data found, version not known to korvel."},
      // From the launcher's folder, not from wherever it was started.
      {"../spiel", "Found: Kit edition."},
      {partial, "Not a Halvex folder (missing: halvex\\levels\\menu.raw)."},
      {closed.path, "Cannot read the Halvex folder (fixed.pal: " + closed.reason + ")."},
  };
  // Where this system lets the file be read after all there is no case.
  if (!lockedReason.empty()) {
    cases.push_back({locked, "Cannot read the Halvex folder (halvex\\levels\\menu.raw: " + lockedReason + ")."});
  }
  cases.push_back({"", "No folder chosen."});
  for (const Case& c : cases) {
    window().userType(control(kGameFolderId), c.folder);
    EXPECT_EQ(status(), c.status) << c.folder;
  }
  // Browse: a cancelled chooser changes nothing; a chosen folder is put
  // into the field and checked. It opens at the folder the field names.
  window().userType(control(kGameFolderId), "../andere");
  window().userPress(control(kBrowseId));
  EXPECT_EQ(window().text(control(kGameFolderId)), "../andere");
  chosenFolder_ = game;
  window().userPress(control(kBrowseId));
  EXPECT_EQ(chooserTitles_, (std::vector<std::string>{"Select the Halvex folder", "Select the Halvex folder"}));
  EXPECT_EQ(chooserStarts_.front(), folder_ + "/../andere");
  EXPECT_EQ(window().text(control(kGameFolderId)), game);
  EXPECT_EQ(status(), "Found: Kit edition.");
}

TEST_F(LauncherWindow, SaveWritesBothFilesExitAndCloseWriteNothing) {
  temp_.write("launcher/launcher.ini", std::string("[launcher]\ngame=/spiele/halvex\ngold=250\nmute=1\n"));
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox);
    open();
    EXPECT_EQ(window().text(control(kGameFolderId)), "/spiele/halvex");
    EXPECT_TRUE(window().checked(control(kSwitchControlBase + 2)));
    window().userType(control(kStartRoomId), "pyk/boilarea");
    window().setChecked(control(kSkipIntroId), false);
    if (closeBox) {
      window().userClose();
    } else {
      window().userPress(control(kExitId));
    }
    EXPECT_FALSE(window().shown());
    EXPECT_FALSE(std::filesystem::exists(state_.model.settingsPath));
    EXPECT_EQ(readLauncherIniValue(state_.model.launcherIniPath, "room"), "");
    state_ = launcherStateIn(folder_);
  }
  open();
  window().userType(control(kStartRoomId), "pyk/boilarea");
  window().setChecked(control(kSkipIntroId), false);
  window().userPress(control(kSaveId));
  EXPECT_TRUE(window().shown());
  EXPECT_FALSE(loadSettings(state_.model.settingsPath, nullptr).skipIntro);
  EXPECT_EQ(readLauncherIniValue(state_.model.launcherIniPath, "room"), "pyk/boilarea");
  EXPECT_EQ(readLauncherIniValue(state_.model.launcherIniPath, "gold"), "250");
  EXPECT_TRUE(boxes_.empty());
}

// A background run never read halvex.ini: its pages show the defaults, and
// Save must not write those over the player's file.
TEST_F(LauncherWindow, BackgroundRunShowsDefaultsAndLeavesTheSettingsFile) {
  const std::string ini = kit::offDefaultSettingsIni();
  temp_.write("launcher/halvex.ini", ini);
  temp_.write("launcher/launcher.ini", std::string("[launcher]\nroom=pyk/boilarea\n"));
  open({"-background"});
  EXPECT_EQ(window().frame().x, -32000);
  EXPECT_EQ(window().frame().y, -32000);
  EXPECT_TRUE(window().checked(control(kSkipIntroId)));
  EXPECT_EQ(window().selection(control(kWindowSizeId)), 0);
  EXPECT_EQ(window().text(control(kStartRoomId)), "pyk/boilarea");
  window().userType(control(kStartRoomId), "pyk/other");
  window().userPress(control(kSaveId));
  EXPECT_EQ(kit::readText(state_.model.settingsPath), ini);
  EXPECT_EQ(readLauncherIniValue(state_.model.launcherIniPath, "room"), "pyk/other");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LauncherWindow, SelectOpensTheClampedPage) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"-select", "9"}, 5}, {{"-select", "-1"}, 0}, {{"-select", "Sound"}, 0},
      {{"-select", "3"}, 3}, {{"-select"}, 0},
  };
  for (const auto& [options, page] : cases) {
    SCOPED_TRACE(options.back());
    state_ = launcherStateIn(folder_);
    open(options);
    EXPECT_EQ(window().selection(state_.view.tabControl), page);
    EXPECT_TRUE(window().visible(state_.view.pages[static_cast<std::size_t>(page)].front()));
  }
}

// -quit starts its timer at the first tick (400 ms) and closes after it;
// 0 and a negative value never close. A timer comes no earlier than its
// time, however late the tick: the window closes 900 ms after it opened at
// the earliest.
TEST_F(LauncherWindow, QuitClosesAfterTheFirstTickOnlyForPositiveSeconds) {
  for (const char* seconds : {"0", "-1"}) {
    state_ = launcherStateIn(folder_);
    open({"-quit", seconds});
    ASSERT_TRUE(pumpUntil([this] { return !window().timerRunning(kStartTimer); })) << seconds;
    EXPECT_FALSE(window().timerRunning(kQuitTimer)) << seconds;
    EXPECT_TRUE(window().shown()) << seconds;
  }
  state_ = launcherStateIn(folder_);
  const auto start = std::chrono::steady_clock::now();
  open({"-quit", "0.5"});
  EXPECT_FALSE(window().timerRunning(kQuitTimer));
  ASSERT_TRUE(pumpUntil([this] { return !window().timerRunning(kStartTimer); }));
  EXPECT_TRUE(window().timerRunning(kQuitTimer));
  ASSERT_TRUE(pumpUntil([this] { return !window().shown(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

// The picture is taken before Play runs: here Play finds no engine, and the
// picture is already there when it says so.
TEST_F(LauncherWindow, ShotIsTakenBeforePlay) {
  const std::string shot = folder_ + "/fenster.bmp";
  bool shotBeforeBox = false;
  onBox_ = [&] { shotBeforeBox = std::filesystem::exists(shot); };
  open({"-play", "-shot", shot});
  ASSERT_TRUE(pumpUntil([this] { return !boxes_.empty(); }));
  EXPECT_TRUE(shotBeforeBox);
  EXPECT_EQ(boxes_[0].text, "korvel was not found next to the launcher.");
  EXPECT_EQ(boxes_[0].icon, krv::platform::BoxIcon::Error);
  EXPECT_TRUE(window().shown());
}

TEST_F(LauncherWindow, PlayStartsTheEngineAndCloses) {
  kit::writeFakeEngine(folder_);
  open();
  window().userType(control(kStartRoomId), "boilarea");
  window().userPress(control(kPlayId));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "The start room must look like pyk/boilarea.");
  EXPECT_EQ(boxes_[0].icon, krv::platform::BoxIcon::Warning);
  EXPECT_TRUE(window().shown());

  window().userType(control(kStartRoomId), "pyk/boilarea");
  window().userPress(control(kSwitchControlBase + 2));  // -mute
  window().userPress(control(kPlayId));
  const auto run = kit::waitForFakeEngine(folder_);
  ASSERT_TRUE(run);
  // "Largest that fits" on the display's 1600 × 1200 screen: twice 640 × 480.
  EXPECT_EQ(run->arguments, (std::vector<std::string>{"-game", "pyk/boilarea", "-ini", state_.model.settingsPath,
                                                      "-scale", "2", "-mute"}));
  EXPECT_TRUE(pumpUntil([this] { return !window().shown(); }));
  EXPECT_EQ(readLauncherIniValue(state_.model.launcherIniPath, "mute"), "1");
}

}  // namespace
}  // namespace halvex::launcher

namespace halvex::launcher {
namespace {

// Every text of every page is shown whole: the switch labels were cut off
// ("Input script or @file (-input"); the edits beside them keep their
// right edges.
TEST_F(LauncherWindow, EveryLabelIsShownWhole) {
  open();
  for (int i = 0; i < window().controlCount(); ++i) {
    const krv::platform::ControlKind kind = window().controlKind(i);
    if (kind == krv::platform::ControlKind::Static || kind == krv::platform::ControlKind::CheckBox ||
        kind == krv::platform::ControlKind::Button || kind == krv::platform::ControlKind::DefaultButton) {
      EXPECT_LE(window().labelWidth(i), window().rect(i).width) << window().text(i);
    }
  }
  for (const int id : {kSwitchControlBase + 5, kSwitchControlBase + 28, static_cast<int>(kMoreSwitchesId)}) {
    const DialogRect edit = onPage(id);
    EXPECT_EQ(edit.x + edit.width, 502) << id;
  }
}

// The sliders show their value: the number at the right end follows the
// position.
TEST_F(LauncherWindow, SlidersShowTheirValue) {
  open({"-select", "3"});
  const auto valueArea = [this] {
    const krv::platform::DialogPicture shot = window().picture();
    const DialogRect slider = window().rect(control(kMusicVolumeId));
    std::vector<std::uint8_t> area;
    for (int y = slider.y; y < slider.y + slider.height; ++y) {
      for (int x = slider.x + slider.width - 24; x < slider.x + slider.width; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * shot.width + x) * 3;
        area.insert(area.end(), shot.rgb.begin() + static_cast<long>(at), shot.rgb.begin() + static_cast<long>(at) + 3);
      }
    }
    return area;
  };
  window().setPosition(control(kMusicVolumeId), 40);
  const std::vector<std::uint8_t> forty = valueArea();
  window().setPosition(control(kMusicVolumeId), 60);
  const std::vector<std::uint8_t> sixty = valueArea();
  EXPECT_NE(forty, sixty);
  // Dark text on the light face.
  EXPECT_TRUE(std::any_of(sixty.begin(), sixty.end(), [](std::uint8_t c) { return c < 80; }));
}

// Paths are bytes here: in a folder whose name holds a backslash (a home
// folder such as "/home/a\\b") the launcher read no launcher.ini, and Save
// and Play said "Could not write ...".
TEST_F(LauncherWindow, FolderWithABackslashIsAFolderLikeAnyOther) {
  const std::string folder = temp_.makeFolder("a\\b") + "/korvel";
  std::filesystem::create_directory(folder);
  const std::string game = kit::writeMinimalGameFolder(temp_.file("a\\b/spiel")).folder;
  temp_.write("a\\b/korvel/launcher.ini", "[launcher]\ngame=" + game + "\nroom=pyk/boilarea\n");
  temp_.write("a\\b/korvel/halvex.ini", kit::offDefaultSettingsIni());
  kit::writeFakeEngine(folder);
  state_ = launcherStateIn(folder);
  open();
  EXPECT_EQ(window().text(control(kGameFolderId)), game);
  EXPECT_EQ(window().selection(control(kWindowSizeId)), 4);
  window().userPress(control(kSaveId));
  window().userPress(control(kPlayId));
  const auto run = kit::waitForFakeEngine(folder);
  ASSERT_TRUE(run);
  for (const std::vector<std::string>& pair :
       {std::vector<std::string>{"-data", game}, std::vector<std::string>{"-game", "pyk/boilarea"}}) {
    EXPECT_NE(std::search(run->arguments.begin(), run->arguments.end(), pair.begin(), pair.end()),
              run->arguments.end())
        << ::testing::PrintToString(run->arguments);
  }
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  EXPECT_NE(kit::readText(folder + "/halvex.ini").find("fenster_faktor=4\r\n"), std::string::npos);
  EXPECT_EQ(readLauncherIniValue(folder + "/launcher.ini", "new_game"), "0");
  EXPECT_FALSE(std::filesystem::exists(temp_.path() + "/a/b"));
}

}  // namespace
}  // namespace halvex::launcher
