/*
 * Steps the decoder frame by frame up to the wanted count and tells whether the picture needs
 * painting.
 */
#include "engine/game/room_animation_player.h"

#include <exception>

namespace halvex::game {

bool RoomAnimationPlayer::advanceTo(std::int64_t wanted, bool loop, std::string& error) {
  if (shownFrame >= wanted) return shownFrame == 0;
  std::int64_t decoded = 0;
  while (shownFrame < wanted) {
    bool next = false;
    try {
      next = decoder->nextFrame(loop);
    } catch (const std::exception& e) {
      error = e.what();
    }
    // A throwing frame leaves next false, so decoding ends here as well.
    if (!next) return decoded > 0 || shownFrame == 0;
    ++shownFrame;
    ++decoded;
  }
  return true;
}

}  // namespace halvex::game
