#pragma once
// The World's sound interface. The script functions, the dialogue, combat,
// magic and items ask it to play table sounds, named sounds, speech, music
// and short cues, and to stop or change what they started. Callers choose
// the ids; positions are passed along and may be ignored. Every operation
// of this base does nothing: the World's built-in sink is one of these.
// It lies here, below both the World and the game's sound that implements
// it, beside the sound table whose entries it plays.

#include <cstdint>
#include <string>

#include "engine/core/vec3.h"

namespace halvex::game {

class AudioSink {
 public:
  virtual ~AudioSink() = default;

  // Entry `entry` (from 1) of sound set `set` (from 0) of the sound table;
  // a looping sound is remembered under the id.
  virtual void playSound(std::uint32_t /*id*/, std::int32_t /*set*/, std::int32_t /*entry*/, bool /*loop*/,
                         bool /*hasPosition*/, const Vec3* /*position*/) {}
  // A sound file by name (below sound/).
  virtual void playNamedSound(std::uint32_t /*id*/, const std::string& /*name*/, bool /*hasPosition*/,
                              const Vec3* /*position*/) {}
  virtual void stopSound(std::uint32_t /*id*/) {}
  // A negative volume counts as 0.
  virtual void setSoundVolume(std::uint32_t /*id*/, std::int32_t /*percent*/) {}
  // An empty name stops the music.
  virtual void setMusic(const std::string& /*name*/) {}
  // Stops every sound started with an id and forgets the looping ones;
  // the music goes on. The World calls it when it leaves a room.
  virtual void stopAllSounds() {}
  // A speech file, its path relative to the data folder.
  virtual void playSpeech(std::uint32_t /*id*/, const std::string& /*path*/) {}
  virtual void playCue(const std::string& /*name*/, bool /*hasPosition*/, const Vec3* /*position*/) {}
};

}  // namespace halvex::game
