/*
 * Turns the UI demo's command line into a UiDemoOptions record. Each argument from index 1 on is
 * first checked against the list of accepted names and then matched branch by branch. Options that
 * take a value read it from the argument after them. A repeated option overwrites the earlier one,
 * so the last mode option wins. Defaults that depend on the whole line are filled in after the
 * loop.
 */
#include "engine/tools/ui_demo/ui_demo_options.h"

#include <array>
#include <stdexcept>

#include "common/files.h"
#include "engine/core/number_text.h"
#include "engine/core/option_value.h"

namespace halvex {

namespace {

// The names requireListedOption accepts. "-background" is listed so that it passes the check,
// although the loop below does nothing with it.
constexpr auto kUiDemoOptions = std::to_array<std::string_view>({
    "-data",    "-menu",  "-ui-demo", "-map", "-dialog",   "-font",  "-menu-page",  "-ui-page",
    "-ui-steps", "-scale", "-quit",    "-shot", "-shot-at", "-mouse", "-background"});

// The mode a mode option sets, or nullptr for another argument.
const char* modeOf(const std::string& option) {
  // "-dialog" and "-font" also take a value, but the caller reads it, not this function.
  if (option == "-menu") return "menu";
  if (option == "-ui-demo") return "demo";
  if (option == "-map") return "map";
  if (option == "-dialog") return "dialog";
  if (option == "-font") return "font";
  return nullptr;
}

}  // namespace

// A span over the namespace-scope constexpr array, so it stays valid for the whole program.
std::span<const std::string_view> uiDemoOptionNames() { return kUiDemoOptions; }

UiDemoOptions parseUiDemoOptions(const krv::platform::ArgList& args) {
  UiDemoOptions options;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    // Rejects any name missing from kUiDemoOptions before any branch runs, using the same message
    // prefix as the final else.
    requireListedOption(kUiDemoOptions, option, "unbekannte Option ");
    // Called only inside the branches that need a value, so options without a value never consume
    // the next argument.
    auto value = [&]() -> const std::string& { return nextOptionValue(args, i, option); };

    if (option == "-data") {
      options.dataFolder = value();
    } else if (const char* mode = modeOf(option)) {
      options.mode = mode;
      // The other mode options take no value and leave argument as it was.
      if (option == "-dialog" || option == "-font") options.argument = value();
    } else if (option == "-menu-page" || option == "-ui-page") {
      options.view = value();
    } else if (option == "-ui-steps") {
      options.steps = readIntOption(args, i, option);
    } else if (option == "-scale") {
      options.scale = readIntOption(args, i, option);
    } else if (option == "-quit") {
      // Read the C-library way, as the header describes: "2.5s" gives 2.5 and "abc" gives 0, which
      // means never quit.
      options.quitSeconds = leadingNumber(value());
    } else if (option == "-shot") {
      options.shotFile = value();
    } else if (option == "-shot-at") {
      options.shotAtSeconds = leadingNumber(value());
    } else if (option == "-mouse") {
      // A value such as "100" fills only mouseX, and mouseY keeps -1.
      readIntPair(value(), options.mouseX, options.mouseY);
    } else if (option == "-background") {
      // Already acted on by the dispatcher.
    } else {
      throw std::runtime_error("unbekannte Option " + option);
    }
  }
  // Both defaults are applied after the loop, so argument order does not matter. For example,
  // "-scale 0" or "-scale -3" ends as 1.
  if (options.dataFolder.empty()) options.dataFolder = exeDirectory();
  if (options.scale < 1) options.scale = 1;
  return options;
}

}  // namespace halvex
