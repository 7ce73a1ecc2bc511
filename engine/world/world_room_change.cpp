/*
 * Moves the World from its room into another and places its travellers there. changeRoom lowers
 * the name and checks that the room's data exists. It then runs the old script's second entry,
 * stops every sound, applies any requested state word and loads the room's variant.
 * enterLoadedRoom replaces the script machine, swaps the rooms, keeps only the travellers among
 * the characters and clears the per-room records. It then places the travellers at a door or a
 * position before running the new room's initial script. Travellers are the party, in party order,
 * followed by the other living, unremoved characters whose names qualify.
 */
#include <algorithm>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/formats/floor_queries.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/face_hits.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// A name counts when it begins with 'h' or 'H' and ends with a dot: "Hugo." counts, "hugo" and
// "Hugo" do not.
bool isTravellerName(const std::string& name) {
  return !name.empty() && (name.front() == 'h' || name.front() == 'H') && name.back() == '.';
}

bool contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Exit faces stop projectiles when the exit has a key door or is closed,
// unless its flag word lets projectiles pass.
bool exitStopsProjectiles(std::int32_t word) {
  // Both tests must hold: a closed exit whose word also has the pass bit lets projectiles through,
  // and an open exit with no key door never stops them.
  return (word & (kExitKeyDoor | kExitClosed)) != 0 && (word & kExitLetsProjectilesPass) == 0;
}

}  // namespace

void World::changeRoom(const std::string& requestedName, std::int32_t door, bool arrive,
                       const RoomChangeRequest* request) {
  // The lowered name is used for the data path, the room words and the load, so requests differing
  // only in case reach the same room.
  const std::string name = toLower(requestedName);
  if (room != nullptr) {
    // Only variant 0's pak is checked; when it is missing the World keeps its room untouched.
    // Without a current room this check is skipped and the load itself must succeed.
    if (!fileExists(dataRoot.roomVariantPakPath(name, 0))) {
      logLine("Takt %lld: Raum %s fehlt, es bleibt bei %s", static_cast<long long>(tickCount), name.c_str(),
              room->name.c_str());
      return;
    }
    // The leaving room's second script runs only when a script file is loaded.
    if (scriptVm->file() != nullptr) scriptVm->runScript2();
    // The sink forgets its looping sounds, and so do the scripts' handles.
    // (Without a room, as after a reset before a saved game is applied,
    // the handles restored with it stay.)
    audio_->stopAllSounds();
    loopingSounds.clear();
  }
  // The requested state is written into the target room's word before its variant word is read and
  // the room is loaded.
  if (request != nullptr && request->setState == 1) variables.setRoomWord(name, kRoomStateKey, request->stateValue);
  const std::int32_t variant = variables.getRoomWord(name, kRoomVariantKey);
  // The room is read whole before enterLoadedRoom changes any World state, so a load that throws
  // leaves the World in its old room.
  enterLoadedRoom(loadRoom(dataRoot, areaTable, name, variant), door, arrive, request);
}

// From here on nothing fails: the room is read whole.
void World::enterLoadedRoom(std::unique_ptr<Room> loaded, std::int32_t door, bool arrive,
                            const RoomChangeRequest* request) {
  const WorldGlobalSlots& globals = worldGlobalSlots();
  // Clicks and the open-all-doors flag from the old room are cleared before anything of the new
  // room runs.
  setEngineGlobal(globals.clickedDoor, -1);
  setEngineGlobal(globals.clickedCharacter, -1);
  setEngineGlobal(globals.openAllDoors, 0);
  // The old machine points into the old room's script: it goes first.
  scriptVm = std::make_unique<ScriptVm>(api, variables);
  // roomMemory must see the old room before it is replaced; it enters the new one only after the
  // per-room records below are cleared.
  if (room != nullptr) roomMemory.leave(*room);
  room = std::move(loaded);

  // The keep list is taken before the erase, so every non-traveller character of the old room is
  // dropped.
  const std::vector<std::int32_t> kept = travellers();
  std::erase_if(characters, [&](const auto& entry) { return !contains(kept, entry.first); });
  combat_->enterRoom();
  resetExitFlags();
  enemyGenerators.reset();
  commandLists.clear();
  roomAnimations.clear();
  waypoints.clear();
  teleportZones.clear();
  magic_->clearRoom();
  forcedScroll.active = 0;
  setEngineGlobal(globals.doorRestriction, 0);
  dialogue_->enterRoom(room->name);
  inputMode = kInputModeNormal;
  roomMemory.enter(*room);

  // A request's door overrides the door argument, both for placement and for the log.
  const std::int32_t arrivalDoor = request != nullptr ? request->door : door;
  if (arrive) {
    // A requested position wins over a door; with arrive false no one is moved.
    if (request != nullptr && request->hasPosition != 0) {
      arriveAtPosition(request->position);
    } else {
      arriveAtDoor(arrivalDoor);
    }
  }
  // The visit is recorded with the request's arrivalDoor, which can differ from the door used to
  // place the travellers.
  storyState.recordRoomVisit(room->name, request != nullptr ? request->arrivalDoor : door);
  logLine("Raum %s betreten (Ankunft Ausgang %d%s%s), Variante %d, %zu Ausgänge, Takt %lld", room->name.c_str(),
          arrivalDoor, request != nullptr ? ", " : "", request != nullptr ? request->reason.c_str() : "",
          room->variant, room->exits.size(), static_cast<long long>(tickCount));
  updateCamera(true);

  if (room->hasScript != 0) {
    scriptVm->load(room->script, room->name, room->area);
    // controlChar is set before runInit, so the initial script sees the selected hero.
    if (const Character* hero = selectedCharacter()) setEngineGlobal(globals.controlChar, hero->id);
    scriptVm->runInit();
  }
  camp.onEnterRoom();
  updateCamera(true);  // the initial script may have moved the hero
  // The count is raised through unsigned arithmetic so it wraps instead of overflowing.
  // travelToMapPlace compares it before and after to learn whether a change happened.
  roomChangeCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(roomChangeCount) + 1u);
}

std::vector<std::int32_t> World::travellers() const {
  std::vector<std::int32_t> partyIds;
  for (const PartyMember& member : party) partyIds.push_back(member.characterId);
  std::vector<std::int32_t> ids = partyIds;
  for (const auto& [id, character] : characters) {
    // Party ids were added first, so a party member whose name also qualifies is not listed twice.
    if (isTravellerName(character.name) && character.dead == 0 && character.removed == 0 && !contains(partyIds, id)) {
      ids.push_back(id);
    }
  }
  return ids;
}

Vec3 World::onFloor(Vec3 point, bool* found) const {
  Vec3 placed;
  // Without a room, or when the point cannot be placed on the nav mesh, the point comes back
  // unchanged and found is false.
  const bool onMesh = room != nullptr && room->navMesh.placeOnFloor(point, placed);
  if (found != nullptr) *found = onMesh;
  return onMesh ? placed : point;
}

void World::standTraveller(Character& character, Vec3 position) {
  // Any path, pending exit, door to unlock, one-shot animation and steering are dropped, so the
  // traveller stands idle at the new spot.
  character.path.clear();
  character.pathIndex = 0;
  character.exitToTake = -1;
  character.doorToUnlock = -1;
  character.playOnce = 0;
  character.steeringActive = 0;
  character.position = position;
}

void World::arriveAtDoor(std::int32_t door) {
  if (room == nullptr) return;
  // A negative door means appearing at the first exit without walking in; walkIn keeps the
  // original sign after door is replaced.
  const bool walkIn = door >= 0;
  if (door < 0 && !room->exits.empty()) door = room->exits.front().exitNumber;
  Vec3 start;
  Vec3 inside;
  ExitPose pose;
  if (door >= 0 && exitPoseForDoor(room->walkData, door, pose)) {
    start = onFloor(pose.approachPoint);
    inside = onFloor(pose.arrivalPoint);
    // Without a walk-in, everyone starts on the arrival point inside the door.
    if (!walkIn) start = inside;
  } else {
    Vec3 centre;
    largestFloorCentre(room->data.geometry, centre);
    start = inside = onFloor(centre);
  }
  const std::vector<std::int32_t> ids = travellers();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    Character* character = findCharacter(ids[i]);
    if (character == nullptr) continue;
    // Each later traveller is shifted back diagonally: with spacing s, the traveller at i = 2
    // starts at start minus 2s in x and z, dropped onto the floor.
    const float offset = kTravellerSpacing * static_cast<float>(i);
    standTraveller(*character, i == 0 ? start : onFloor(Vec3{start.x - offset, start.y, start.z - offset}));
    character->facing = headingDegrees(start, inside, character->facing);
    // Only the traveller whose position in the traveller list equals selectedIndex walks inward;
    // the others stay at their start points.
    if (walkIn && static_cast<std::int64_t>(i) == selectedIndex) walkTo(*character, inside, false);
    updateMotionAnimation(*character);
  }
}

void World::arriveAtPosition(Vec3 position) {
  if (room == nullptr) return;
  const Vec3 p = onFloor(position);
  const std::vector<std::int32_t> ids = travellers();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    Character* character = findCharacter(ids[i]);
    if (character == nullptr) continue;
    Vec3 at = p;
    if (i != 0) {
      const float offset = kTravellerSpacing * static_cast<float>(i);
      bool found = false;
      // Unlike arriveAtDoor, an offset point that misses the floor falls back to the shared point
      // p rather than keeping the unplaced offset.
      const Vec3 placed = onFloor(Vec3{p.x - offset, p.y, p.z - offset}, &found);
      if (found) at = placed;
    }
    standTraveller(*character, at);
    updateMotionAnimation(*character);
  }
}

void World::toolSetRoomDataWord(std::uint32_t index, std::int32_t value) {
  // The write is ignored when no script is loaded or the index is past the last data word.
  if (scriptVm->file() == nullptr || index >= scriptVm->dataWordCount()) return;
  scriptVm->setDataWord(index, value);
  logLine("Takt %lld: Werkzeug: Datenwort %u des Raumskripts = %d", static_cast<long long>(tickCount), index, value);
}

bool World::projectileHitsFace(Vec3 from, Vec3 to) {
  if (room == nullptr) return false;
  const RoomGeometry& geometry = room->data.geometry;
  // Whether a face blocks is decided by the flags its exit has now, so opening or closing an exit
  // changes what projectiles hit.
  const FaceHit hit = segmentFaceHit(geometry, room->walkData, from, to, [&](std::uint32_t face) {
    return exitStopsProjectiles(exitFlags(unpackExit(face, geometry.faces[face].param).exitNumber));
  });
  if (!hit.found) return false;
  // Any face hit returns true, but only zones in the collision range are passed on to scripts
  // through the collision-type global.
  if (hit.zone >= kFirstCollisionZone && hit.zone <= kLastCollisionZone) {
    setEngineGlobal(worldGlobalSlots().collisionType, hit.zone);
    logLine("Takt %lld: Geschoss trifft Fläche %d (global_collision_type)", static_cast<long long>(tickCount),
            static_cast<int>(hit.zone));
  }
  return true;
}

}  // namespace halvex::game
