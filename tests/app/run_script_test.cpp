// scripts/run.sh in a tree of its own, with cmake and the two programs it
// builds replaced by stubs: the demo game is written when missing or older
// than its writer, whatever the arguments, and korvel gets the arguments
// (the demo from its title menu without any). The game started with the
// arguments the script gives korvel by default, in a window on SDL's
// offscreen driver: the window's own Escape closes the world map, then
// opens the game menu.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game/game_mode_run.h"
#include "engine/game/game_session.h"
#include "engine/world/world.h"
#include "platform/sdl_window.h"
#include "tests/game/scripted_clock.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/messages.h"
#include "tests/kit/program_run.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"

namespace {

namespace fs = std::filesystem;

// Configuring does nothing; building makes a stub of each target named:
// korvel notes its arguments, the demo writer makes a game folder.
constexpr const char* kCmakeStub = R"(#!/bin/sh
[ "$1" = --build ] || exit 0
mkdir -p build/run/bin
shift 3
for target in "$@"; do
  case "$target" in
    korvel) printf '#!/bin/sh\necho "$*" > korvel-args\n' > build/run/bin/korvel ;;
    korvel_demo_game) printf '#!/bin/sh\nmkdir -p "$1" && touch "$1/halvex.exe"\n' > build/run/bin/korvel_demo_game ;;
  esac
  chmod +x "build/run/bin/$target"
done
)";

void makeExecutable(const std::string& path) {
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
}

// A demo written before the run, its folder dated this far from now.
enum class OldDemo { None, Older, Newer };

// A tree with scripts/run.sh, its dependencies script and the cmake stub;
// with an old demo (a stand-in unless the test wrote one), dated that far
// from now.
void makeTree(kit::TempFolder& tree, OldDemo demo) {
  tree.write("scripts/run.sh", kit::readText(std::string(KORVEL_SOURCE_DIR) + "/scripts/run.sh"));
  tree.write("scripts/deps.sh", "#!/bin/sh\nexit 0\n");
  makeExecutable(tree.file("scripts/deps.sh"));
  tree.write("stubs/cmake", kCmakeStub);
  makeExecutable(tree.file("stubs/cmake"));
  if (demo != OldDemo::None) {
    if (!fs::exists(tree.file("build/run/demo-game"))) tree.write("build/run/demo-game/alt", "");
    const auto shift = demo == OldDemo::Older ? -std::chrono::hours(24) : std::chrono::hours(24);
    fs::last_write_time(tree.file("build/run/demo-game"), fs::file_time_type::clock::now() + shift);
  }
}

kit::ProgramResult runScript(const kit::TempFolder& tree, const std::vector<std::string>& scriptArgs) {
  std::vector<std::string> args = {tree.file("scripts/run.sh")};
  args.insert(args.end(), scriptArgs.begin(), scriptArgs.end());
  return kit::runProgram("/bin/bash", args, tree.path(), 60.0,
                         {"PATH=" + tree.file("stubs") + ":" + std::getenv("PATH")});
}

TEST(RunScript, WritesTheDemoWhenMissingOrStaleWithOrWithoutArguments) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    OldDemo demo;
    bool rewritten;
    const char* korvelArgs;
  };
  const Case cases[] = {
      {"fresh tree, no arguments", {}, OldDemo::None, true, "-data build/run/demo-game -skipintro"},
      {"fresh tree, the hall", {"-data", "build/run/demo-game", "-room", "demo/halle"}, OldDemo::None, true,
       "-data build/run/demo-game -room demo/halle"},
      {"demo older than its writer", {"-data", "build/run/demo-game", "-game"}, OldDemo::Older, true,
       "-data build/run/demo-game -game"},
      {"demo up to date", {"-data", "build/run/demo-game", "-game"}, OldDemo::Newer, false,
       "-data build/run/demo-game -game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::TempFolder tree;
    makeTree(tree, c.demo);
    const kit::ProgramResult result = runScript(tree, c.args);
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(fs::exists(tree.file("build/run/demo-game/halvex.exe")), c.rewritten) << "the demo written";
    EXPECT_EQ(fs::exists(tree.file("build/run/demo-game/alt")), !c.rewritten) << "the old demo kept";
    EXPECT_TRUE(fs::is_directory(tree.file("build/run/demo-game")));
    EXPECT_FALSE(fs::exists(tree.file("build/run/demo-game.tmp")));
    EXPECT_EQ(kit::readText(tree.file("korvel-args")), std::string(c.korvelArgs) + "\n");
  }
}

// The game on the arguments run.sh gives korvel without any of its own,
// in a window on SDL's offscreen driver, driven by SDL's own mouse and key
// events pushed into that window, one game tick a frame.
class DefaultDemoWindow {
 public:
  DefaultDemoWindow(const std::vector<std::string>& korvelArgs, const kit::TempFolder& tree) {
    env_.unset("DISPLAY").unset("WAYLAND_DISPLAY").unset("HALVEX_BACKGROUND").set("SDL_VIDEODRIVER", "offscreen");
    krv::platform::ArgList args = {"korvel"};
    args.insert(args.end(), korvelArgs.begin(), korvelArgs.end());
    halvex::game::GameOptions options = halvex::game::parseGameOptions(args);
    // The script's folders lie in its tree; the settings and saves beside
    // the test program would be shared by every run.
    options.dataDir = tree.file(options.dataDir);
    options.savesDir = tree.file("saves");
    options.iniPath = tree.file("halvex.ini");
    options.mute = true;
    options.scale = 1;  // window pixels are frame pixels
    auto backend = std::make_unique<krv::platform::SdlWindowBackend>();
    backend_ = backend.get();
    halvex::game::GameModeParts parts;
    parts.window = std::move(backend);
    clock_.seconds = [this] { return static_cast<double>(frames_) / 30.0; };
    mode_ = std::make_unique<halvex::game::GameMode>(options, clock_, std::move(parts));
  }

  halvex::game::GameMode& mode() { return *mode_; }

  // Runs frames until the condition holds or the run ends, at most limit.
  bool runUntil(const std::function<bool()>& condition, int limit = 3000) {
    for (int i = 0; i < limit && !condition(); ++i) {
      ++frames_;
      if (!mode_->runFrame()) return false;
    }
    return condition();
  }
  bool runFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frames_;
      if (!mode_->runFrame()) return false;
    }
    return true;
  }

  void key(SDL_Keycode symbol, SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = backend_->windowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = symbol;
    e.key.keysym.scancode = scancode;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // A key pressed in one frame and released in the next.
  bool press(SDL_Keycode symbol, SDL_Scancode scancode) {
    key(symbol, scancode, true);
    if (!runFrames(1)) return false;
    key(symbol, scancode, false);
    return runFrames(1);
  }
  bool click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = backend_->windowId();
    e.motion.x = x;
    e.motion.y = y;
    EXPECT_EQ(SDL_PushEvent(&e), 1);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event b{};
      b.type = type;
      b.button.windowID = backend_->windowId();
      b.button.button = SDL_BUTTON_LEFT;
      b.button.x = x;
      b.button.y = y;
      EXPECT_EQ(SDL_PushEvent(&b), 1);
      if (!runFrames(1)) return false;
    }
    return true;
  }

 private:
  kit::ScopedEnv env_;
  halvex::game::test::ScriptedClock clock_;
  long long frames_ = 0;
  krv::platform::SdlWindowBackend* backend_ = nullptr;
  std::unique_ptr<halvex::game::GameMode> mode_;
};

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> list;
  for (std::string word; in >> word;) list.push_back(word);
  return list;
}

TEST(RunScript, DefaultDemoGoesThroughTheTitleWhereEscapeClosesTheMapThenOpensTheGameMenu) {
  kit::TempFolder tree;
  kit::writeDemoGame(tree.file("build/run/demo-game"));
  makeTree(tree, OldDemo::Newer);
  const kit::ProgramResult script = runScript(tree, {});
  ASSERT_EQ(script.exitCode, 0) << script.standardError;
  const std::vector<std::string> korvelArgs = words(kit::readText(tree.file("korvel-args")));

  const halvex::game::test::CapturedLog log;
  DefaultDemoWindow window(korvelArgs, tree);
  halvex::game::GameMode& mode = window.mode();
  using halvex::game::kFlowFilm;
  ASSERT_EQ(mode.flow().state, kFlowFilm) << "the logo film first";
  ASSERT_TRUE(window.press(SDLK_SPACE, SDL_SCANCODE_SPACE));
  ASSERT_TRUE(window.runUntil([&] { return mode.flow().state == halvex::game::kFlowMainMenu; }));
  // START on the title.
  ASSERT_TRUE(window.click(320, 353));
  ASSERT_TRUE(window.runUntil([&] { return mode.flow().state == halvex::game::kFlowGame && mode.session(); }));
  ASSERT_TRUE(window.runFrames(10));

  // The map, as the villager's last line opens it.
  mode.session()->world().storyState.showMap();
  ASSERT_TRUE(window.runUntil([&] { return mode.session()->worldMapOpen(); }, 30));
  ASSERT_TRUE(window.press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)) << "Escape closed the window";
  ASSERT_TRUE(window.runFrames(2));
  EXPECT_FALSE(mode.session()->worldMapOpen());
  EXPECT_EQ(mode.flow().state, halvex::game::kFlowGame);

  // Nothing open: the game menu, where the game can be saved.
  ASSERT_TRUE(window.press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)) << "Escape closed the window";
  ASSERT_TRUE(window.runFrames(2));
  EXPECT_EQ(mode.flow().state, halvex::game::kFlowGameMenu);
  EXPECT_TRUE(mode.flow().saveAllowed);
  EXPECT_EQ(mode.finish(), 0);
}

}  // namespace
