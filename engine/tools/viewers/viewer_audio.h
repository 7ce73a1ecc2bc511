#pragma once
// Plays a sound file and a piece of music beside a viewer. Without either
// it holds no audio device. Made after the viewer's window and destroyed
// before it; destroying it stops all sound.

#include <memory>
#include <string>

#include "engine/audio/sound_output.h"
#include "engine/core/data_root.h"
#include "engine/window/game_window.h"

namespace halvex {

class ViewerAudio {
 public:
  // The music (a sound name, looping) starts first, then the sound (a data
  // name, once, as an effect); each start is logged ("Musik: %s", "Ton: %s")
  // or its failure ("Musik %s nicht spielbar", "Ton %s nicht spielbar").
  // The root must outlive the holder.
  ViewerAudio(GameWindow& window, const DataRoot& dataRoot, const std::string& sound, const std::string& music);

 private:
  std::unique_ptr<SoundOutput> device_;
};

}  // namespace halvex
