#pragma once
// The game mode's command line: one record that the game mode keeps for the
// whole run, with the part that says how a game begins.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace halvex::game {

// How GameSession::start begins a game.
struct GameStartOptions {
  std::string loadFile;                  // -load
  std::string room;                      // the argument after -game, "area/room"
  std::int32_t arrive = -1;              // -arrive: door of arrival
  std::int32_t roomState = 0;            // -state
  std::vector<std::string> heroes;       // each -hero, in order
  std::vector<std::string> enemies;      // each -enemy, in order
  std::vector<std::string> itemOptions;  // -item, -equip, -gold, -drop: the option, then its value
  std::vector<std::int32_t> orbs;        // -orbs
  std::int32_t orbLevel = 1;             // -orb-level

  bool operator==(const GameStartOptions&) const = default;
};

struct GameOptions {
  std::string dataDir;  // the game folder; the program's folder when not given
  bool direct = false;  // -game or -load: straight into the game, no menus
  GameStartOptions start;
  bool skipIntro = false;
  bool playIntro = false;
  std::string savesDir;  // defaultSavesDir() when not given
  std::string iniPath;   // defaultSettingsPath() when not given
  bool iniGiven = false;
  bool mute = false;
  std::int32_t scale = 0;  // not clamped here
  std::string input;       // an input sequence, or "@" and its file
  double quitSeconds = 0.0;
  std::string shotPath;
  double shotAt = 1.0;
  std::int32_t speed = 1;  // at least 1
  bool headless = false;
  std::int64_t shotTick = -1;
  std::int64_t quitTick = -1;
  std::string snapshotPath;
  std::int64_t snapshotTick = -1;
  std::string snapshotDir;
  bool autopilot = false;
  bool combatBot = false;
  bool magicModern = false;
  std::string controls;  // "modern" or "classic"; empty for the settings' choice

  bool operator==(const GameOptions&) const = default;
};

// Reads the arguments from index 1 on (index 0 is the program). Options
// match whole and case-sensitively; a later value replaces an earlier one
// except for the list options, which append. Numbers are read as atoi and
// atof read them (64-bit ticks clamped to their limits): no number gives 0.
// Throws std::runtime_error "Wert fehlt nach <option>", "unbekannte Option
// für das Spiel: <argument>", "-snapshot-tick braucht -snapshot datei.sav"
// and "-shot-tick braucht -shot datei.bmp".
GameOptions parseGameOptions(const krv::platform::ArgList& args = krv::platform::processArguments());

// Every option parseGameOptions accepts.
std::span<const std::string_view> gameOptionNames();

}  // namespace halvex::game
