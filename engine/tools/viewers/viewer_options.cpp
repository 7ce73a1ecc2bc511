/*
 * Turns the viewer's command-line arguments into ViewerOptions. Each argument is first checked
 * against the one list of names, which viewerOptionNames also returns, and then matched in a chain
 * of branches. Options that take a value read it through nextOptionValue. After the loop, the data
 * folder and the scale get their fallbacks.
 */
#include "engine/tools/viewers/viewer_options.h"

#include <array>
#include <stdexcept>

#include "common/files.h"
#include "engine/core/number_text.h"
#include "engine/core/option_value.h"

namespace halvex {

namespace {

// Each argument is passed to requireListedOption with this list before the chain below sees it, so
// a new option needs an entry here as well as a branch.
constexpr auto kViewerOptions = std::to_array<std::string_view>({
    "-data",  "-room",      "-raw",         "-sprite", "-model",   "-anim",    "-model-yaw", "-scale",    "-quit",
    "-shot",  "-shot-at",   "-overlay",     "-sound",  "-music",   "-video",   "-video-dir", "-video-start",
    "-loop",  "-no-room",   "-actor",       "-nav",    "-nav-path", "-nav-exit", "-scroll",  "-script-trace",
    "-background"});

}  // namespace

std::span<const std::string_view> viewerOptionNames() { return kViewerOptions; }

ViewerOptions parseViewerOptions(const krv::platform::ArgList& args) {
  ViewerOptions options;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    requireListedOption(kViewerOptions, option, "unbekannte Option ");
    // The value is read only when a branch calls value(), so flags such as -loop or -overlay read
    // no further argument.
    auto value = [&]() -> const std::string& { return nextOptionValue(args, i, option); };

    if (option == "-data") options.dataFolder = value();
    else if (option == "-room") options.room = value();
    else if (option == "-raw") options.rawPicture = value();
    else if (option == "-sprite") options.spriteFile = value();
    else if (option == "-model") options.model = value();
    else if (option == "-anim") options.animation = value();
    else if (option == "-model-yaw") options.modelYaw = leadingNumber(value());
    else if (option == "-scale") options.scale = readIntOption(args, i, option);
    else if (option == "-quit") options.quitSeconds = leadingNumber(value());
    else if (option == "-shot") options.shotFile = value();
    else if (option == "-shot-at") options.shotAtSeconds = leadingNumber(value());
    else if (option == "-overlay") options.overlay = true;
    else if (option == "-sound") options.sound = value();
    else if (option == "-music") options.music = value();
    else if (option == "-video") options.video = value();
    else if (option == "-video-dir") options.videoFolder = value();
    else if (option == "-video-start") options.videoStart = leadingNumber(value());
    else if (option == "-loop") options.loop = true;
    else if (option == "-no-room") options.noRoom = true;
    else if (option == "-actor") options.actors.push_back(value());
    else if (option == "-nav") options.navMode = true;
    else if (option == "-nav-path") {
      NavViewOptions& nav = options.nav;
      // hasPath is true only when readIntPair reports both numbers read; a partial pair leaves it
      // false, whatever was written to pathX and pathY.
      nav.hasPath = readIntPair(value(), nav.pathX, nav.pathY) == 2;
    } else if (option == "-nav-exit") options.nav.startExit = readIntOption(args, i, option);
    else if (option == "-scroll") readIntPair(value(), options.scrollX, options.scrollY);
    else if (option == "-script-trace") options.scriptTrace = value();
    else if (option == "-background") {
      // Already acted on by the dispatcher.
    } else {
      // Reached only by a name that is in the list but has no branch.
      throw std::runtime_error("unbekannte Option " + option);
    }
  }
  if (options.dataFolder.empty()) options.dataFolder = exeDirectory();
  if (options.scale < 1) options.scale = 1;
  return options;
}

}  // namespace halvex
