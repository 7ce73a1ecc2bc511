/*
 * Starts the viewer's optional music and sound on one AudioDevice, opened on the window's backend
 * at the mixer's default rate; with neither name given, no device is made.
 */
#include "engine/tools/viewers/viewer_audio.h"

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace halvex {

ViewerAudio::ViewerAudio(GameWindow& window, const DataRoot& dataRoot, const std::string& sound,
                         const std::string& music) {
  if (sound.empty() && music.empty()) return;
  device_ = std::make_unique<AudioDevice>(&window.backend(), dataRoot, Mixer::kDefaultRate);
  if (!music.empty()) {
    // For both starts, a result of 0 is logged as not playable.
    if (device_->playMusic(music, 1.0f, true) != 0) {
      logLine("Musik: %s", music.c_str());
    } else {
      logLine("Musik %s nicht spielbar", music.c_str());
    }
  }
  if (!sound.empty()) {
    if (device_->playFile(sound, PlayParams{SoundChannel::Effects, 1.0f, 0.0f, false}) != 0) {
      logLine("Ton: %s", sound.c_str());
    } else {
      logLine("Ton %s nicht spielbar", sound.c_str());
    }
  }
}

}  // namespace halvex
