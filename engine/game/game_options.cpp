/*
 * Turns the program's arguments into one GameOptions record. parseGameOptions walks the arguments
 * from index 1 and first checks each one against the full option list. It then offers the argument
 * to readRunOption and, if that declines, to readStartOption. Both readers share the index and
 * move it past any value they take. After the loop it rejects a tick option given without its
 * file, then fills an empty data folder, saves folder and settings path with their defaults.
 */
#include "engine/game/game_options.h"

#include <array>
#include <stdexcept>

#include "common/files.h"
#include "common/settings_file.h"
#include "engine/core/number_text.h"
#include "engine/core/option_value.h"
#include "engine/game/item_start_options.h"
#include "engine/game/saves_folder.h"
#include "engine/game/text_fields.h"

namespace halvex::game {

namespace {

// The number of elements that "-orbs all" expands to, as the indexes 0 through 7.
constexpr std::int32_t kOrbElements = 8;

// requireListedOption checks each argument against this list before either reader sees it, and
// gameOptionNames hands it out. A name listed here that neither reader takes still ends in the
// unknown-option error.
constexpr auto kGameOptions = std::to_array<std::string_view>({
    // How the run goes.
    "-shell", "-background", "-game", "-data", "-skipintro", "-no-intro", "-playintro", "-saves", "-ini", "-mute",
    "-scale", "-input", "-quit", "-shot", "-shot-at", "-load", "-snapshot", "-snapshot-tick", "-snapshot-dir",
    "-speed", "-headless", "-shot-tick", "-quit-tick", "-combat-bot", "-autopilot", "-controls", "-magic-modern",
    // How the game begins.
    "-arrive", "-state", "-hero", "-enemy", "-item", "-equip", "-gold", "-drop", "-orbs", "-orb-level"});

// Appends to what earlier -orbs options gave and keeps duplicates. Each comma-separated piece is
// read as a leading integer, so "2,x,5" appends 2, 0 and 5.
void appendOrbs(const std::string& value, std::vector<std::int32_t>& orbs) {
  if (value == "all") {
    for (std::int32_t element = 0; element < kOrbElements; ++element) orbs.push_back(element);
    return;
  }
  for (const std::string& piece : splitFields(value, ',')) orbs.push_back(leadingInt(piece.c_str()));
}

// Takes the argument at index (and its value) when it is an option of the
// game's start; false for any other argument.
bool readStartOption(const krv::platform::ArgList& args, std::size_t& i, GameStartOptions& start) {
  const std::string& option = args[i];
  // nextOptionValue takes the following argument as this option's value and advances i past it, so
  // each branch calls value() once at most.
  auto value = [&]() -> const std::string& { return nextOptionValue(args, i, option); };
  if (option == "-arrive") {
    start.arrive = readIntOption(args, i, option);
  } else if (option == "-state") {
    start.roomState = readIntOption(args, i, option);
  } else if (option == "-hero") {
    start.heroes.push_back(value());
  } else if (option == "-enemy") {
    start.enemies.push_back(value());
  } else if (isItemOption(option)) {
    // The name and its value go in as a pair, so the list alternates name and value in
    // command-line order.
    start.itemOptions.push_back(option);
    start.itemOptions.push_back(value());
  } else if (option == "-orbs") {
    appendOrbs(value(), start.orbs);
  } else if (option == "-orb-level") {
    start.orbLevel = readIntOption(args, i, option);
  } else {
    return false;
  }
  return true;
}

// Takes the argument at index (and its value) when it is a switch or a
// value of the run; false for any other argument.
bool readRunOption(const krv::platform::ArgList& args, std::size_t& i, GameOptions& o) {
  const std::string& option = args[i];
  auto value = [&]() -> const std::string& { return nextOptionValue(args, i, option); };
  auto tick = [&] { return leadingInt64(value()); };
  if (option == "-shell" || option == "-background") {
    // They only choose the mode; the dispatcher has acted on them.
  } else if (option == "-game") {
    o.direct = true;
    // The room is optional and is taken only when a next argument exists and does not begin with
    // '-'. So "-game -mute" leaves the room empty, and -mute is read as its own option.
    if (i + 1 < args.size() && !args[i + 1].starts_with('-')) o.start.room = args[++i];
  } else if (option == "-data") {
    o.dataDir = value();
  } else if (option == "-skipintro" || option == "-no-intro") {
    o.skipIntro = true;
  } else if (option == "-playintro") {
    o.playIntro = true;
  } else if (option == "-saves") {
    o.savesDir = value();
  } else if (option == "-ini") {
    o.iniPath = value();
    o.iniGiven = true;
  } else if (option == "-mute") {
    o.mute = true;
  } else if (option == "-scale") {
    o.scale = readIntOption(args, i, option);
  } else if (option == "-input") {
    o.input = value();
  } else if (option == "-quit") {
    o.quitSeconds = leadingNumber(value());
  } else if (option == "-shot") {
    o.shotPath = value();
  } else if (option == "-shot-at") {
    o.shotAt = leadingNumber(value());
  } else if (option == "-load") {
    // Like -game, -load sets direct, so the run goes straight into the game.
    o.direct = true;
    o.start.loadFile = value();
  } else if (option == "-snapshot") {
    o.snapshotPath = value();
  } else if (option == "-snapshot-tick") {
    o.snapshotTick = tick();
  } else if (option == "-snapshot-dir") {
    o.snapshotDir = value();
  } else if (option == "-speed") {
    const std::int32_t speed = readIntOption(args, i, option);
    // Any value below 2 becomes 1, including 0 and negative ones: "-speed 0" gives 1, and "-speed
    // 4" stays 4.
    o.speed = speed < 2 ? 1 : speed;
  } else if (option == "-headless") {
    o.headless = true;
  } else if (option == "-shot-tick") {
    o.shotTick = tick();
  } else if (option == "-quit-tick") {
    o.quitTick = tick();
  } else if (option == "-combat-bot") {
    o.combatBot = true;
  } else if (option == "-autopilot") {
    o.autopilot = true;
  } else if (option == "-controls") {
    o.controls = value();
  } else if (option == "-magic-modern") {
    o.magicModern = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::span<const std::string_view> gameOptionNames() { return kGameOptions; }

GameOptions parseGameOptions(const krv::platform::ArgList& args) {
  GameOptions o;
  // A reader that takes a value has already moved i onto it, so the loop's ++i steps past that
  // value to the next option.
  for (std::size_t i = 1; i < args.size(); ++i) {
    // This check runs before the readers, so an unknown name throws before any value is consumed.
    requireListedOption(kGameOptions, args[i], "unbekannte Option für das Spiel: ");
    if (!readRunOption(args, i, o) && !readStartOption(args, i, o.start)) {
      throw std::runtime_error("unbekannte Option für das Spiel: " + args[i]);
    }
  }
  // These checks run after every argument is read, so order does not matter: "-snapshot-tick 50
  // -snapshot a.sav" is accepted.
  if (o.snapshotTick >= 0 && o.snapshotPath.empty()) {
    throw std::runtime_error("-snapshot-tick braucht -snapshot datei.sav");
  }
  if (o.shotTick >= 0 && o.shotPath.empty()) throw std::runtime_error("-shot-tick braucht -shot datei.bmp");
  // The default applies whenever the value is empty, so an explicit empty value such as -data ""
  // also gets the program's folder.
  if (o.dataDir.empty()) o.dataDir = exeDirectory();
  if (o.savesDir.empty()) o.savesDir = defaultSavesDir();
  if (o.iniPath.empty()) o.iniPath = defaultSettingsPath();
  return o;
}

}  // namespace halvex::game
