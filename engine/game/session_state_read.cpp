// The first phase of loading a session state: every field read into local
// copies, every part checked by its owner, the room and its script loaded
// aside. The World is only read (its data root, area table, animation
// store, script functions and game variables 0 and 1, which a failed
// script check puts back).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/byte_view.h"
#include "engine/core/data_root.h"
#include "engine/game/session_state.h"
#include "engine/game/session_state_parts.h"
#include "engine/world/command_list_part.h"
#include "engine/world/world.h"

namespace halvex::game {

// Also declared in session_state_apply.cpp, which calls it; defined at the end of this file.
SessionParts readSessionParts(World& world, const std::uint8_t* data, std::uint32_t length);

namespace {

// A name that becomes part of a data path must stay inside the game's data.
std::string dataName(ByteReader& in) {
  std::string name = in.readString();
  // isContainedDataName decides containment, and the name is refused whole rather than altered.
  if (!isContainedDataName(name)) {
    std::string shown = name;  // a zero byte would end the message
    std::replace(shown.begin(), shown.end(), '\0', '?');
    failSave("Name außerhalb der Spieldaten: " + shown);
  }
  return name;
}

// A float of an old block to the nearest integer, halves away from zero;
// saturated, NaN 0.
std::int32_t roundedWord(float value) {
  // std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
  if (std::isnan(value)) return 0;
  const float rounded = std::round(value);
  // 2147483648 is 2^31, exact in float, and no float at or above it fits in int32, so 3e9 gives
  // INT32_MAX.
  if (rounded >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (rounded <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(rounded);
}

// Stores any true read as 1, so flags hold only 0 or 1.
std::uint8_t flag(ByteReader& in) { return in.readBool() ? 1 : 0; }

// The fields are read in the same order they were written. Fields gated by version are read only
// for blocks that hold them and otherwise keep Character's defaults.
Character readCharacter(ByteReader& in, std::uint32_t version) {
  Character c;
  c.id = in.readI32();
  c.handle = in.readI32();
  c.name = dataName(in);
  c.inParty = flag(in);
  c.hostile = flag(in);
  c.removed = flag(in);
  in.readString();  // the model drawn: found again from the name
  c.idleLength = in.readI32();
  c.animation = dataName(in);
  c.animationLength = in.readI32();
  c.animationTime = in.readFloat();
  c.playOnce = flag(in);
  c.position = in.readVec3();
  c.facing = in.readFloat();
  // The count is read first, then the points are filled in order.
  c.path.resize(in.readCount(kMinVec3));
  for (Vec3& point : c.path) point = in.readVec3();
  c.pathIndex = in.readU32();
  c.directMove = flag(in);
  c.running = flag(in);
  c.motionState = in.readU8();
  c.exitToTake = in.readI32();
  c.followId = in.readI32();
  c.waypointNumbers.resize(in.readCount(kMinWord));
  for (std::int32_t& number : c.waypointNumbers) number = in.readI32();
  c.waypointCursor = in.readU32();
  c.steering = in.readVec3();
  c.steeringActive = flag(in);
  c.hitPoints = in.readI32();
  c.maxHitPoints = in.readI32();
  c.magicPoints = in.readI32();
  c.maxMagicPoints = in.readI32();
  if (version >= kSinceMagic) c.animationSpeed = in.readFloat();
  if (version >= kSinceCombat) {
    c.shieldHits = in.readI32();
    c.maxShieldHits = in.readI32();
    c.holdLastFrame = flag(in);
    c.dead = flag(in);
    c.targetId = in.readI32();
  }
  if (version >= kSinceDoorToUnlock) c.doorToUnlock = in.readI32();
  return c;
}

RoomAnimation readRoomAnimation(ByteReader& in, std::uint32_t version, std::int64_t tick) {
  RoomAnimation a;
  a.id = in.readI32();
  // ownerKey is set equal to the saved id.
  a.ownerKey = a.id;
  a.name = dataName(in);
  a.path = dataName(in);
  a.x = in.readI32();
  a.y = in.readI32();
  a.loop = flag(in);
  a.startTick = in.readI64();
  a.frameCount = in.readI32();
  const auto bits = static_cast<std::uint64_t>(in.readI64());
  // The 8 raw bytes go into msPerFrame unchanged, as a copy of bits rather than a numeric
  // conversion.
  std::memcpy(&a.msPerFrame, &bits, sizeof bits);
  if (version >= kSinceStory) {
    a.playWordAddress = in.readI32();
    a.stopped = flag(in);
  }
  if (version >= kSinceFrameChangeTick) a.lastFrameChangeTick = in.readI64();
  // For example, a stopped animation in a version 20 block saved at tick 9000 gets startTick 9000.
  if (version < kSinceStoppedStartTick && a.stopped != 0) a.startTick = tick;
  return a;
}

void readNamedWords(ByteReader& in, NamedWords& words) {
  for (std::uint32_t n = in.readCount(kMinNamedWord); n > 0; --n) {
    NamedWordKey key;
    key.name = in.readString();
    key.index = in.readI32();
    // A repeated key overwrites the earlier value.
    words[std::move(key)] = in.readI32();
  }
}

void readVariables(ByteReader& in, GameVariables& variables) {
  // The saved count must equal this engine's global count, because the loop below reads exactly as
  // many globals as the array holds.
  if (in.readU32() != kEngineGlobalCount) failSave("Zahl der Spielvariablen passt nicht");
  for (std::int32_t& global : variables.globals) global = in.readI32();
  for (std::uint32_t n = in.readCount(kMinTypedWord); n > 0; --n) {
    ObjectWordKey key;
    key.owner = in.readI32();
    key.kind = in.readU32();
    key.index = in.readU32();
    variables.objectWords[key] = in.readI32();
  }
  readNamedWords(in, variables.roomWords);
  readNamedWords(in, variables.levelWords);
}

// Topic indexes by key, then dialog names by character id, then the scalar dialogue values, all in
// saved order.
void readDialogue(ByteReader& in, DialogueSavedValues& d) {
  for (std::uint32_t n = in.readCount(kMinPair); n > 0; --n) {
    std::string key = in.readString();
    d.topicIndex[std::move(key)] = in.readI32();
  }
  for (std::uint32_t n = in.readCount(kMinPair); n > 0; --n) {
    const std::int32_t id = in.readI32();
    d.characterDialogNames[id] = in.readString();
  }
  d.defaultDialogName = in.readString();
  d.pauseTicks = in.readI32();
  d.reply = in.readI32();
  d.savedInputSystem = in.readI32();
  d.changeCount = in.readI32();
  d.speechCounter = in.readI32();
}

// Fields 27 to 32, each part checked by its owner where it is read.
void readParts(ByteReader& in, World& world, SessionParts& s) {
  const std::uint32_t v = s.version;
  if (v >= kSinceItems) {
    s.itemsPresent = in.readBool();
    // The blob is read even when itemsPresent is false, so the reader stays aligned with the
    // fields that follow.
    s.items = in.readBlob();
    if (s.itemsPresent) world.itemSink().validateState(s.items.data, s.items.size);
  }
  if (v >= kSinceMagic) {
    s.magic = in.readBlob();
    // Each owner checks its blob with false here and leaves the World's state for the apply phase.
    world.magic().readState(s.magic, false);
  }
  if (v >= kSinceCombat) {
    s.combat = in.readBlob();
    // Without a combat system the blob is kept unchecked, and the apply phase skips it as well.
    if (world.combatSystem() != nullptr && s.combat.size != 0) world.combatSystem()->readState(s.combat, false);
  }
  if (v >= kSinceStory) {
    s.story = in.readBlob();
    world.storyState.load(s.story, false);
  }
  // The command list part reads its own layout according to the version.
  if (v >= kSinceCommandLists) s.commandLists = readCommandListPart(in, static_cast<std::int32_t>(v));
  if (v >= kSinceGenerators) {
    s.generators = in.readBlob();
    world.enemyGenerators.load(s.generators.data, s.generators.size, false);
  }
}

void readRoomMemory(ByteReader& in, SessionParts& s) {
  if (s.version >= kSinceRoomMemory) {
    for (std::uint32_t rooms = in.readCount(kMinRoomMemoryRoom); rooms > 0; --rooms) {
      // A repeated room name reuses its entry, whose list is resized and overwritten by the later
      // one.
      std::vector<RememberedCharacter>& kept = s.roomMemory[in.readString()];
      kept.resize(in.readCount(kMinRememberedCharacter));
      for (RememberedCharacter& r : kept) {
        r.id = in.readI32();
        r.handle = in.readI32();
        r.name = dataName(in);
        r.position = in.readVec3();
        r.heading = in.readFloat();
        // Older blocks leave joinsParty at its default.
        if (s.version >= kSinceKeepFlag) r.joinsParty = flag(in);
      }
    }
  }
  if (s.version >= kSincePartyMemory) {
    for (std::uint32_t n = in.readCount(kMinCompanionValues); n > 0; --n) {
      const std::int32_t handle = in.readI32();
      // Companion values are keyed by handle, and a repeated handle overwrites the earlier entry.
      CompanionValues& v = s.companionValues[handle];
      v.id = in.readI32();
      v.maxHitPoints = in.readI32();
      v.magicPoints = in.readI32();
      v.maxMagicPoints = in.readI32();
      v.orbElement = in.readI32();
    }
  }
}

void readLateFields(ByteReader& in, SessionParts& s) {
  const std::uint32_t v = s.version;
  if (v >= kSinceScrollOptions) {
    // Speed and follow id came later than the scroll's active flag and target, which readFields
    // reads near the start.
    s.forcedScroll.speed = in.readI32();
    s.forcedScroll.followId = in.readI32();
  }
  if (v >= kSinceTimerStart) s.timerStart = in.readI64();
  if (v >= kSinceTeleportZones) {
    s.teleportZones.resize(in.readCount(kMinTeleportZone));
    for (TeleportZone& zone : s.teleportZones) {
      zone.centre = in.readVec3();
      zone.radius = in.readFloat();
      zone.cursor = in.readU32();
      zone.targets.resize(in.readCount(kMinVec3));
      for (Vec3& target : zone.targets) target = in.readVec3();
    }
  }
  if (v >= kSinceClearance) {
    s.clearance.probeCount = in.readI32();
    s.clearance.probeIndex = in.readI32();
    s.clearance.unreachableCount = in.readI32();
    s.clearance.cleared = flag(in);
  }
}

// Fields 2 to 38.
void readFields(ByteReader& in, World& world, SessionParts& s) {
  // The order below must stay exactly as the writer's, since every read advances the same cursor.
  const std::uint32_t v = s.version;
  s.roomName = dataName(in);
  if (v >= kSinceStory) s.roomVariant = in.readI32();
  s.tick = in.readI64();
  s.scrollX = in.readI32();
  s.scrollY = in.readI32();
  s.forcedScroll.active = flag(in);
  s.forcedScroll.targetX = in.readI32();
  s.forcedScroll.targetY = in.readI32();
  s.inputMode = in.readI32();
  s.roomChangeCount = in.readI32();
  s.musicName = dataName(in);
  s.idCounter = in.readI32();
  s.handleCounter = in.readI32();
  s.selectedIndex = in.readI32();
  s.heroId = in.readI32();
  s.party.resize(in.readCount(kMinPartyMember));
  for (PartyMember& member : s.party) {
    member.characterId = in.readI32();
    member.selected = flag(in);
  }
  for (std::uint32_t n = in.readCount(kMinCharacter); n > 0; --n) {
    Character character = readCharacter(in, v);
    const std::int32_t id = character.id;
    // Duplicate character ids are refused, because the map keeps only one and the other would
    // vanish.
    if (!s.characters.emplace(id, std::move(character)).second) failSave("Figur doppelt");
  }
  s.roomAnimations.resize(in.readCount(kMinRoomAnimation));
  // The saved tick is passed in so that stopped animations from old blocks restart at it.
  for (RoomAnimation& animation : s.roomAnimations) animation = readRoomAnimation(in, v, s.tick);
  s.waypoints.resize(in.readCount(kMinVec3));
  for (Vec3& point : s.waypoints) point = in.readVec3();
  for (std::uint32_t n = in.readCount(kMinRememberedPosition); n > 0; --n) {
    RememberedPositionKey key;
    key.room = in.readString();
    key.id = in.readI32();
    RememberedPosition& p = s.rememberedPositions[std::move(key)];
    // From version 6 on, positions are whole numbers. Older ones are floats, so 10.5 becomes 11
    // and -0.4 becomes 0.
    if (v >= kSinceStory) {
      p.x = in.readI32();
      p.y = in.readI32();
      p.z = in.readI32();
    } else {
      p.x = roundedWord(in.readFloat());
      p.y = roundedWord(in.readFloat());
      p.z = roundedWord(in.readFloat());
    }
  }
  for (std::uint32_t n = in.readCount(kMinLoopingSound); n > 0; --n) {
    const std::int32_t id = in.readI32();
    LoopingSound& sound = s.loopingSounds[id];
    sound.soundSet = in.readI32();
    sound.soundNumber = in.readI32();
    sound.hasPosition = flag(in);
    sound.position = in.readVec3();
  }
  readVariables(in, s.variables);
  // The flag is checked against the room only later, in loadRoomAside.
  s.scriptPresent = in.readBool();
  s.dataWords.resize(in.readCount(kMinWord));
  for (std::int32_t& word : s.dataWords) word = in.readI32();
  s.loadedAnimationNames.resize(in.readCount(kMinWord));
  for (std::string& name : s.loadedAnimationNames) name = dataName(in);
  s.nextSoundHandle = in.readI32();
  s.nextRoomAnimationHandle = in.readI32();
  for (std::uint32_t n = in.readCount(kMinPair); n > 0; --n) {
    const std::int32_t key = in.readI32();
    s.apiHandles[key] = in.readI32();
  }
  s.apiHandleCounter = in.readI32();
  s.apiRandomSeed = in.readU32();
  s.apiTimerStart = in.readI32();
  if (v >= kSinceDialogue) readDialogue(in, s.dialogue);
  // Parts, room memory and late fields follow the dialogue in this order, as they were written.
  readParts(in, world, s);
  readRoomMemory(in, s);
  readLateFields(in, s);
}

// The room and a script machine of its own, the saved data words put in.
void loadRoomAside(World& world, SessionParts& s) {
  // The room is loaded with the saved variant, and loadRoom's errors pass on.
  s.room = loadRoom(world.dataRoot, world.areaTable, s.roomName, s.roomVariant);
  for (auto& [id, character] : s.characters) {
    const CharacterAnimationSet* set = world.animationStore.characterAnimations(character.name);
    // A set gives its character its idle animation: one saved without an
    // animation had none (an enemy made without a template).
    if (set != nullptr && character.animation.empty() && !set->idleAnimation.empty()) set = nullptr;
    character.animationSet = set;
    if (set != nullptr) character.idleAnimation = set->idleAnimation;
  }
  // The machine shares the World's api and variables, but stays in SessionParts until it is
  // applied.
  s.scriptVm = std::make_unique<ScriptVm>(world.api, world.variables);
  const std::string noScript = "Raum " + s.roomName + " hat kein Skript, der Stand erwartet eins";
  if (!s.scriptPresent) {
    // A missing script with data words is refused. A missing script with no words is accepted,
    // even if the room has a script.
    if (!s.dataWords.empty()) failSave(noScript);
    return;
  }
  if (s.room->hasScript == 0) failSave(noScript);
  // Globals 0 and 1 are kept before load, so that a data word mismatch can put them back before
  // refusing.
  const std::int32_t level = world.variables.globals[0];
  const std::int32_t scene = world.variables.globals[1];
  s.scriptVm->load(s.room->script, s.room->name, s.room->area);
  const std::uint32_t count = s.scriptVm->dataWordCount();
  if (count != s.dataWords.size()) {
    world.variables.globals[0] = level;
    world.variables.globals[1] = scene;
    failSave("Datenabschnitt des Raumskripts " + s.roomName + " hat " + std::to_string(count) +
             " Wörter, gespeichert " + std::to_string(s.dataWords.size()) + " (andere Spieldaten?)");
  }
  // The counts are known to be equal here, so each saved word goes to the same index.
  for (std::uint32_t i = 0; i < count; ++i) s.scriptVm->setDataWord(i, s.dataWords[i]);
}

}  // namespace

SessionParts readSessionParts(World& world, const std::uint8_t* data, std::uint32_t length) {
  // The reader works over the caller's bytes for the whole first phase.
  ByteReader in(ByteView{data, length});
  SessionParts s;
  s.version = in.readU32();
  // Version 0 and versions above 22 are refused.
  if (s.version == 0 || s.version > kSessionStateVersion) {
    failSave("Zustand in Version " + std::to_string(s.version) + ", erwartet bis " +
             std::to_string(kSessionStateVersion));
  }
  readFields(in, world, s);
  // Bytes left over are refused, so a block must end exactly at the last field of its version.
  if (in.remaining() != 0) failSave("Daten hinter dem Zustand");
  // With a party of 3 only 0 to 2 pass, while an empty party accepts any index that is not
  // negative.
  if (s.selectedIndex < 0 || (!s.party.empty() && static_cast<std::size_t>(s.selectedIndex) >= s.party.size())) {
    failSave("primärer Held außerhalb der Gruppe");
  }
  // The room and script are loaded last, after every field has been read and checked.
  loadRoomAside(world, s);
  return s;
}

}  // namespace halvex::game
