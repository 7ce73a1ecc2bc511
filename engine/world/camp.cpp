/*
 * Sends the companions who were not chosen to the camp room and brings them back when that room is
 * entered. setCompanions drops the chosen ones from the story list and keeps the others in
 * companionIds. sendToCamp writes each of these to the story history, remembers its values and
 * walks it either to its camp position or to a room exit, then empties the list. onEnterRoom, in
 * the camp room only, restores or recreates each hero row whose handle is on the story list,
 * placing it at the position and heading read from that row.
 */
#include "engine/world/camp.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/word_float.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

float wordFloat(std::int32_t word) { return wordAsFloat(static_cast<std::uint32_t>(word)); }

// The character with the handle, or null.
Character* characterWithHandle(World& world, std::int32_t handle) {
  // Linear search over all characters; if handles repeat, the first one found wins.
  for (auto& entry : world.characters) {
    if (entry.second.handle == handle) return &entry.second;
  }
  return nullptr;
}

const CharacterFolder* folderWithHandle(const GameData& catalogue, std::int32_t handle) {
  for (const CharacterFolder& folder : catalogue.characterFolders) {
    if (folder.handleId == handle) return &folder;
  }
  return nullptr;
}

}  // namespace

std::vector<CampPosition> campPositionsOf(const GameData& catalogue) {
  std::vector<CampPosition> positions;
  for (const HeroRow& row : catalogue.heroRows) {
    // Words 0 to 2 of a hero row are x, y and z and word 3 the heading, giving one camp position
    // per row in row order.
    positions.push_back({row.handleId, Vec3{wordFloat(row.words[0]), wordFloat(row.words[1]), wordFloat(row.words[2])},
                         wordFloat(row.words[3])});
  }
  return positions;
}

void Camp::setCompanions(const std::vector<std::int32_t>& chosen, const std::vector<std::int32_t>& others) {
  for (const std::int32_t id : chosen) {
    // Chosen ids with no character are skipped; the others replace companionIds outright, so a
    // second call forgets the previous set.
    if (const Character* character = world.findCharacter(id)) world.storyState.dropListEntries(character->handle);
  }
  companionIds = others;
}

void Camp::sendToCamp(std::int32_t door) {
  // Without a room nothing is sent and companionIds is kept for a later call.
  if (world.room == nullptr) return;
  const GameData* catalogue = world.animationStore.gameDataTables();
  for (const std::int32_t id : companionIds) {
    Character* character = world.findCharacter(id);
    if (character == nullptr) continue;
    StoryState& story = world.storyState;
    story.dropListEntries(character->handle);
    story.history.push_back({character->name, character->handle});
    world.roomMemory.rememberValues(*character);
    // A negative door means the camp position from the catalogue; without a catalogue or a
    // matching hero row the character stays where it stands.
    if (door < 0) {
      if (catalogue != nullptr) {
        for (const CampPosition& camp : campPositionsOf(*catalogue)) {
          if (camp.handle == character->handle) world.walkTo(*character, camp.position, false);
        }
      }
    } else {
      const RoomExit* exit = world.room->findExit(door);
      // An unknown door skips only the walk: the character has already been dropped from the list
      // and written to the history.
      if (exit == nullptr) continue;
      // If the first walk fails it is tried again with the last argument true; the exit is set
      // either way, to be taken on arrival.
      if (!world.walkTo(*character, exit->walkTarget, false)) world.walkTo(*character, exit->walkTarget, true);
      character->exitToTake = door;
    }
    logLine("Takt %lld: %s geht ins Lager", static_cast<long long>(world.tickCount), character->name.c_str());
  }
  // Emptied even when some ids had no character or no exit.
  companionIds.clear();
}

void Camp::onEnterRoom() {
  const GameData* catalogue = world.animationStore.gameDataTables();
  // Does nothing outside the camp room or without a catalogue.
  if (catalogue == nullptr || world.room == nullptr || world.room->name != kCampRoom) return;
  for (const CampPosition& camp : campPositionsOf(*catalogue)) {
    if (!world.storyState.listHasHandle(camp.handle)) continue;
    if (Character* waiting = characterWithHandle(world, camp.handle)) {
      // A character already there is not created twice; only one outside the party gets its
      // remembered values back.
      if (waiting->inParty == 0) world.roomMemory.restoreValues(*waiting);
      continue;
    }
    const CharacterFolder* folder = folderWithHandle(*catalogue, camp.handle);
    if (folder == nullptr) continue;
    // The 'n' prefix makes the new figure a neutral under the first-letter rule.
    Character* created = world.createCharacter("n" + folder->name, camp.position, camp.heading, -1, 0);
    if (created == nullptr) continue;
    // Overwriting the handle with the hero row's lets characterWithHandle find this figure on the
    // next entry, so it is not created again.
    created->handle = camp.handle;
    world.roomMemory.restoreValues(*created);
  }
}

}  // namespace halvex::game
