// Scripts and sound: table sounds with handles (looping ones remembered by
// the World until stopped or the room changes), their volume, the music,
// and the view's forced scrolls.

#include <cstdint>
#include <string>

#include "common/files.h"
#include "engine/script/script_function_table.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Only mode -1 makes a looping sound; every other mode plays the sound without looping.
constexpr std::int32_t kRepeatForever = -1;

}  // namespace

std::int32_t GameApiImpl::play_loaded_sound(std::int32_t sound, std::int32_t mode, std::int32_t soundSet,
                                            std::int32_t position) {
  countCall(ScriptFn::play_loaded_sound);
  // Unsigned arithmetic keeps the handle counter's wrap defined. The counter advances on every
  // call, looping or not.
  const auto handle = static_cast<std::int32_t>(static_cast<std::uint32_t>(kSoundHandleBase) +
                                                static_cast<std::uint32_t>(nextSoundHandle));
  nextSoundHandle = static_cast<std::int32_t>(static_cast<std::uint32_t>(nextSoundHandle) + 1u);
  Vec3 point;
  // Position 0 means unplaced and skips the lookup. A position that fails to resolve also plays
  // unplaced.
  const bool hasPosition = position != 0 && positionArg(position, point);
  const bool looping = mode == kRepeatForever;
  world.audioSink().playSound(static_cast<std::uint32_t>(handle), soundSet, sound, looping, hasPosition,
                              hasPosition ? &point : nullptr);
  if (looping) {
    const auto positioned = static_cast<std::uint8_t>(hasPosition ? 1 : 0);
    // Only looping sounds are remembered, keyed by the returned handle. Unplaced ones keep the
    // default point with positioned 0.
    world.loopingSounds[handle] = LoopingSound{soundSet, sound, positioned, point};
  }
  return handle;
}

std::int32_t GameApiImpl::stop_playing_sound(std::int32_t handle) {
  countCall(ScriptFn::stop_playing_sound);
  // Erasing a handle that was never looping does nothing; the stop still goes to the audio sink.
  world.loopingSounds.erase(handle);
  world.audioSink().stopSound(static_cast<std::uint32_t>(handle));
  return 0;
}

std::int32_t GameApiImpl::set_sound_volume(std::int32_t handle, std::int32_t volume) {
  countCall(ScriptFn::set_sound_volume);
  // The volume goes to the audio sink unchecked, whether or not the handle is known.
  world.audioSink().setSoundVolume(static_cast<std::uint32_t>(handle), volume);
  return 0;
}

// The music asked for again, in any letter case, plays on undisturbed.
std::int32_t GameApiImpl::play_bgm(std::int32_t name) {
  countCall(ScriptFn::play_bgm);
  const std::string music = stringArg(name);
  if (toLower(music) == toLower(world.musicName)) return 0;
  world.musicName = music;
  world.audioSink().setMusic(music);
  // Returns 1 only when the music actually changed.
  return 1;
}

std::int32_t GameApiImpl::stop_bgm(std::int32_t /*ignored*/) {
  countCall(ScriptFn::stop_bgm);
  // With the name cleared, the next play_bgm of the previous music counts as a change and starts
  // it again.
  world.musicName.clear();
  world.audioSink().setMusic(std::string());
  return 0;
}

std::int32_t GameApiImpl::load_sound_set(std::int32_t /*soundSet*/) {
  countCall(ScriptFn::load_sound_set);
  // Only the call is counted; no sound set is loaded here.
  return 0;
}

std::int32_t GameApiImpl::force_scroll_to_pos(std::int32_t position) {
  countCall(ScriptFn::force_scroll_to_pos);
  Vec3 point;
  std::int32_t x = 0;
  std::int32_t y = 0;
  // When the position or the centring fails, any earlier forced scroll stays as it was.
  if (positionArg(position, point) && world.scrollCentring(point, x, y))
    world.forcedScroll = ForcedScroll{1, x, y, 0, 0};
  return 0;
}

std::int32_t GameApiImpl::is_not_force_scrolling() {
  countCall(ScriptFn::is_not_force_scrolling);
  // Answers 1 while no forced scroll is active.
  return world.forcedScroll.active != 0 ? 0 : 1;
}

// A character's position handle or id is followed; any other data address
// is taken as a point.
std::int32_t GameApiImpl::fn_288(std::int32_t target, std::int32_t speed) {
  countCall(ScriptFn::fn_288);
  // A handle from get_char_pos or get_char_movement_ptr is the id plus kPositionHandleOffset, so
  // subtracting it gives the id back. Any other value is tried as an id first, then as a point in
  // words 0 to 2.
  const bool isHandle = target >= kFirstPositionHandle && target <= kLastPositionHandle;
  const std::int32_t id = isHandle ? target - static_cast<std::int32_t>(kPositionHandleOffset) : target;
  if (const Character* character = characterById(id)) {
    scrollToPoint(character->position, speed, id);
  } else if (isDataAddress(target)) {
    scrollToPoint(Vec3{static_cast<float>(dataWordAt(target, 0)), static_cast<float>(dataWordAt(target, 1)),
                       static_cast<float>(dataWordAt(target, 2))},
                  speed, 0);
  }
  return 0;
}

std::int32_t GameApiImpl::set_input_sys_2_if_pos_occupied(std::int32_t position, std::int32_t speed) {
  countCall(ScriptFn::set_input_sys_2_if_pos_occupied);
  Vec3 point;
  // Only scrolls, with no character given; a position that does not resolve does nothing.
  if (positionArg(position, point)) scrollToPoint(point, speed, 0);
  return 0;
}

}  // namespace halvex::game
