#pragma once
// What plays sound files for the rest of the engine: the game's sounds and
// the viewers' go through this interface; AudioDevice is the one that
// plays them, tests put recording doubles in its place.
//
// Voice ids are never 0; 0 means that nothing was started.

#include <cstdint>
#include <string>

#include "engine/audio/mixer_voice.h"

namespace halvex {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // A sound file by its name relative to the data folder.
  virtual std::uint32_t playFile(const std::string& name, const PlayParams& request) = 0;
  // A piece of music by its sound name (below sound/); it replaces the
  // music playing. An empty name only stops the music.
  virtual std::uint32_t playMusic(const std::string& name, float volume, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void stopVoice(std::uint32_t id) = 0;
  virtual void setVoiceVolume(std::uint32_t id, float volume) = 0;
  // Every voice, the music's too.
  virtual void stopAll() = 0;
  // While held, effects and speech wait where they are.
  virtual void pauseEffects(bool held) = 0;
};

}  // namespace halvex
