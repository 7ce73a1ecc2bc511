/*
 * Defines the table of engine switches the launcher offers, one row per option. The fixed order is
 * followed by the pages, launcher.ini and the engine's command line. Each row gives the option,
 * its ini key, kind, page, label, whether the edit is wide and whether the switch is transient.
 * The short aliases only keep the rows compact.
 */
#include "launcher/model/launcher_switches.h"

namespace halvex::launcher {

namespace {
constexpr SwitchKind F = SwitchKind::Flag;
constexpr SwitchKind V = SwitchKind::Value;
constexpr SwitchKind L = SwitchKind::List;
constexpr SwitchPage Dev = SwitchPage::Developer;
constexpr SwitchPage Start = SwitchPage::StartState;
}  // namespace

// The array size is kLauncherSwitchCount, so adding a row needs that count raised. A row's
// position i also fixes its control identifier, kSwitchControlBase + i, so reordering rows moves
// identifiers. Transient rows are the run-control options such as -shot, -quit and -headless;
// settings such as -mute and -scale, and every start-state option, are kept in launcher.ini.
const std::array<LauncherSwitch, kLauncherSwitchCount> launcherSwitches = {{
    {"-combat-bot", "combat_bot", F, Dev, "Combat autopilot for Vemur", false, true},
    {"-autopilot", "autopilot", F, Dev, "Click through dialogues", false, true},
    {"-mute", "mute", F, Dev, "No sound", false, false},
    {"-background", "background", F, Dev, "Hidden run", false, true},
    {"-headless", "headless", F, Dev, "No drawing, no waiting", false, true},
    {"-input", "input", V, Dev, "Input script or @file", true, true},
    {"-shot", "shot", V, Dev, "Screenshot .bmp", true, true},
    {"-shot-at", "shot_at", V, Dev, "at second", false, true},
    {"-quit", "quit", V, Dev, "Quit after s", false, true},
    {"-shot-tick", "shot_tick", V, Dev, "Shot at tick", false, true},
    {"-quit-tick", "quit_tick", V, Dev, "Quit at tick", false, true},
    {"-speed", "speed", V, Dev, "Speed factor", false, true},
    {"-scale", "scale", V, Dev, "Window factor", false, false},
    {"-controls", "controls", V, Dev, "classic/modern", false, false},
    {"-snapshot-tick", "snapshot_tick", V, Dev, "at tick", false, true},
    {"-load", "load", V, Dev, "Load snapshot", true, true},
    {"-snapshot", "snapshot", V, Dev, "Write snapshot", true, true},
    {"-snapshot-dir", "snapshot_dir", V, Dev, "Per room", true, true},
    {"-saves", "saves", V, Dev, "Savegame folder", true, false},
    {"-ini", "ini", V, Dev, "Settings file", true, false},
    {"-showcase", "showcase", F, Dev, "Watch the playthrough", false, true},
    {"-showcase-sound", "showcase_sound", F, Dev, "with sound", false, true},
    {"-showcase-hold", "showcase_hold", F, Dev, "keep open", false, true},
    {"-showcase-window", "showcase_window", V, Dev, "Tile", false, true},
    {"-showcase-speed", "showcase_speed", V, Dev, "Speed", false, true},
    {"-arrive", "arrive", V, Start, "Arrive by exit", false, false},
    {"-state", "state", V, Start, "Room state", false, false},
    {"-hero", "hero", L, Start, "Companions", true, false},
    {"-enemy", "enemy", L, Start, "Enemies name:x,z", true, false},
    {"-item", "item", L, Start, "Give items", false, false},
    {"-equip", "equip", L, Start, "Equip items", false, false},
    {"-gold", "gold", V, Start, "Gold", false, false},
    {"-drop", "drop", L, Start, "Drop items", false, false},
    {"-orbs", "orbs", V, Start, "Orbs: all or 0,1", false, false},
    {"-orb-level", "orb_level", V, Start, "Orb level", false, false},
    {"-magic-modern", "magic_modern", F, Start, "Modern magic keys", false, false},
}};

}  // namespace halvex::launcher
