// Scripts and magic effects: effects on characters, teleport flashes,
// effects along points, removing effects, and the lightning strike that
// takes the enemies left of a line.

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/script/script_function_table.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// play_3d_fx: a list of positions holds at most this many.
constexpr std::int32_t kEffectPointLimit = 64;
// The effect whose second position is its target, not one more point.

// fn_207's lightning strike: the references of script functions 169 and
// 179 as its first two arguments; the bolt's effect, height, duration and
// sound.
constexpr std::int32_t kStrikeFirst = 0xF0000A9;
constexpr std::int32_t kStrikeSecond = 0xF0000B3;
constexpr const char* kBoltEffect = "BOLT";
constexpr float kBoltHeight = 150.0f;
constexpr std::int32_t kBoltTicks = 50;
constexpr std::int32_t kBoltSoundSet = 0;
constexpr std::int32_t kBoltSound = 139;

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool isEnemyName(const std::string& name) {
  return !name.empty() && std::tolower(static_cast<unsigned char>(name.front())) == 'f';
}

}  // namespace

std::int32_t GameApiImpl::apply_effect_on_char(std::int32_t orb, std::int32_t effectSet, std::int32_t /*unused*/,
                                               std::int32_t id) {
  countCall(ScriptFn::apply_effect_on_char);
  std::int32_t element = 0;
  if (!world.magic().fxTableOfHandle(orb, element)) return 0;
  return world.magic().applyEffectOnChar(element, effectSet, characterById(id) != nullptr ? id : 0);
}

std::int32_t GameApiImpl::play_tele_effect_at_pos(std::int32_t position, std::int32_t /*unused*/) {
  countCall(ScriptFn::play_tele_effect_at_pos);
  Vec3 point;
  return positionArg(position, point) ? world.magic().playTeleportEffect(point) : 0;
}

// positions is a list when its first word is a data address too: up to 64
// positions, ended by the first word that is none.
std::int32_t GameApiImpl::play_3d_fx(std::int32_t name, std::int32_t positions, std::int32_t second,
                                     std::int32_t duration) {
  countCall(ScriptFn::play_3d_fx);
  const std::string effect = upper(stringArg(name));
  std::vector<Vec3> points;
  Vec3 point;
  if (isDataAddress(positions) && isDataAddress(dataWordAt(positions, 0))) {
    for (std::int32_t i = 0; i < kEffectPointLimit; ++i) {
      const std::int32_t word = dataWordAt(positions, i);
      if (!isDataAddress(word) || !positionArg(word, point)) break;
      points.push_back(point);
    }
  } else if (positionArg(positions, point)) {
    points.push_back(point);
  }
  Vec3 target;
  if (second != 0 && positionArg(second, point)) {
    if (effect == kSparkJetEffect) {
      target = point;
    } else {
      points.push_back(point);
    }
  }
  if (points.empty()) {
    logLine("play_3d_fx %s: keine Lage", krv::latin1ToUtf8(effect).c_str());
    return 0;
  }
  return world.magic().play3dFx(effect, points, target, duration);
}

std::int32_t GameApiImpl::remove_effect(std::int32_t effect) {
  countCall(ScriptFn::remove_effect);
  return world.magic().removeEffect(effect) ? 1 : 0;
}

// Any other call of 207 is not the World's: it goes on uncounted.
std::int32_t GameApiImpl::fn_207(std::int32_t a, std::int32_t b, std::int32_t limit, std::int32_t position) {
  if (a != kStrikeFirst || b != kStrikeSecond) {
    const std::int32_t arguments[] = {a, b, limit, position};
    return callGeneric(ScriptFn::fn_207, arguments, 4);
  }
  countCall(ScriptFn::fn_207);
  Vec3 strike;
  const bool valid = positionArg(position, strike);
  // The sinks may change the character map: walk the ids taken before.
  std::vector<std::int32_t> ids;
  for (const auto& [id, character] : world.characters) ids.push_back(id);
  for (const std::int32_t id : ids) {
    Character* character = characterById(id);
    if (character == nullptr || !isEnemyName(character->name) || character->removed != 0 ||
        !(character->position.x < static_cast<float>(limit))) {
      continue;
    }
    character->removed = 1;
    const Vec3 top = character->position + Vec3{0.0f, kBoltHeight, 0.0f};
    const Vec3 from = valid ? strike : character->position;
    world.magic().play3dFx(kBoltEffect, {from, top}, Vec3{}, kBoltTicks);
    world.audioSink().playSound(0, kBoltSoundSet, kBoltSound, false, valid, valid ? &strike : nullptr);
  }
  return 0;
}

}  // namespace halvex::game
