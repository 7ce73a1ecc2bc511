/*
 * With empty sound and music the constructor returns at once; any non-empty name throws
 * std::runtime_error.
 */
#include "engine/tools/viewer_audio.h"

#include <stdexcept>

namespace halvex {

ViewerAudio::ViewerAudio(const DataRoot&, const std::string& sound, const std::string& music) {
  if (sound.empty() && music.empty()) return;
  throw std::runtime_error("Ton im Betrachter (-sound, -music) ist noch nicht verfügbar");
}

}  // namespace halvex
