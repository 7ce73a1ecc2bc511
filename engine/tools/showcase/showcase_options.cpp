/*
 * Parses the showcase's command line. The constructor walks the arguments once, rejects any
 * argument not in the option list, reads the value that follows an option where one is needed, and
 * fills the matching fields. The window option has its own parser, which reads four
 * comma-separated integers and turns width and height into right and bottom edges.
 */
#include "engine/tools/showcase/showcase_options.h"

#include <array>
#include <climits>
#include <stdexcept>

#include "common/files.h"
#include "engine/core/number_text.h"
#include "engine/core/option_value.h"

namespace halvex {

namespace {

constexpr auto kShowcaseOptions = std::to_array<std::string_view>({
    "-showcase", "-background", "-showcase-window", "-showcase-speed", "-shot-tick", "-quit-tick",
    "-quit",     "-data",       "-shot",            "-showcase-sound", "-showcase-hold", "-mute"});

// The sum is taken in long long, so a large start plus size is cut at INT_MAX instead of
// overflowing. For example, start 2147483000 with size 1000 gives INT_MAX. Only the upper limit
// needs cutting, because callers pass a size of at least 1.
int edge(int start, int size) {
  const long long sum = static_cast<long long>(start) + size;
  return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

}  // namespace

std::span<const std::string_view> showcaseOptionNames() { return kShowcaseOptions; }

std::optional<krv::platform::ScreenRect> readShowcaseWindow(const std::string& value) {
  int numbers[4] = {};
  const char* at = value.c_str();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      // Each number after the first must follow a comma directly. For example, "10,20,640,480"
      // becomes the rectangle (10, 20, 650, 500).
      if (*at != ',') return std::nullopt;
      ++at;
    }
    const char* end = nullptr;
    numbers[i] = leadingInt(at, &end);
    // An end pointer that has not moved means no number was read at this position, so empty or
    // non-numeric parts make the whole value fail.
    if (end == at) return std::nullopt;
    at = end;
  }
  const auto [x, y, w, h] = numbers;
  if (w < 1 || h < 1) return std::nullopt;
  return krv::platform::ScreenRect{x, y, edge(x, w), edge(y, h)};
}

ShowcaseOptions::ShowcaseOptions(const krv::platform::ArgList& args) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    requireListedOption(kShowcaseOptions, option, "unbekannte Option für das Schaufenster: ");
    auto value = [&]() -> const std::string& { return nextOptionValue(args, i, option); };
    if (option == "-showcase" || option == "-background") {
      // The dispatcher has acted on them.
    } else if (option == "-showcase-window") {
      const std::string& text = value();
      const auto rect = readShowcaseWindow(text);
      if (!rect) throw std::runtime_error("-showcase-window braucht x,y,breite,höhe: " + text);
      windowRect = *rect;
      windowGiven = true;
    } else if (option == "-showcase-speed") {
      const std::int32_t n = readIntOption(args, i, option);
      // Zero, negative values and 1 all become 1.
      speed = n < 2 ? 1 : n;
    } else if (option == "-shot-tick") {
      shotTick = leadingInt64(value());
    } else if (option == "-quit-tick") {
      quitTick = leadingInt64(value());
    } else if (option == "-quit") {
      quitSeconds = leadingNumber(value());
    } else if (option == "-data") {
      dataDir = value();
    } else if (option == "-shot") {
      shotFile = value();
    } else if (option == "-showcase-sound") {
      sound = true;
    } else if (option == "-showcase-hold") {
      hold = true;
    } else if (option == "-mute") {
      mute = true;
    } else {
      throw std::runtime_error("unbekannte Option für das Schaufenster: " + option);
    }
  }
  // The program's folder is filled in only after the loop, so an explicit -data "" also ends up
  // here.
  if (dataDir.empty()) dataDir = exeDirectory();
}

}  // namespace halvex
