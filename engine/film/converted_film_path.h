#pragma once
// Where the converted (MJPEG) version of one of the game's AVI films lies.

#include <string>

#include "engine/core/data_root.h"

namespace halvex {

// With a folder (the viewer's -video-dir): the film's file name in that
// folder. Without: the file of the same name in a folder "korvel" beside
// the film in the data folder, e.g. "intro/korvel/info.avi" for
// "intro\info.avi".
std::string convertedFilmPath(const DataRoot& root, const std::string& filmName, const std::string& folder);

}  // namespace halvex
