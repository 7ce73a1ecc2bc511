/*
 * Pins the launcherSwitches table row by row. Each entry is turned into one line of text by
 * describe and compared with the line of kExpected at the same index. This fixes the order of the
 * switches, their INI keys, kind, page, wide-edit flag, transient flag and label all at once.
 */
#include "launcher/model/launcher_switches.h"

#include <gtest/gtest.h>

#include <sstream>

namespace halvex::launcher {
namespace {

// One row per switch, as the launcher's pages and launcher.ini know them:
// option, key, kind, page, wide edit, transient | label.
constexpr const char* kExpected[] = {
    "-combat-bot combat_bot flag developer no yes|Combat autopilot for Vemur",
    "-autopilot autopilot flag developer no yes|Click through dialogues",
    "-mute mute flag developer no no|No sound",
    "-background background flag developer no yes|Hidden run",
    "-headless headless flag developer no yes|No drawing, no waiting",
    "-input input value developer yes yes|Input script or @file",
    "-shot shot value developer yes yes|Screenshot .bmp",
    "-shot-at shot_at value developer no yes|at second",
    "-quit quit value developer no yes|Quit after s",
    "-shot-tick shot_tick value developer no yes|Shot at tick",
    "-quit-tick quit_tick value developer no yes|Quit at tick",
    "-speed speed value developer no yes|Speed factor",
    "-scale scale value developer no no|Window factor",
    "-controls controls value developer no no|classic/modern",
    "-snapshot-tick snapshot_tick value developer no yes|at tick",
    "-load load value developer yes yes|Load snapshot",
    "-snapshot snapshot value developer yes yes|Write snapshot",
    "-snapshot-dir snapshot_dir value developer yes yes|Per room",
    "-saves saves value developer yes no|Savegame folder",
    "-ini ini value developer yes no|Settings file",
    "-showcase showcase flag developer no yes|Watch the playthrough",
    "-showcase-sound showcase_sound flag developer no yes|with sound",
    "-showcase-hold showcase_hold flag developer no yes|keep open",
    "-showcase-window showcase_window value developer no yes|Tile",
    "-showcase-speed showcase_speed value developer no yes|Speed",
    "-arrive arrive value start no no|Arrive by exit",
    "-state state value start no no|Room state",
    "-hero hero list start yes no|Companions",
    "-enemy enemy list start yes no|Enemies name:x,z",
    "-item item list start no no|Give items",
    "-equip equip list start no no|Equip items",
    "-gold gold value start no no|Gold",
    "-drop drop list start no no|Drop items",
    "-orbs orbs value start no no|Orbs: all or 0,1",
    "-orb-level orb_level value start no no|Orb level",
    "-magic-modern magic_modern flag start no no|Modern magic keys",
};

std::string describe(const LauncherSwitch& entry) {
  // Indexed by the enum's value, so this order must match SwitchKind's order of Flag, Value, List.
  static const char* const kinds[] = {"flag", "value", "list"};
  std::ostringstream row;
  // Any page other than Developer prints as "start".
  row << entry.option << ' ' << entry.iniKey << ' ' << kinds[static_cast<int>(entry.kind)] << ' '
      << (entry.tab == SwitchPage::Developer ? "developer" : "start") << ' ' << (entry.wideEdit ? "yes" : "no")
      << ' ' << (entry.transient ? "yes" : "no") << '|' << entry.label;
  // Example: the -mute entry gives "-mute mute flag developer no no|No sound".
  return row.str();
}

TEST(LauncherSwitches, TableHoldsEveryOptionInItsPlace) {
  // Fails the build when kExpected and kLauncherSwitchCount differ in length, so adding or
  // removing a switch forces its row here.
  static_assert(std::size(kExpected) == kLauncherSwitchCount);
  for (std::size_t i = 0; i < launcherSwitches.size(); ++i) {
    // The index in the message points to the row that moved or changed.
    EXPECT_EQ(describe(launcherSwitches[i]), kExpected[i]) << "switch " << i;
  }
}

}  // namespace
}  // namespace halvex::launcher
