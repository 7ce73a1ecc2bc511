// scripts/run.sh in a tree of its own, with cmake and the two programs it
// builds replaced by stubs: the demo game is written when missing or older
// than its writer, whatever the arguments, and korvel gets the arguments
// (the demo as a new game without any).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kit/messages.h"
#include "tests/kit/program_run.h"
#include "tests/kit/temp_folder.h"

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

TEST(RunScript, WritesTheDemoWhenMissingOrStaleWithOrWithoutArguments) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    OldDemo demo;
    bool rewritten;
    const char* korvelArgs;
  };
  const Case cases[] = {
      {"fresh tree, no arguments", {}, OldDemo::None, true, "-data build/run/demo-game -game"},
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
    tree.write("scripts/run.sh", kit::readText(std::string(KORVEL_SOURCE_DIR) + "/scripts/run.sh"));
    tree.write("scripts/deps.sh", "#!/bin/sh\nexit 0\n");
    makeExecutable(tree.file("scripts/deps.sh"));
    tree.write("stubs/cmake", kCmakeStub);
    makeExecutable(tree.file("stubs/cmake"));
    if (c.demo != OldDemo::None) {
      tree.write("build/run/demo-game/alt", "");
      const auto shift = c.demo == OldDemo::Older ? -std::chrono::hours(24) : std::chrono::hours(24);
      fs::last_write_time(tree.file("build/run/demo-game"), fs::file_time_type::clock::now() + shift);
    }

    std::vector<std::string> args = {tree.file("scripts/run.sh")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const kit::ProgramResult result = kit::runProgram(
        "/bin/bash", args, tree.path(), 60.0, {"PATH=" + tree.file("stubs") + ":" + std::getenv("PATH")});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(fs::exists(tree.file("build/run/demo-game/halvex.exe")), c.rewritten) << "the demo written";
    EXPECT_EQ(fs::exists(tree.file("build/run/demo-game/alt")), !c.rewritten) << "the old demo kept";
    EXPECT_TRUE(fs::is_directory(tree.file("build/run/demo-game")));
    EXPECT_FALSE(fs::exists(tree.file("build/run/demo-game.tmp")));
    EXPECT_EQ(kit::readText(tree.file("korvel-args")), std::string(c.korvelArgs) + "\n");
  }
}

}  // namespace
