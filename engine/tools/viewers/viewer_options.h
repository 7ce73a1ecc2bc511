#pragma once
// The viewer mode's command line.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace halvex {

// The navigation viewer's own options. The parser fills only the path and
// the start exit; the viewer mode copies the rest from ViewerOptions.
struct NavViewOptions {
  std::string room;
  bool hasPath = false;
  int pathX = 0;
  int pathY = 0;
  int startExit = -1;
  int scrollX = 0;
  int scrollY = 0;
  int scale = 1;
  double quitSeconds = 0.0;
  std::string shotFile;
  double shotAtSeconds = 1.0;
};

struct ViewerOptions {
  std::string dataFolder;
  std::string room;
  std::string rawPicture;
  std::string spriteFile;
  std::string model;
  std::string animation;
  double modelYaw = 0.0;
  int scale = 1;
  double quitSeconds = 0.0;
  std::string shotFile;
  double shotAtSeconds = 1.0;
  bool overlay = false;
  NavViewOptions nav;
  bool navMode = false;
  int scrollX = 0;
  int scrollY = 0;
  std::string scriptTrace;
  std::string sound;
  std::string music;
  std::string video;
  std::string videoFolder;
  double videoStart = 0.0;
  bool loop = false;
  bool noRoom = false;
  std::vector<std::string> actors;
};

// Reads the arguments from index 1 on. Throws std::runtime_error
// "Wert fehlt nach <option>" when a value is missing and
// "unbekannte Option <argument>" for anything else. An empty data folder
// becomes the program's folder; a scale below 1 becomes 1.
ViewerOptions parseViewerOptions(const krv::platform::ArgList& args = krv::platform::processArguments());

// Every option parseViewerOptions accepts.
std::span<const std::string_view> viewerOptionNames();

}  // namespace halvex
