/*
 * Serializes a KitSessionState into the session layout described in the header, so reader tests
 * get bytes to parse. sessionStateBytes drives one Out writer through fieldsTo25 for fields 1 to
 * 25, then fieldsFrom26 for the rest, then the extra bytes. The version, written first, decides in
 * every helper which gated fields appear. kitSessionState and freshMagicPart supply ready-made
 * part bytes for the block fields.
 */
#include "tests/kit/session_state_writer.h"

#include <cstring>

#include "tests/kit/command_list_part_writer.h"
#include "tests/kit/generator_part_writer.h"
#include "tests/kit/magic_block_writer.h"
#include "tests/kit/story_part_writer.h"

namespace kit {
namespace {

// Thin layer over ByteWriter that names each field shape of the layout; all bytes collect in w,
// which sessionStateBytes takes at the end.
class Out {
 public:
  void u8(std::uint32_t v) { w.u8(v); }
  void u32(std::uint32_t v) { w.u32(v); }
  void i32(std::int32_t v) { w.i32(v); }
  void f32(float v) { w.f32(v); }
  void i64(std::int64_t v) { w.i64(v); }
  // A double goes out as its exact bit pattern through the int64 writer, so msPerFrame keeps every
  // bit and follows the int64 word order.
  void f64(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    i64(static_cast<std::int64_t>(bits));
  }
  void point(const Point3& p) {
    f32(p.x);
    f32(p.y);
    f32(p.z);
  }
  // length, when set, is handed to the counted-string writer in place of the string's own size;
  // fieldsTo25 passes musicLength here to build mismatched counts.
  void text(const std::string& s, std::optional<std::uint32_t> length = {}) { w.counted(s, length); }
  void count(std::size_t n) { w.u32(static_cast<std::uint32_t>(n)); }
  void block(const Bytes& b) {
    count(b.size());
    w.bytes(b);
  }
  void raw(const Bytes& b) { w.bytes(b); }

  ByteWriter w;
};

// v is the state's version; with the default 22 every gated field is written, while v 4 stops
// after the speed and v 3 before it.
void character(Out& o, const KitSavedCharacter& c, std::uint32_t v) {
  o.i32(c.id);
  o.i32(c.handle);
  o.text(c.name);
  o.u8(c.party);
  o.u8(c.hostile);
  o.u8(c.removed);
  o.text(c.model);
  o.i32(c.defaultStatus);
  o.text(c.animation);
  o.i32(c.status);
  o.f32(c.time);
  o.u8(c.restart);
  o.point(c.position);
  o.f32(c.facing);
  o.count(c.path.size());
  for (const Point3& p : c.path) o.point(p);
  o.i32(c.pathIndex);
  o.u8(c.arrival);
  o.u8(c.run);
  o.u8(c.motion);
  o.i32(c.targetExit);
  o.i32(c.followed);
  o.count(c.waypoints.size());
  for (const std::int32_t w : c.waypoints) o.i32(w);
  o.i32(c.waypointCursor);
  o.point(c.drift);
  o.u8(c.driftFlag);
  o.i32(c.hitPoints);
  o.i32(c.maxHitPoints);
  o.i32(c.magic);
  o.i32(c.maxMagic);
  if (v >= 4) o.f32(c.speed);
  if (v >= 5) {
    o.i32(c.shield);
    o.i32(c.maxShield);
    o.u8(c.flag);
    o.u8(c.dead);
    o.i32(c.target);
  }
  if (v >= 22) o.i32(c.unlockExit);
}

void animation(Out& o, const KitSavedAnimation& a, std::uint32_t v) {
  o.i32(a.id);
  o.text(a.name);
  o.text(a.film);
  o.i32(a.x);
  o.i32(a.y);
  o.u8(a.loop);
  o.i64(a.startTick);
  o.i32(a.frameCount);
  o.f64(a.msPerFrame);
  if (v >= 6) {
    o.i32(a.playFlag);
    o.u8(a.stopped);
  }
  if (v >= 14) o.i64(a.lastChange);
}

void namedWords(Out& o, const std::vector<std::pair<std::string, std::pair<std::int32_t, std::int32_t>>>& words) {
  o.count(words.size());
  for (const auto& [name, word] : words) {
    o.text(name);
    o.i32(word.first);
    o.i32(word.second);
  }
}

void fieldsTo25(Out& o, const KitSessionState& s) {
  const std::uint32_t v = s.version;
  o.u32(v);
  o.text(s.room);
  if (v >= 6) o.i32(s.variant);
  o.i64(s.tick);
  o.i32(s.viewX);
  o.i32(s.viewY);
  o.u8(s.scrolling);
  o.i32(s.scrollX);
  o.i32(s.scrollY);
  o.i32(s.inputSystem);
  o.i32(s.roomChanges);
  o.text(s.music, s.musicLength);
  o.i32(s.characterCounter);
  o.i32(s.handleCounter);
  o.i32(s.heroIndex);
  o.i32(s.heroId);
  o.count(s.party.size());
  for (const auto& [id, hero] : s.party) {
    o.u32(id);
    o.u8(hero);
  }
  // characterCount, when set, replaces the list's length, so a test can claim more or fewer
  // records than follow; the records are written either way.
  o.u32(s.characterCount.value_or(static_cast<std::uint32_t>(s.characters.size())));
  for (const KitSavedCharacter& c : s.characters) character(o, c, v);
  o.count(s.animations.size());
  for (const KitSavedAnimation& a : s.animations) animation(o, a, v);
  o.count(s.waypoints.size());
  for (const Point3& p : s.waypoints) o.point(p);
  o.count(s.positions.size());
  for (const KitRememberedPosition& p : s.positions) {
    o.text(p.room);
    o.i32(p.id);
    // From version 6 each coordinate is truncated toward zero into an int32, so 2.7 becomes 2 and
    // -2.7 becomes -2; before that the float goes out unchanged.
    for (const float c : {p.x, p.y, p.z}) {
      if (v >= 6) {
        o.i32(static_cast<std::int32_t>(c));
      } else {
        o.f32(c);
      }
    }
  }
  o.count(s.sounds.size());
  for (const KitLoopingSound& sound : s.sounds) {
    o.u32(sound.id);
    o.u32(sound.set);
    o.u32(sound.entry);
    o.u8(sound.hasPosition);
    o.point(sound.position);
  }
  // globalCount is written as is and every element of globals follows, so the two can disagree on
  // purpose; the defaults agree at 102.
  o.u32(s.globalCount);
  for (const std::int32_t g : s.globals) o.i32(g);
  o.count(s.typedWords.size());
  // No per-word count: each inner vector's elements go out directly, so a well-formed state keeps
  // four words in each.
  for (const std::vector<std::int32_t>& word : s.typedWords) {
    for (const std::int32_t part : word) o.i32(part);
  }
  namedWords(o, s.roomWords);
  namedWords(o, s.levelWords);
  o.u8(s.scriptPresent);
  o.count(s.dataWords.size());
  for (const std::int32_t w : s.dataWords) o.i32(w);
  o.count(s.loadedAnimations.size());
  for (const std::string& name : s.loadedAnimations) o.text(name);
  o.i32(s.soundNumber);
  o.i32(s.animationNumber);
  o.count(s.resultHandles.size());
  for (const auto& [key, value] : s.resultHandles) {
    o.i32(key);
    o.i32(value);
  }
  o.i32(s.resultCounter);
  o.u32(s.randomState);
  o.i32(s.localTimer);
}

// Fields 26 to 38; a version-1 state writes nothing here.
void fieldsFrom26(Out& o, const KitSessionState& s) {
  const std::uint32_t v = s.version;
  if (v >= 2) {
    o.count(s.topics.size());
    for (const auto& [key, index] : s.topics) {
      o.text(key);
      o.i32(index);
    }
    o.count(s.dialogNames.size());
    for (const auto& [id, name] : s.dialogNames) {
      o.i32(id);
      o.text(name);
    }
    o.text(s.defaultDialog);
    for (const std::int32_t w : s.dialogueWords) o.i32(w);
  }
  if (v >= 3) {
    o.u8(s.itemsPresent);
    o.block(s.items);
  }
  if (v >= 4) o.block(s.magic);
  if (v >= 5) o.block(s.combat);
  if (v >= 6) o.block(s.story);
  // Command lists already begin with their own count, so they go out without a block length.
  if (v >= 7) o.raw(s.commandLists);
  if (v >= 8) o.block(s.generators);
  if (v >= 11) {
    o.count(s.roomMemory.size());
    for (const auto& [room, kept] : s.roomMemory) {
      o.text(room);
      o.count(kept.size());
      for (const KitRememberedCharacter& r : kept) {
        o.i32(r.id);
        o.i32(r.handle);
        o.text(r.name);
        o.point(r.position);
        o.f32(r.facing);
        if (v >= 20) o.u8(r.keep);
      }
    }
  }
  if (v >= 12) {
    o.count(s.partyMemory.size());
    for (const std::vector<std::int32_t>& entry : s.partyMemory) {
      for (const std::int32_t w : entry) o.i32(w);
    }
  }
  if (v >= 13) {
    o.i32(s.scrollSpeed);
    o.i32(s.scrollFollow);
  }
  if (v >= 17) o.i64(s.timerStart);
  if (v >= 18) {
    o.count(s.effectPaths.size());
    for (const KitEffectPath& path : s.effectPaths) {
      o.point(path.position);
      o.f32(path.radius);
      o.i32(path.cursor);
      o.count(path.points.size());
      for (const Point3& p : path.points) o.point(p);
    }
  }
  if (v >= 19) {
    o.i32(s.probeCount);
    o.i32(s.probeIndex);
    o.i32(s.unreachable);
    o.u8(s.cleared);
  }
}

}  // namespace

// Starts from the struct defaults and fills the parts whose empty forms are nonempty bytes; items
// and combat stay empty, so their blocks write a zero length.
KitSessionState kitSessionState(const std::string& room) {
  KitSessionState s;
  s.room = room;
  s.magic = freshMagicPart();
  s.story = storyPartBytes(StoryPart{});
  s.commandLists = commandListPart({});
  s.generators = generatorPart(1, {});
  return s;
}

// extra lands after the last field so reader tests can check trailing bytes.
Bytes sessionStateBytes(const KitSessionState& state) {
  Out o;
  fieldsTo25(o, state);
  fieldsFrom26(o, state);
  o.raw(state.extra);
  return o.w.take();
}

// Each held pair becomes a caster, the first number its id and the second its held element.
Bytes freshMagicPart(const std::vector<std::int32_t>& owned, const std::vector<std::pair<std::int32_t, std::int32_t>>& held) {
  MagicBlock block;
  block.owned = owned;
  for (const auto& [id, element] : held) {
    MagicBlockCaster& caster = block.casters.emplace_back();
    caster.id = id;
    caster.held = element;
  }
  return writeMagicBlock(block);
}

}  // namespace kit
