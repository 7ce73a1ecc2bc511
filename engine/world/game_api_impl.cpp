#include "engine/world/game_api_impl.h"

namespace halvex::game {

void GameApiImpl::reset() {
  NullApi::reset();
  loadedAnimationNames.clear();
  nextSoundHandle = 1;
  nextRoomAnimationHandle = 1;
}

}  // namespace halvex::game
