#pragma once
// The showcase's command line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/process.h"
#include "platform/window_backend.h"

namespace halvex {

struct ShowcaseOptions {
  // Reads the arguments from index 1 on; "-showcase" and "-background"
  // are passed over (the dispatcher has acted on them). Throws
  // std::runtime_error "Wert fehlt nach <option>", "-showcase-window braucht
  // x,y,breite,höhe: <value>" and "unbekannte Option für das Schaufenster:
  // <argument>". An empty data folder becomes the program's folder.
  explicit ShowcaseOptions(const krv::platform::ArgList& args = krv::platform::processArguments());

  std::string dataDir;                    // -data
  krv::platform::ScreenRect windowRect;  // -showcase-window x,y,w,h: (x, y, x + w, y + h)
  bool windowGiven = false;
  std::int32_t speed = 1;                 // -showcase-speed, at least 1
  bool sound = false;                     // -showcase-sound
  bool hold = false;                      // -showcase-hold
  bool mute = false;                      // -mute
  std::string shotFile;                   // -shot
  std::int64_t shotTick = -1;             // -shot-tick
  std::int64_t quitTick = -1;             // -quit-tick
  double quitSeconds = 0.0;               // -quit
};

// "x,y,w,h" as the outer rectangle (x, y, x + w, y + h); nothing unless all
// four numbers are there and w and h are at least 1. Numbers beyond int
// are cut to its limits, and so are the right and bottom edges.
std::optional<krv::platform::ScreenRect> readShowcaseWindow(const std::string& value);

// Every option ShowcaseOptions accepts.
std::span<const std::string_view> showcaseOptionNames();

}  // namespace halvex
