// Scripts animating characters: animation names loaded by handle, idle
// animations from a table, one-shot animations, and what the renderer
// draws of a character (invisible, another model).

#include <cstdint>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/script/script_function_table.h"
#include "engine/script/script_vm.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// An idle table: up to 64 entries of 6 words, the name's address first;
// only entries with a 0 in their second word are loaded.
constexpr std::int32_t kIdleTableEntries = 64;
// The stride between entries: entry k's name is word 6k and its load flag is word 6k + 1; for
// example, entry 2 uses words 12 and 13.
constexpr std::int32_t kIdleEntryWords = 6;

// A character without an animation set gets an empty folder, which is passed to the store as it
// is.
std::string folderOf(const Character& character) {
  return character.animationSet != nullptr ? character.animationSet->folder : std::string();
}

}  // namespace

// The handle is kLoadedAnimationBase plus the name's position in loadedAnimationNames, which
// play_char_anim maps back to the name. Names are lowercased and never merged, so loading a name
// twice gives two handles; with base B, the third call returns B + 2.
std::int32_t GameApiImpl::load_anim(std::int32_t name) {
  countCall(ScriptFn::load_anim);
  loadedAnimationNames.push_back(toLower(stringArg(name)));
  // The sum is done in unsigned arithmetic, so a large list wraps instead of overflowing a signed
  // int.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(kLoadedAnimationBase) +
                                   static_cast<std::uint32_t>(loadedAnimationNames.size() - 1));
}

std::int32_t GameApiImpl::load_char_anim(std::int32_t id, std::int32_t table) {
  countCall(ScriptFn::load_char_anim);
  Character* character = characterById(id);
  // An unknown character, or a table that is not at a data address, loads nothing and still
  // returns 0.
  if (character == nullptr || !isDataAddress(table)) return 0;
  const std::string folder = folderOf(*character);
  for (std::int32_t k = 0; k < kIdleTableEntries; ++k) {
    const std::int32_t name = dataWordAt(table, kIdleEntryWords * k);
    // A name word of 0, or one that is not a data address, ends the table before entry 64.
    if (name == 0 || !isDataAddress(name)) break;
    if (dataWordAt(table, kIdleEntryWords * k + 1) != 0) continue;
    // Each entry that loads overwrites the previous one, so the last loadable entry becomes the
    // idle animation.
    if (const AnimationInfo* info = world.animationStore.loadAnimation(folder, stringArg(name))) {
      character->idleAnimation = info->name;
      character->idleLength = info->frames;
    }
  }
  return 0;
}

std::int32_t GameApiImpl::play_char_anim(std::int32_t id, std::int32_t animation, std::int32_t /*ignored*/) {
  countCall(ScriptFn::play_char_anim);
  Character* character = characterById(id);
  if (character == nullptr) return 0;
  // Done in 64 bits, so subtracting the base from any int32 cannot overflow; a value outside the
  // loaded range is read as a string address instead.
  const std::int64_t loaded = std::int64_t{animation} - kLoadedAnimationBase;
  std::string name;
  if (loaded >= 0 && loaded < static_cast<std::int64_t>(loadedAnimationNames.size())) {
    name = loadedAnimationNames[static_cast<std::size_t>(loaded)];
  } else {
    name = stringArg(animation);
  }
  const AnimationInfo* info = world.animationStore.loadAnimation(folderOf(*character), name);
  if (info == nullptr) {
    logLine("play_char_anim: Animation %s für %s fehlt", krv::latin1ToUtf8(name).c_str(),
            krv::latin1ToUtf8(character->name).c_str());
    return 0;
  }
  // A missing animation returns before this point, so a failed call leaves the path untouched.
  character->path.clear();
  character->pathIndex = 0;
  world.setCharacterAnimation(*character, info->name, info->frames, true);
  character->motionState = kMotionOneShot;
  return 0;
}

std::int32_t GameApiImpl::fn_170(std::int32_t id) {
  countCall(ScriptFn::fn_170);
  if (characterById(id) == nullptr) return 0;
  GameVariables& v = world.variables;
  // Sets the invisible flag in the character's flags word and keeps its other bits.
  v.setObjectWord(id, kCharacterWordKind, kCharacterFlagsWord,
                  v.getObjectWord(id, kCharacterWordKind, kCharacterFlagsWord) | kInvisibleFlag);
  return 0;
}

std::int32_t GameApiImpl::fn_141(std::int32_t id, std::int32_t model) {
  countCall(ScriptFn::fn_141);
  const Character* character = characterById(id);
  if (character == nullptr) return 0;
  // Passing the character's own handle stores 0 in place of that handle.
  world.variables.setObjectWord(id, kCharacterWordKind, kModelHandleWord, model == character->handle ? 0 : model);
  return 0;
}

}  // namespace halvex::game
