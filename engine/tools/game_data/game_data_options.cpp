/*
 * Walks the arguments from index 1 and rejects any name outside the option list before looking at
 * it further. It then sets the matching field, taking a value only for options that have one.
 * After the loop it fills in the program's folder and bounds the animation slot length;
 * gameDataOptionNames exposes the same list.
 */
#include "engine/tools/game_data/game_data_options.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "common/files.h"
#include "engine/core/number_text.h"
#include "engine/core/option_value.h"

namespace halvex {

namespace {

constexpr double kShortestAnimation = 0.1;

constexpr auto kGameDataOptions = std::to_array<std::string_view>({
    "-data",  "-gamedata", "-gamedata-anim-s", "-gamedata-page",  "-scale",
    "-quit",  "-shot",     "-shot-at",         "-gamedata-sheet", "-background"});

}  // namespace

std::span<const std::string_view> gameDataOptionNames() { return kGameDataOptions; }

GameDataOptions::GameDataOptions(const krv::platform::ArgList& args) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    requireListedOption(kGameDataOptions, option, "unbekannte Option ");
    // value() runs only inside a branch that needs it, so flags such as -gamedata-sheet take no
    // following argument.
    auto value = [&]() -> const std::string& { return nextOptionValue(args, i, option); };

    if (option == "-data") {
      dataFolder = value();
    } else if (option == "-gamedata") {
      // "-gamedata -scale 2" keeps the view "all" and leaves -scale to the next turn of the loop.
      if (i + 1 < args.size() && !args[i + 1].starts_with('-')) view = args[++i];
    } else if (option == "-gamedata-anim-s") {
      animSeconds = leadingNumber(value());
    } else if (option == "-gamedata-page") {
      page = readIntOption(args, i, option);
      // Zero and negative pages both become page 0.
      if (page < 1) page = 0;
    } else if (option == "-scale") {
      scale = readIntOption(args, i, option);
      if (scale < 2) scale = 1;
    } else if (option == "-quit") {
      quitSeconds = leadingNumber(value());
    } else if (option == "-shot") {
      shotFile = value();
    } else if (option == "-shot-at") {
      shotAtSeconds = leadingNumber(value());
    } else if (option == "-gamedata-sheet") {
      sheet = true;
    } else if (option == "-background") {
      // Already acted on by the dispatcher.
    } else {
      throw std::runtime_error("unbekannte Option " + option);
    }
  }
  // An empty -data value also falls back to the program's folder.
  if (dataFolder.empty()) dataFolder = exeDirectory();
  // Not a number counts as too short as well; an endless slot becomes the
  // largest finite one, so that times computed from it stay numbers.
  if (!(animSeconds >= kShortestAnimation)) animSeconds = kShortestAnimation;
  animSeconds = std::min(animSeconds, std::numeric_limits<double>::max());
}

}  // namespace halvex
