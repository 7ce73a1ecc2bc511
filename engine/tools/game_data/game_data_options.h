#pragma once
// The game-data dump's command line.

#include <span>
#include <string>
#include <string_view>

#include "platform/process.h"

namespace halvex {

struct GameDataOptions {
  std::string dataFolder;     // -data; the program's folder when empty
  std::string view = "all";   // the word after -gamedata
  double animSeconds = 2.0;   // -gamedata-anim-s, at least 0.1, finite
  bool sheet = false;         // -gamedata-sheet
  int page = 0;               // -gamedata-page, 0 below 1
  int scale = 1;              // -scale, 1 below 2
  double quitSeconds = 0.0;   // -quit; 0 never
  std::string shotFile;       // -shot; empty for none
  double shotAtSeconds = 1.0; // -shot-at

  // Reads the arguments from index 1 on; numbers as the C library reads
  // them (text that is no number reads as 0). "-gamedata" takes the next
  // argument as the view unless it begins with '-'. Throws
  // std::runtime_error "Wert fehlt nach <option>" and "unbekannte Option
  // <argument>".
  explicit GameDataOptions(const krv::platform::ArgList& args = krv::platform::processArguments());
};

// Every option GameDataOptions accepts.
std::span<const std::string_view> gameDataOptionNames();

}  // namespace halvex
