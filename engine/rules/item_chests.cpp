// Chests: whether one may be opened, the opening once its member stands
// near, the items thrown out one by one and the seals an equipped item
// breaks. Key doors: marked at every reset, locked until a member walks up
// with the key, which is used up.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "common/files.h"
#include "engine/core/angles.h"
#include "engine/core/log.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Sound played when a locked chest refuses to open.
constexpr std::int32_t kRefusalSound = 102;
constexpr std::int32_t kUnlockSound = 227;
constexpr std::int32_t kUnsealingIcon = 56;  // word 13 of the item that breaks the seals
// A chest that is open drops one item on every tick count divisible by this.
constexpr std::int64_t kSpillInterval = 8;
constexpr float kSpillDistance = 220.0f;
constexpr float kSpillAngleStep = 27.0f;
constexpr float kSpillHeightLimit = 300.0f;
// Upper bound, in animation time, for when an opening chest counts as open.
constexpr float kLongestOpening = 14.0f;
constexpr std::int32_t kDoorIntensity = 4;
constexpr std::int32_t kDoorParticleTicks = 20;

bool hasKindLetter(const Character& character, char lower) {
  // A name's first letter, in either case, marks its kind. An empty name matches no kind.
  return !character.name.empty() && std::tolower(static_cast<unsigned char>(character.name.front())) == lower;
}

bool isChest(const Character& character) { return hasKindLetter(character, 'b'); }

bool foeLives(const World& world) {
  return std::any_of(world.characters.begin(), world.characters.end(), [](const auto& entry) {
    // Living characters whose names start with 'f' count as foes. Any one of them keeps locked
    // chests shut.
    return entry.second.dead == 0 && hasKindLetter(entry.second, 'f');
  });
}

std::int32_t objectState(const World& world, std::int32_t id) {
  return world.variables.getObjectWord(id, kCharacterWordKind, kChestStateWord);
}

// The animation played once and held at its end, as the chest's pose.
void holdAnimation(Character& chest, const std::string& name, std::int32_t length, float time) {
  chest.animation = name;
  chest.playOnce = 1;
  chest.holdLastFrame = 1;
  chest.motionState = kMotionOneShot;
  // A length below 1 is raised to 1.
  chest.animationLength = std::max(1, length);
  chest.animationTime = time;
}

std::int32_t exitWordKey(std::int32_t exit) {
  // Each exit takes four consecutive room-word keys from the first exit key. Example: exit 2 uses
  // the first key + 8. The sum is done unsigned so that it cannot overflow as a signed value.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(kFirstExitFlagKey) +
                                   4u * static_cast<std::uint32_t>(exit));
}

}  // namespace

// Example: room "Area/Hall", exit 3 gives "area/hall#3". The room is lowercased, so differently
// cased room names share one key.
std::string exitKey(const std::string& room, std::int32_t exit) { return toLower(room) + "#" + std::to_string(exit); }

// Searches party members in party order and returns the first record of that type any of them
// carries, equipped or not. Members without a character are skipped.
ItemRecord* ItemSystem::findPartyItem(const World& world, std::int32_t type) {
  for (const PartyMember& member : world.party) {
    const Character* character = world.findCharacter(member.characterId);
    if (character == nullptr) continue;
    if (ItemRecord* record = carriedOfType(characterNameKey(*character), type, false)) return record;
  }
  return nullptr;
}

bool ItemSystem::chestHasContents(const World& world, std::int32_t chestId) const {
  const std::int32_t chestState = objectState(world, chestId);
  // A chest already opening, open or emptied reports no contents, so it cannot be opened twice.
  if (chestState == kChestOpening || chestState == kChestOpen || chestState == kChestEmptied) return false;
  if ((world.variables.getObjectWord(chestId, kCharacterWordKind, kCharacterFlagsWord) & kChestSealed) != 0) {
    return false;
  }
  return std::any_of(state.records.begin(), state.records.end(), [&](const ItemRecord& r) {
    return r.place == ItemPlace::Held && r.ownerId == chestId;
  });
}

std::int32_t ItemSystem::chestKeyOf(const World& world, std::int32_t chestId) const {
  // −1 means the chest is not locked. Otherwise the key item's type is stored in a separate word.
  if ((world.variables.getObjectWord(chestId, kCharacterWordKind, kChestLockWord) & kChestLocked) == 0) return -1;
  return world.variables.getObjectWord(chestId, kChestKeyKind, kChestKeyIndex);
}

bool ItemSystem::checkChest(World& world, std::int32_t heroId, std::int32_t chestId) {
  Character* hero = world.findCharacter(heroId);
  if (hero == nullptr || !chestHasContents(world, chestId)) return false;
  const std::int32_t key = chestKeyOf(world, chestId);
  if (key < 0) return true;
  const bool foes = foeLives(world);
  // A locked chest opens only when no foe lives and some party member carries the key. The key is
  // not used up here, unlike at doors.
  if (!foes && findPartyItem(world, key) != nullptr) return true;
  // On refusal the hero stops walking, plays the "no" action, the refusal sound plays and the
  // reason is logged.
  hero->clearPath();
  playAction(world, *hero, "no");
  world.audioSink().playSound(0, 0, kRefusalSound, false, false, nullptr);
  logLine("Gegenstände: Truhe verschlossen (Schlüssel %d%s)", key, foes ? ", Gegner im Raum" : "");
  return false;
}

bool ItemSystem::beginOpenChest(World& world, std::int32_t heroId, std::int32_t chestId) {
  // Cleared first, so a refused chest leaves nothing pending from an earlier request.
  clearPending();
  if (!checkChest(world, heroId, chestId)) return false;
  pendingChest = chestId;
  pendingHero = heroId;
  return true;
}

void ItemSystem::finishChestOpening(World& world) {
  // A pendingChest of 0 means no opening is waiting. Each call checks whether the hero has
  // arrived.
  if (pendingChest == 0) return;
  Character* hero = world.findCharacter(pendingHero);
  Character* chest = world.findCharacter(pendingChest);
  if (hero == nullptr || chest == nullptr) {
    clearPending();
    return;
  }
  if (horizontalDistance(hero->position, chest->position) > kChestReach) {
    // While the hero is still walking the request stays pending for a later call.
    if (!hero->isMoving()) clearPending();  // the walk ended elsewhere
    return;
  }
  hero->clearPath();
  // The ids are copied because clearPending resets them before they are used.
  const std::int32_t heroId = pendingHero;
  const std::int32_t chestId = pendingChest;
  clearPending();
  // Checked again on arrival, because foes or the party's items may have changed during the walk.
  if (!checkChest(world, heroId, chestId)) return;
  world.variables.setObjectWord(chestId, kCharacterWordKind, kChestStateWord, kChestOpening);
  const CharacterAnimationSet* set = chest->animationSet;
  // The idle animation is held as the opening pose only when it does not animate by itself and the
  // chest is not moving.
  if (set != nullptr && !set->idleAnimation.empty() && !set->idleAnimates && !chest->isMoving()) {
    holdAnimation(*chest, set->idleAnimation, set->idleLength, 0.0f);
  }
}

void ItemSystem::advanceChests(World& world) {
  for (auto& [id, chest] : world.characters) {
    if (!isChest(chest)) continue;
    switch (objectState(world, id)) {
      case kChestOpening: {
        // Example: an animation 30 long counts as open at time 14, and one 10 long at time 9. An
        // animation that is not a one-shot counts as open at once.
        const float end = std::min(static_cast<float>(chest.animationLength) - 1.0f, kLongestOpening);
        if (chest.playOnce == 0 || chest.animationTime >= end) {
          world.variables.setObjectWord(id, kCharacterWordKind, kChestStateWord, kChestOpen);
        }
        break;
      }
      case kChestOpen: {
        const std::int32_t chestId = id;
        const bool holds = std::any_of(state.records.begin(), state.records.end(), [&](const ItemRecord& r) {
          return r.place == ItemPlace::Held && r.ownerId == chestId;
        });
        // Once the last held item has been thrown out, the chest becomes emptied.
        if (!holds) {
          world.variables.setObjectWord(id, kCharacterWordKind, kChestStateWord, kChestEmptied);
        } else if (world.tickCount % kSpillInterval == 0) {
          spillChestItem(world, chest);
        }
        break;
      }
      case kChestEmptied: {
        const CharacterAnimationSet* set = chest.animationSet;
        // Runs once: holdAnimation sets holdLastFrame, so later ticks skip this.
        if (chest.holdLastFrame == 0 && set != nullptr && !set->walkAnimation.empty()) {
          const std::int32_t length = std::max(1, set->walkLength);
          // The walk animation is shown stopped on its last frame as the emptied pose.
          holdAnimation(chest, set->walkAnimation, length, static_cast<float>(length - 1));
        }
        break;
      }
      default: break;
    }
  }
}

void ItemSystem::spillChestItem(World& world, const Character& chest) {
  ItemRecord* first = nullptr;
  std::int32_t n = 0;
  for (ItemRecord& record : state.records) {
    if (record.place != ItemPlace::Held || record.ownerId != chest.id) continue;
    // Items leave in creation order. The count n sets the throw direction.
    if (first == nullptr) first = &record;
    ++n;
  }
  if (first == nullptr || world.room == nullptr) return;
  // Directions alternate around the facing as the count falls. n = 5 gives 2 steps, 4 gives −2, 3
  // gives 1, 2 gives −1 and 1 gives 0 (straight ahead).
  const std::int32_t k = (n % 2 == 1 ? 1 : -1) * (n / 2);
  // 27 degrees per step are added to the facing before converting to radians.
  const float angle = radiansOf(kSpillAngleStep * static_cast<float>(k) + chest.facing);
  const Vec3 candidate{chest.position.x + std::sin(angle) * kSpillDistance, chest.position.y,
                       chest.position.z + std::cos(angle) * kSpillDistance};
  Vec3 floor;
  // Falls back to the chest's own position when no floor is found or the floor lies 300 or more
  // units above or below the chest.
  Vec3 landing = chest.position;
  if (world.room->navMesh.placeOnFloor(candidate, floor) &&
      std::fabs(floor.y - chest.position.y) < kSpillHeightLimit) {
    landing = floor;
  }
  // Laying the item in the room removes it from the chest, so the next spill counts one fewer.
  layDown(*first, world.room->name, landing);
}

void ItemSystem::unsealChests(World& world) {
  bool unsealing = false;
  for (const PartyMember& member : world.party) {
    const Character* character = world.findCharacter(member.characterId);
    if (character == nullptr) continue;
    const std::string key = characterNameKey(*character);
    // Each member is tested for an equipped, carried item whose definition has the unsealing icon
    // in word 13. The first such member ends the search.
    unsealing = std::any_of(state.records.begin(), state.records.end(), [&](const ItemRecord& r) {
      const ItemDef* item = r.equipped && r.place == ItemPlace::Carried && r.ownerKey == key ? definition(r.type)
                                                                                             : nullptr;
      return item != nullptr && item->raw[13] == kUnsealingIcon;
    });
    if (unsealing) break;
  }
  if (!unsealing) return;
  // One such item breaks the seals of every chest in the world's characters at once.
  for (const auto& [id, character] : world.characters) {
    if (!isChest(character)) continue;
    const std::int32_t flags = world.variables.getObjectWord(id, kCharacterWordKind, kCharacterFlagsWord);
    // Only a seal is written: the words stay as they were otherwise.
    if ((flags & kChestSealed) != 0) {
      world.variables.setObjectWord(id, kCharacterWordKind, kCharacterFlagsWord, flags & ~kChestSealed);
    }
  }
}

void ItemSystem::markKeyDoors(GameVariables& variables) {
  for (const DoorKeyEntry& door : tables_.doorKeys) {
    // Room words are keyed by the lowercased "area/room".
    const std::string room = toLower(door.area + "/" + door.room);
    const std::int32_t key = exitWordKey(door.door);
    // ORs the key-door bit into the exit's word and leaves the other bits as they were.
    variables.setRoomWord(room, key, variables.getRoomWord(room, key) | kExitKeyDoor);
  }
}

const DoorKeyEntry* ItemSystem::doorOfExit(const World& world, std::int32_t exit) const {
  return world.room != nullptr ? findDoorKeyEntry(tables_.doorKeys, world.room->name, exit) : nullptr;
}

bool ItemSystem::isExitLocked(World& world, std::int32_t door) {
  if ((world.exitFlags(door) & kExitKeyDoor) == 0) return false;  // also without room or outside 0 to 7
  // A key door stays locked until its exit key is recorded as unlocked, whatever the room word
  // says.
  return state.unlockedExits.count(exitKey(world.room->name, door)) == 0;
}

bool ItemSystem::canUnlockExit(World& world, std::int32_t door, Vec3& point) {
  // Besides being locked, the exit must be in the open state without the closed bit.
  if (!isExitLocked(world, door) || (world.exitFlags(door) & (kExitOpen | kExitClosed)) != kExitOpen) return false;
  const DoorKeyEntry* entry = doorOfExit(world, door);
  // The door's table entry must have flag bit 0 set, and some party member must carry its key
  // item.
  if (entry == nullptr || (entry->flags & 1) == 0 || findPartyItem(world, entry->keyItem) == nullptr) return false;
  // point is written only on success, from the entry's first three values.
  point = Vec3{entry->values[0], entry->values[1], entry->values[2]};
  return true;
}

void ItemSystem::unlockExit(World& world, std::int32_t id, std::int32_t door) {
  const DoorKeyEntry* entry = doorOfExit(world, door);
  if (entry == nullptr || !isExitLocked(world, door)) return;
  ItemRecord* key = findPartyItem(world, entry->keyItem);
  if (key == nullptr) return;
  const std::string& room = world.room->name;
  // Recorded in both the saved item state and the room word, so isExitLocked reports the exit open
  // afterwards.
  state.unlockedExits.insert(exitKey(room, door));
  const std::int32_t wordKey = exitWordKey(door);
  world.variables.setRoomWord(room, wordKey, world.variables.getRoomWord(room, wordKey) & ~kExitKeyDoor);
  // The definition is fetched before the key piece is used up. Its name goes into the log line.
  const ItemDef* item = definition(key->type);
  // One piece of the key stack is used up. The last piece makes the record gone.
  useOnePiece(*key);
  world.magic().setDoorParticleEffect(door, kDoorIntensity, 0, kDoorParticleTicks);
  if (const Character* character = world.findCharacter(id)) {
    // The sound plays only when the unlocking character exists, at its position.
    world.audioSink().playSound(0, 0, kUnlockSound, false, true, &character->position);
  }
  logLine("Gegenstände: Ausgang %d in %s mit %s aufgeschlossen", door, room.c_str(),
          item != nullptr ? item->key.c_str() : "?");
}

}  // namespace halvex::game
