#pragma once
// What the world keeps of one animation file: its frame count, whether it
// loops and how fast it carries a character over the ground. The code that
// draws animated models loads the keys itself.

#include <cstdint>
#include <string>

namespace halvex::game {

struct AnimationInfo {
  std::string name;         // the relative path it was found under, e.g. chars/anims/walk.anm
  std::int32_t frames = 0;  // the header's last frame + 1
  bool loops = false;       // the header's loop word is not 0
  float speed = 0.0f;       // node 0's ground distance per time unit; 0 when unknown
};

}  // namespace halvex::game
