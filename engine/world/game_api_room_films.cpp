// Scripts starting 2D films in the room picture: only the film's header is
// read here, for its frame count and frame duration; the tick advances the
// film and writes its frames into the script's play word.

#include <cstdint>
#include <exception>
#include <string>

#include "common/files.h"
#include "common/mapped_file.h"
#include "engine/core/byte_view.h"
#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/formats/smacker_header.h"
#include "engine/script/script_function_table.h"
#include "engine/script/script_vm.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// The film's frame count and frame duration from its header.
void readFilmHeader(const std::string& path, RoomAnimation& animation) {
  const MappedFile file(path);
  const SmackerHeader header = parseSmackerHeader(viewOf(file.data(), file.size()));
  const bool ring = animation.loop != 0 && header.ringFrame();
  animation.frameCount = static_cast<std::int32_t>(header.frames + (ring ? 1u : 0u));
  animation.msPerFrame = header.frameMilliseconds();
}

}  // namespace

// The name comes from the script's data: one that would leave the room's
// folder counts as missing, like a missing file.
std::int32_t GameApiImpl::play_2d_anim(std::int32_t name, std::int32_t repeat, std::int32_t /*unused*/,
                                       std::int32_t playWord) {
  countCall(ScriptFn::play_2d_anim);
  if (world.room == nullptr) return 0;
  RoomAnimation animation;
  animation.name = stringArg(name);
  const std::string film = toLower(animation.name);
  animation.path = "levels/" + world.room->name + "/" + film + ".smk";
  animation.x = world.engineGlobal(worldGlobalSlots().smackerX);
  animation.y = world.engineGlobal(worldGlobalSlots().smackerY);
  animation.loop = static_cast<std::uint8_t>(repeat & 1);
  animation.startTick = world.tickCount;
  if (isDataAddress(playWord)) {
    animation.playWordAddress = playWord;
    animation.playWordWasZero = dataWordAt(playWord, 0) == 0 ? 1 : 0;
  }
  const std::string utf8Path = krv::latin1ToUtf8(animation.path);
  if (film.empty() || !isContainedDataName(film) || !isContainedDataName(animation.path) ||
      !fileExists(world.dataRoot.path(animation.path))) {
    logLine("play_2d_anim: %s fehlt", utf8Path.c_str());
    return 0;
  }
  try {
    readFilmHeader(world.dataRoot.path(animation.path), animation);
  } catch (const std::exception& error) {
    logLine("play_2d_anim %s: %s", utf8Path.c_str(), error.what());
    return 0;
  }

  const auto handle = static_cast<std::int32_t>(static_cast<std::uint32_t>(kRoomAnimationBase) +
                                                static_cast<std::uint32_t>(nextRoomAnimationHandle));
  nextRoomAnimationHandle = static_cast<std::int32_t>(static_cast<std::uint32_t>(nextRoomAnimationHandle) + 1u);
  animation.id = handle;
  animation.ownerKey = handle;
  world.variables.setObjectWord(handle, kRoomAnimationWordKind, kRoomAnimationWordIndex, repeat);
  std::erase_if(world.roomAnimations, [&](const RoomAnimation& old) { return old.name == animation.name; });
  world.roomAnimations.push_back(std::move(animation));
  return handle;
}

}  // namespace halvex::game
