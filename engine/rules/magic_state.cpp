// The magic part of a saved game, version 2 (version 1 is read too: its
// spells carry no damage). Little-endian, in this order:
//   version u32
//   owned elements: count, int32 each, ascending
//   use counts: count, then element and count (int32 each), ascending
//   caster states: count, then 56 bytes each, ascending by id: id, held
//     element, eight levels (int32), recovery carry (f32), next cast tick
//     (i64), previous element (int32)
//   effects: count, then the effect records below, in list order
//   spells: count, then the spell records below, in list order
//   pending casts: count, then 37 bytes each: caster, target, element,
//     level (int32), area (u8), position (3 × f32), release tick (i64)
//   dying, slowed, next enemy casts: count, then id (int32) and tick (i64)
//     each, ascending by id
//   random state: low and high word (u32); next effect number (int32);
//   enemy casting (u8); nothing after it.
// A sprite is its sheet (string), timeline, first frame, frame count
// (int32), draw mode (u8), alpha map (int32) and scale (f32); a placement
// its kind (string), points (count, 3 × f32 each), target (3 × f32),
// count (int32), radius (f32), intensity (int32), seed (u32), age and
// duration (i64). An effect record: id (int32), kind (u8), sprite,
// placement, position (3 × f32), bound character (int32), offset
// (3 × f32), start and end tick (i64), hold (u8), effect table (u8), its
// entry (int32), label (string). A spell record: id, caster, target,
// element, level (int32), from, to (3 × f32 each), start tick (i64),
// flight sprite, model (string), lightning (u8), damage (int32, version 2).
//
// Elements and levels index tables: a part whose owned or counted element
// lies outside 0 to 7, a caster's held or previous element outside −1 to
// 7, one of its levels outside 0 to 2, or a spell or pending cast with an
// element outside 0 to 7 or a level outside 0 to 2 is refused.

#include <string>
#include <utility>

#include "engine/core/byte_append.h"
#include "engine/core/byte_view.h"
#include "engine/rules/magic_system.h"

namespace halvex::game {
namespace {

constexpr std::uint32_t kMagicPartVersion = 2;
constexpr std::uint32_t kFirstMagicPartVersion = 1;
// The least bytes of one entry of each list, for the test of its count.
constexpr std::uint32_t kElementSize = 4;
constexpr std::uint32_t kUseCountSize = 8;
constexpr std::uint32_t kCasterStateSize = 8;
constexpr std::uint32_t kRecordSize = 16;  // effects, spells, pending casts
constexpr std::uint32_t kTickEntrySize = 12;

bool isHeldElement(std::int32_t element) { return element >= -1 && element < kElementCount; }
bool isLevel(std::int32_t level) { return level >= 0 && level < kElementLevels; }

void requirePlausible(bool plausible) {
  if (!plausible) failSave("Magie", "Wert unplausibel");
}

// Everything the part holds, read apart from the magic.
struct SavedMagic {
  std::set<std::int32_t> ownedElements;
  std::map<std::int32_t, std::int32_t> elementUses;
  std::map<std::int32_t, CasterState> casterStates;
  std::vector<EffectInstance> effects;
  std::vector<SpellCast> spells;
  std::vector<PendingCast> pendingCasts;
  std::map<std::int32_t, std::int64_t> dying;
  std::map<std::int32_t, std::int64_t> slowed;
  std::map<std::int32_t, std::int64_t> enemyNextCast;
  std::uint32_t randomLow = 0;
  std::uint32_t randomHigh = 0;
  std::int32_t nextEffect = 0;
  bool enemyCasting = true;
};

class MagicReader {
 public:
  explicit MagicReader(ByteView part) : in_(part) {}

  std::uint32_t count(std::uint32_t minimumSize) {
    return in_.readCount(minimumSize, [] { failSave("Magie", "Anzahl unplausibel"); });
  }
  std::string string() {
    const std::uint32_t n = in_.readU32();
    if (n > in_.remaining()) failSave("Magie", "Zeichenkette abgeschnitten");
    const ByteView text = in_.readView(n);
    return std::string(reinterpret_cast<const char*>(text.data), text.size);
  }
  SpriteEffectSpec sprite() {
    SpriteEffectSpec spec;
    spec.sheet = string();
    spec.timeline = in_.readI32();
    spec.firstFrame = in_.readI32();
    spec.frameCount = in_.readI32();
    spec.drawMode = in_.readU8();
    spec.alphaMap = in_.readI32();
    spec.scale = in_.readFloat();
    return spec;
  }
  EffectPlacement placement() {
    EffectPlacement placement;
    placement.kind = string();
    placement.points.resize(count(kVec3Size));
    for (Vec3& point : placement.points) point = in_.readVec3();
    placement.target = in_.readVec3();
    placement.count = in_.readI32();
    placement.radius = in_.readFloat();
    placement.intensity = in_.readI32();
    placement.seed = in_.readU32();
    placement.age = in_.readI64();
    placement.duration = in_.readI64();
    return placement;
  }
  void effect(EffectInstance& effect) {
    effect.id = in_.readI32();
    effect.kind = in_.readU8();
    effect.sprite = sprite();
    effect.placement = placement();
    effect.position = in_.readVec3();
    effect.boundCharacter = in_.readI32();
    effect.offset = in_.readVec3();
    effect.startTick = in_.readI64();
    effect.endTick = in_.readI64();
    effect.hold = in_.readBool();
    effect.fxTable = in_.readU8();
    effect.fxEntry = in_.readI32();
    effect.label = string();
  }
  void spell(SpellCast& spell, std::uint32_t version) {
    spell.id = in_.readI32();
    spell.caster = in_.readI32();
    spell.target = in_.readI32();
    spell.element = in_.readI32();
    spell.level = in_.readI32();
    requirePlausible(isElement(spell.element) && isLevel(spell.level));
    spell.from = in_.readVec3();
    spell.to = in_.readVec3();
    spell.startTick = in_.readI64();
    spell.flight = sprite();
    spell.model = string();
    spell.lightning = in_.readBool();
    spell.damage = version >= 2 ? in_.readI32() : 0;
  }
  void pendingCast(PendingCast& cast) {
    cast.caster = in_.readI32();
    cast.target = in_.readI32();
    cast.element = in_.readI32();
    cast.level = in_.readI32();
    requirePlausible(isElement(cast.element) && isLevel(cast.level));
    cast.area = in_.readBool();
    cast.position = in_.readVec3();
    cast.releaseTick = in_.readI64();
  }
  CasterState casterState() {
    CasterState state;
    state.heldElement = in_.readI32();
    requirePlausible(isHeldElement(state.heldElement));
    for (std::int32_t& level : state.levels) {
      level = in_.readI32();
      requirePlausible(isLevel(level));
    }
    state.recoveryCarry = in_.readFloat();
    state.nextCastTick = in_.readI64();
    state.previousElement = in_.readI32();
    requirePlausible(isHeldElement(state.previousElement));
    return state;
  }
  void tickMap(std::map<std::int32_t, std::int64_t>& ticks) {
    for (std::uint32_t n = count(kTickEntrySize); n > 0; --n) {
      const std::int32_t id = in_.readI32();
      ticks[id] = in_.readI64();
    }
  }

  ByteReader& in() { return in_; }

 private:
  ByteReader in_;
};

SavedMagic readSavedMagic(ByteView part) {
  MagicReader reader(part);
  ByteReader& in = reader.in();
  const std::uint32_t version = in.readU32();
  if (version != kFirstMagicPartVersion && version != kMagicPartVersion) failSave("Magie", "unbekannte Fassung");
  SavedMagic saved;
  for (std::uint32_t n = reader.count(kElementSize); n > 0; --n) {
    const std::int32_t element = in.readI32();
    requirePlausible(isElement(element));
    saved.ownedElements.insert(element);
  }
  for (std::uint32_t n = reader.count(kUseCountSize); n > 0; --n) {
    const std::int32_t element = in.readI32();
    requirePlausible(isElement(element));
    saved.elementUses[element] = in.readI32();
  }
  for (std::uint32_t n = reader.count(kCasterStateSize); n > 0; --n) {
    const std::int32_t id = in.readI32();
    saved.casterStates[id] = reader.casterState();
  }
  saved.effects.resize(reader.count(kRecordSize));
  for (EffectInstance& effect : saved.effects) reader.effect(effect);
  saved.spells.resize(reader.count(kRecordSize));
  for (SpellCast& spell : saved.spells) reader.spell(spell, version);
  saved.pendingCasts.resize(reader.count(kRecordSize));
  for (PendingCast& cast : saved.pendingCasts) reader.pendingCast(cast);
  reader.tickMap(saved.dying);
  reader.tickMap(saved.slowed);
  reader.tickMap(saved.enemyNextCast);
  saved.randomLow = in.readU32();
  saved.randomHigh = in.readU32();
  saved.nextEffect = in.readI32();
  saved.enemyCasting = in.readU8() != 0;
  if (in.remaining() != 0) failSave("Magie", "Daten hinter dem Zustand");
  return saved;
}

void writeSprite(ByteList& out, const SpriteEffectSpec& spec) {
  writeString(out, spec.sheet);
  writeI32(out, spec.timeline);
  writeI32(out, spec.firstFrame);
  writeI32(out, spec.frameCount);
  writeU8(out, spec.drawMode);
  writeI32(out, spec.alphaMap);
  writeFloat(out, spec.scale);
}

void writePlacement(ByteList& out, const EffectPlacement& placement) {
  writeString(out, placement.kind);
  writeU32(out, static_cast<std::uint32_t>(placement.points.size()));
  for (const Vec3& point : placement.points) writeVec3(out, point);
  writeVec3(out, placement.target);
  writeI32(out, placement.count);
  writeFloat(out, placement.radius);
  writeI32(out, placement.intensity);
  writeU32(out, placement.seed);
  writeI64(out, placement.age);
  writeI64(out, placement.duration);
}

void writeEffect(ByteList& out, const EffectInstance& effect) {
  writeI32(out, effect.id);
  writeU8(out, effect.kind);
  writeSprite(out, effect.sprite);
  writePlacement(out, effect.placement);
  writeVec3(out, effect.position);
  writeI32(out, effect.boundCharacter);
  writeVec3(out, effect.offset);
  writeI64(out, effect.startTick);
  writeI64(out, effect.endTick);
  writeBool(out, effect.hold);
  writeU8(out, effect.fxTable);
  writeI32(out, effect.fxEntry);
  writeString(out, effect.label);
}

void writeSpell(ByteList& out, const SpellCast& spell) {
  writeI32(out, spell.id);
  writeI32(out, spell.caster);
  writeI32(out, spell.target);
  writeI32(out, spell.element);
  writeI32(out, spell.level);
  writeVec3(out, spell.from);
  writeVec3(out, spell.to);
  writeI64(out, spell.startTick);
  writeSprite(out, spell.flight);
  writeString(out, spell.model);
  writeBool(out, spell.lightning);
  writeI32(out, spell.damage);
}

void writePendingCast(ByteList& out, const PendingCast& cast) {
  writeI32(out, cast.caster);
  writeI32(out, cast.target);
  writeI32(out, cast.element);
  writeI32(out, cast.level);
  writeBool(out, cast.area);
  writeVec3(out, cast.position);
  writeI64(out, cast.releaseTick);
}

void writeTickMap(ByteList& out, const std::map<std::int32_t, std::int64_t>& ticks) {
  writeU32(out, static_cast<std::uint32_t>(ticks.size()));
  for (const auto& [id, tick] : ticks) {
    writeI32(out, id);
    writeI64(out, tick);
  }
}

}  // namespace

void MagicSystem::writeState(std::vector<std::uint8_t>& out) const {
  writeU32(out, kMagicPartVersion);
  writeU32(out, static_cast<std::uint32_t>(ownedElements.size()));
  for (const std::int32_t element : ownedElements) writeI32(out, element);
  writeU32(out, static_cast<std::uint32_t>(elementUses.size()));
  for (const auto& [element, uses] : elementUses) {
    writeI32(out, element);
    writeI32(out, uses);
  }
  writeU32(out, static_cast<std::uint32_t>(casterStates.size()));
  for (const auto& [id, state] : casterStates) {
    writeI32(out, id);
    writeI32(out, state.heldElement);
    for (const std::int32_t level : state.levels) writeI32(out, level);
    writeFloat(out, state.recoveryCarry);
    writeI64(out, state.nextCastTick);
    writeI32(out, state.previousElement);
  }
  writeU32(out, static_cast<std::uint32_t>(effects.size()));
  for (const EffectInstance& effect : effects) writeEffect(out, effect);
  writeU32(out, static_cast<std::uint32_t>(spells.size()));
  for (const SpellCast& spell : spells) writeSpell(out, spell);
  writeU32(out, static_cast<std::uint32_t>(pendingCasts.size()));
  for (const PendingCast& cast : pendingCasts) writePendingCast(out, cast);
  writeTickMap(out, dying);
  writeTickMap(out, slowed);
  writeTickMap(out, enemyNextCast);
  writeU32(out, randomLow);
  writeU32(out, randomHigh);
  writeI32(out, nextEffect);
  writeU8(out, enemyCasting ? 1 : 0);
}

void MagicSystem::readState(ByteView part, bool apply) {
  SavedMagic saved = readSavedMagic(part);
  if (!apply) return;
  ownedElements = std::move(saved.ownedElements);
  elementUses = std::move(saved.elementUses);
  casterStates = std::move(saved.casterStates);
  effects = std::move(saved.effects);
  spells = std::move(saved.spells);
  pendingCasts = std::move(saved.pendingCasts);
  dying = std::move(saved.dying);
  slowed = std::move(saved.slowed);
  enemyNextCast = std::move(saved.enemyNextCast);
  randomLow = saved.randomLow;
  randomHigh = saved.randomHigh;
  nextEffect = saved.nextEffect;
  enemyCasting = saved.enemyCasting;
}

}  // namespace halvex::game
