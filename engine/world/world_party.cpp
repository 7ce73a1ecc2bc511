/*
 * Sets up the party for a new game or a start in a given room, and changes it as characters join,
 * leave or are chosen as companions. The party is an ordered list of character ids with selection
 * flags, and selectedIndex picks its leader. joinParty and chooseCompanions check kPartyLimit and
 * set inParty on the characters they add.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr const char* kNewGameRoom = "tessival/dockside";
constexpr const char* kHeroName = "HVEMUR";
// A joiner stands this far along +x and -z per member already there.
constexpr float kJoinSpacing = 70.0f;

}  // namespace

void World::startNewGame() {
  reset();
  changeRoom(kNewGameRoom, -1, true);
}

void World::startInRoom(const std::string& name, std::int32_t door, std::int32_t state) {
  reset();
  // The hero starts at the origin as the only, selected member; changeRoom then places it by the
  // door.
  Character& hero = *createCharacter(kHeroName, Vec3{}, 0.0f, -1, 0);
  hero.inParty = 1;
  heroId = hero.id;
  party = {{heroId, 1}};
  selectedIndex = 0;
  // A positive state is written to the room before entering it, so the room starts in that state.
  if (state > 0) variables.setRoomWord(name, kRoomStateKey, state);
  changeRoom(name, door, true);
}

std::int32_t World::joinParty(const std::string& name) {
  // Returns 0, adding nobody, when the party is full or the character cannot be created.
  if (party.size() >= kPartyLimit) return 0;
  Vec3 start;
  float heading = 0.0f;
  if (const Character* leader = selectedCharacter()) {
    start = leader->position;
    heading = leader->facing;
  }
  Character* joiner = createCharacter(name, start, heading, -1, 0);
  if (joiner == nullptr) return 0;
  joiner->inParty = 1;
  if (room != nullptr) {
    // For example, with two members already present the joiner goes 140 along +x and 140 along -z.
    // It moves only when that spot lies on a floor.
    const float offset = kJoinSpacing * static_cast<float>(party.size());
    bool found = false;
    const Vec3 placed = onFloor(Vec3{start.x + offset, start.y, start.z - offset}, &found);
    if (found) joiner->position = placed;
  }
  // A joiner starts unselected.
  party.push_back({joiner->id, 0});
  logLine("Gruppe: %s kommt dazu (%zu Helden)", name.c_str(), party.size());
  return joiner->id;
}

void World::leaveParty(std::int32_t id) {
  const auto memberWith = [this](std::int32_t wanted) {
    return std::find_if(party.begin(), party.end(), [&](const PartyMember& m) { return m.characterId == wanted; });
  };
  // The leader's id is kept because erasing shifts indexes: in [A, B, C] led by C, removing A
  // makes index 1 the leader.
  const bool led = selectedIndex >= 0 && static_cast<std::size_t>(selectedIndex) < party.size();
  const std::int32_t leaderId = led ? party[static_cast<std::size_t>(selectedIndex)].characterId : 0;
  if (const auto gone = memberWith(id); gone != party.end()) party.erase(gone);
  const auto leader = led ? memberWith(leaderId) : party.end();
  selectedIndex = leader != party.end() ? static_cast<std::int32_t>(leader - party.begin()) : 0;
  // If the leader left or there was none, the first member leads and is marked selected.
  if (!party.empty()) party[static_cast<std::size_t>(selectedIndex)].selected = 1;
}

void World::chooseCompanions(const std::vector<std::int32_t>& chosen) {
  std::vector<PartyMember> chosenParty = {{heroId, 1}};
  const auto inChosenParty = [&chosenParty](std::int32_t id) {
    return std::any_of(chosenParty.begin(), chosenParty.end(),
                       [id](const PartyMember& member) { return member.characterId == id; });
  };
  for (const std::int32_t id : chosen) {
    Character* companion = findCharacter(id);
    // Unknown ids, repeats (the hero's id included) and ids beyond the party limit are skipped.
    if (companion == nullptr || inChosenParty(id) || chosenParty.size() >= kPartyLimit) continue;
    companion->inParty = 1;
    companion->followId = 0;
    companion->waypointNumbers.clear();
    chosenParty.push_back({id, 1});
  }
  for (const PartyMember& member : party) {
    // Former members that were not chosen leave the party and stop walking.
    Character* former = inChosenParty(member.characterId) ? nullptr : findCharacter(member.characterId);
    if (former == nullptr) continue;
    former->inParty = 0;
    former->clearPath();
  }
  party = std::move(chosenParty);
  // The hero, always first, leads the new party.
  selectedIndex = 0;
  logLine("Takt %lld: Gefährtenwahl, Gruppe hat %zu Helden", static_cast<long long>(tickCount), party.size());
}

bool isPartyMember(const World& world, const Character& character) {
  // Needs both the flag and an entry in the party list.
  if (character.inParty == 0) return false;
  return std::any_of(world.party.begin(), world.party.end(),
                     [&](const PartyMember& member) { return member.characterId == character.id; });
}

}  // namespace halvex::game
