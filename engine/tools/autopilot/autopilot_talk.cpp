// The autopilot's words of talk, travel and the end: talking to a figure,
// the answer to questions, a journey over the world map, the wait for the
// game's end and the status dump; and finding a figure by its name.

#include <string>
#include <vector>

#include "common/files.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/tools/autopilot/route_step.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

// These are ticks to wait for a conversation on each try, the number of tries, and the default
// tick limit for the ended command when no argument is given.
constexpr std::int32_t kTalkLimit = 900;
constexpr std::int32_t kTalkTries = 3;
constexpr std::int32_t kEndLimit = 40000;

}  // namespace

bool Autopilot::commandTalk(const RouteStep& step) { return talkTo(step.arguments[0]); }

bool Autopilot::commandAnswer(const RouteStep& step) {
  // Any argument other than "no", including a missing one, sets the answer to yes.
  playAssist.questionAnswer = step.arguments[0] != "no";
  return true;
}

bool Autopilot::commandTravel(const RouteStep& step) { return travel(step.arguments[0]); }

bool Autopilot::commandEnded(const RouteStep& step) {
  // The first argument overrides the tick limit; an empty argument falls back to kEndLimit.
  return waitUntil(gameEndedCondition(), wordAsInt(step.arguments[0], kEndLimit));
}

bool Autopilot::commandLook(const RouteStep&) {
  dumpStatus();
  return true;
}

// Waits for the hero to be free, then queues a talk command up to kTalkTries times, each followed
// by a wait of up to kTalkLimit ticks for a conversation. On success it waits again until control
// returns.
bool Autopilot::talkTo(const std::string& name) {
  if (!waitFree(kFreeLimit)) return false;
  const game::Character* partner = findCharacterByName(name);
  if (partner == nullptr) return fail("keine Figur " + name);
  const std::int32_t id = partner->id;
  if (!world.canTalkTo(id)) return fail(name + " ist nicht ansprechbar");
  for (std::int32_t attempt = 0; attempt < kTalkTries; ++attempt) {
    game::PlayerCommand talk;
    talk.kind = game::kCommandTalk;
    talk.target = id;
    world.queueCommand(talk);
    if (waitUntil(conversationStartedCondition(), kTalkLimit)) return waitFree(kFreeLimit);
    const game::Character* hero = world.selectedCharacter();
    // A dead hero ends the tries, keeping the "Held tot" reason that waitUntil has already set.
    if (hero != nullptr && hero->dead != 0) return false;
  }
  return fail("kein Dialog mit " + name);
}

bool Autopilot::travel(const std::string& place) {
  if (!waitFree(kFreeLimit)) return false;
  const std::vector<game::MapPlace>& places = world.storyState.mapPlaces();
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].room != place) continue;
    // Only the first map place whose room matches is tried; a refused journey does not go on to
    // later matches.
    if (world.travelToMapPlace(static_cast<std::int32_t>(i))) return true;
    return fail("Reise nach " + place + " abgelehnt");
  }
  return fail("kein Kartenort " + place);
}

// Matches a case-insensitive name prefix among characters that are neither removed nor dead. Among
// the matches, the one nearest the hero by squared x/z distance wins, and a tie keeps the first
// found. Without a selected hero every distance is 0, so the first match is returned.
game::Character* Autopilot::findCharacterByName(const std::string& word) {
  const std::string prefix = toLower(word);
  const game::Character* hero = world.selectedCharacter();
  game::Character* nearest = nullptr;
  double best = 0.0;
  for (auto& [id, character] : world.characters) {
    if (character.removed != 0 || character.dead != 0) continue;
    if (!toLower(character.name).starts_with(prefix)) continue;
    double distance = 0.0;
    if (hero != nullptr) {
      const double dx = double{character.position.x} - hero->position.x;
      const double dz = double{character.position.z} - hero->position.z;
      distance = dx * dx + dz * dz;
    }
    if (nearest == nullptr || distance < best) {
      nearest = &character;
      best = distance;
    }
  }
  return nearest;
}

}  // namespace halvex
