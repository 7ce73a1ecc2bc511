// The stand-ins' parts of a saved game. The magic part is the one the
// real magic writes, version 2:
//   version u32; owned elements (count, int32 each); use counts (count,
//   element and count); caster states (count, 56-byte records: id, held
//   element, eight levels, recovery carry f32, next cast tick i64,
//   previous element); effects (count, records below); spells (count);
//   pending casts (count, 37 bytes each); dying, slowed and next enemy
//   cast (count, id and i64 tick each); random state 2 × u32; next effect
//   number; enemy casting u8.
// The stand-in fills an effect record's id and its placement's points;
// spells and the rest of it are read to be checked, then dropped.

#include <stdexcept>
#include <string>

#include "engine/core/byte_append.h"
#include "engine/world/minimal_rules_stand_in.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::uint32_t kMagicPartVersion = 2;
constexpr std::uint32_t kCasterLevels = 8;
constexpr std::uint32_t kFirstRandomLow = 0x4F6CDD1D;
constexpr std::uint32_t kFirstRandomHigh = 0x2545F491;
constexpr std::uint32_t kPendingCastSize = 37;
constexpr std::uint32_t kTickEntrySize = 12;

[[noreturn]] void magicError(const char* what) {
  throw std::runtime_error(std::string("Magie im Spielstand: ") + what);
}

std::uint32_t magicCount(ByteReader& in, std::uint32_t minimumSize) {
  const std::uint32_t n = in.readU32();
  if (n > in.remaining() / minimumSize) magicError("Anzahl unplausibel");
  return n;
}

std::string magicString(ByteReader& in) {
  const std::uint32_t n = in.readU32();
  if (n > in.remaining()) magicError("Zeichenkette abgeschnitten");
  const ByteView text = in.readView(n);
  return std::string(reinterpret_cast<const char*>(text.data), text.size);
}

void skipSpriteSpec(ByteReader& in) {
  magicString(in);  // sheet
  in.skip(12);      // timeline, first frame, frame count
  in.readU8();      // draw mode
  in.skip(8);       // alpha map, scale
}

void writeEmptySpriteSpec(ByteList& out) {
  writeString(out, {});
  for (int i = 0; i < 3; ++i) writeI32(out, 0);
  writeU8(out, 0);
  writeI32(out, 0);
  writeFloat(out, 1.0f);
}

void writeEffect(ByteList& out, const MinimalMagic::Effect& effect) {
  writeI32(out, effect.id);
  writeU8(out, 0);  // kind
  writeEmptySpriteSpec(out);
  writeString(out, {});  // placement kind
  writeU32(out, static_cast<std::uint32_t>(effect.points.size()));
  for (const Vec3& point : effect.points) writeVec3(out, point);
  writeVec3(out, {});  // target
  writeI32(out, 0);    // count
  writeFloat(out, 0.0f);
  writeI32(out, 0);    // intensity
  writeU32(out, 0);    // seed
  writeI64(out, 0);    // age
  writeI64(out, 0);    // duration
  writeVec3(out, effect.points.empty() ? Vec3{} : effect.points.front());
  writeI32(out, 0);    // bound character
  writeVec3(out, {});  // offset
  writeI64(out, 0);    // start tick
  writeI64(out, 0);    // end tick
  writeBool(out, false);
  writeU8(out, 0);     // effect table
  writeI32(out, 0);    // its entry
  writeString(out, {});
}

MinimalMagic::Effect readEffect(ByteReader& in) {
  MinimalMagic::Effect effect;
  effect.id = in.readI32();
  in.readU8();
  skipSpriteSpec(in);
  magicString(in);
  effect.points.resize(magicCount(in, 12));
  for (Vec3& point : effect.points) point = in.readVec3();
  in.skip(12 + 4 + 4 + 4 + 4 + 8 + 8);  // target to duration
  in.skip(12 + 4 + 12 + 8 + 8 + 1 + 1 + 4);  // position to the effect-table entry
  magicString(in);
  return effect;
}

void skipSpell(ByteReader& in, std::uint32_t version) {
  in.skip(5 * 4 + 12 + 12 + 8);  // ids, element, level, from, to, start tick
  skipSpriteSpec(in);
  magicString(in);  // model
  in.readU8();      // lightning
  if (version >= 2) in.readI32();
}

}  // namespace

void MinimalMagic::writeState(std::vector<std::uint8_t>& out) const {
  writeU32(out, kMagicPartVersion);
  writeU32(out, static_cast<std::uint32_t>(ownedElements.size()));
  for (const std::int32_t element : ownedElements) writeI32(out, element);
  writeU32(out, static_cast<std::uint32_t>(elementUses.size()));
  for (const auto& [element, uses] : elementUses) {
    writeI32(out, element);
    writeI32(out, uses);
  }
  writeU32(out, static_cast<std::uint32_t>(orbs.size()));
  for (const auto& [id, element] : orbs) {
    writeI32(out, id);
    writeI32(out, element);
    for (std::uint32_t i = 0; i < kCasterLevels; ++i) writeI32(out, 0);
    writeFloat(out, 0.0f);
    writeI64(out, 0);
    writeI32(out, -1);
  }
  writeU32(out, static_cast<std::uint32_t>(effects.size()));
  for (const Effect& effect : effects) writeEffect(out, effect);
  for (int list = 0; list < 5; ++list) writeU32(out, 0);  // spells, pending casts, the three tick maps
  writeU32(out, kFirstRandomLow);
  writeU32(out, kFirstRandomHigh);
  writeI32(out, static_cast<std::int32_t>(static_cast<std::uint32_t>(effectCounter) + 1u));
  writeU8(out, 1);
}

void MinimalMagic::readState(ByteView part, bool apply) {
  ByteReader in(part);
  const std::uint32_t version = in.readU32();
  if (version != 1 && version != 2) magicError("unbekannte Fassung");
  MinimalMagic read;
  for (std::uint32_t n = magicCount(in, 4); n > 0; --n) read.ownedElements.insert(in.readI32());
  for (std::uint32_t n = magicCount(in, 8); n > 0; --n) {
    const std::int32_t element = in.readI32();
    read.elementUses[element] = in.readI32();
  }
  for (std::uint32_t n = magicCount(in, 8); n > 0; --n) {
    const std::int32_t id = in.readI32();
    const std::int32_t held = in.readI32();
    in.skip(kCasterLevels * 4 + 4 + 8 + 4);
    if (held >= 0) {
      read.orbs[id] = held;
    } else {
      read.orbs.erase(id);
    }
  }
  read.effects.resize(magicCount(in, 16));
  for (Effect& effect : read.effects) effect = readEffect(in);
  for (std::uint32_t n = magicCount(in, 16); n > 0; --n) skipSpell(in, version);
  in.skip(std::uint64_t{magicCount(in, 16)} * kPendingCastSize);
  for (int map = 0; map < 3; ++map) in.skip(std::uint64_t{magicCount(in, kTickEntrySize)} * kTickEntrySize);
  in.skip(8);  // random state
  const std::int32_t nextEffect = in.readI32();
  in.readU8();
  if (in.remaining() != 0) magicError("Daten hinter dem Zustand");
  if (!apply) return;
  ownedElements = std::move(read.ownedElements);
  elementUses = std::move(read.elementUses);
  orbs = std::move(read.orbs);
  effects = std::move(read.effects);
  effectCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(nextEffect) - 1u);
}

}  // namespace halvex::game
