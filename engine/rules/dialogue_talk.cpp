// Talking to a character: the walk up to it, the turn towards each other,
// the event the two codes name, and the codes of the characters.

#include <algorithm>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/rules/dialogue_engine.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

using game::Character;

// Compares the horizontal distance only, and exactly 260 still counts as close.
bool closeEnough(const Character& hero, const Character& target) {
  return game::horizontalDistance(hero.position, target.position) <= kTalkDistance;
}

bool inParty(const game::World& world, std::int32_t id) {
  return std::any_of(world.party.begin(), world.party.end(),
                     [id](const game::PartyMember& member) { return member.characterId == id; });
}

}  // namespace

// Takes effect only when no dialogue runs or one pauses. The id is recorded even when the hero is
// already close, and the talk itself begins in followApproach on a later tick. When walkTo fails
// the path is cleared, so followApproach finds the path used up and talks from where the hero
// stands.
void DialogueEngine::approach(std::int32_t id) {
  if (state_ != DialogueState::None && state_ != DialogueState::Pause) return;
  Character* target = world_.findCharacter(id);
  if (target == nullptr) return;
  pendingApproach_ = id;
  Character* hero = world_.selectedCharacter();
  if (hero == nullptr || closeEnough(*hero, *target)) return;
  hero->exitToTake = -1;
  if (!world_.walkTo(*hero, target->position, false)) hero->clearPath();
}

// A request made while a dialogue runs or pauses is dropped, and the hero
// stops.
void DialogueEngine::followApproach() {
  if (pendingApproach_ == 0) return;
  const Character* target = world_.findCharacter(pendingApproach_);
  Character* hero = world_.selectedCharacter();
  if (target != nullptr && hero != nullptr && state_ == DialogueState::None) {
    // A used-up path also starts the talk, so a target the hero cannot reach is addressed from
    // where the hero stopped.
    if (closeEnough(*hero, *target) || hero->pathIndex >= hero->path.size()) talkTo();
    return;
  }
  pendingApproach_ = 0;
  if (hero != nullptr) hero->clearPath();
}

// The pending id is cleared first, so a talk that fails to start is not retried every tick.
// partner_ is set only when start succeeds.
void DialogueEngine::talkTo() {
  const std::int32_t id = pendingApproach_;
  pendingApproach_ = 0;
  Character* target = world_.findCharacter(id);
  Character* hero = world_.selectedCharacter();
  if (target == nullptr || hero == nullptr) return;
  hero->clearPath();
  // Both characters turn to face each other, each keeping its old facing when headingDegrees falls
  // back to it.
  hero->facing = game::headingDegrees(hero->position, target->position, hero->facing);
  target->facing = game::headingDegrees(target->position, hero->position, target->facing);
  world_.setEngineGlobal(game::worldGlobalSlots().clickedCharacter, id);

  std::string qualifier;
  const std::string event = eventFor(id, &qualifier);
  const std::string said = event.empty() ? "kein Ereignis" : krv::latin1ToUtf8(event + ":" + qualifier);
  logLine("Takt %lld: %s spricht %s an: %s", static_cast<long long>(world_.tickCount),
          krv::latin1ToUtf8(hero->name).c_str(), krv::latin1ToUtf8(target->name).c_str(), said.c_str());
  if (!event.empty() && start(event, qualifier)) partner_ = id;
}

// A target whose name begins with 'n' or 'N' counts as neutral and can be talked to even when it
// is an enemy. The event is the hero's code followed by the target's code, for example "ABC" and
// "XYZ" give "ABCXYZ". The qualifier is the character's own dialog name, else the default ("NULL"
// until set). The event counts only when a source holds a record for it.
std::string DialogueEngine::eventFor(std::int32_t id, std::string* qualifier) {
  const Character* target = world_.findCharacter(id);
  const Character* hero = world_.selectedCharacter();
  if (target == nullptr || hero == nullptr || target == hero) return {};
  const bool neutral = !target->name.empty() && (target->name.front() == 'n' || target->name.front() == 'N');
  if (world_.isEnemy(*target) && !neutral) return {};
  if (inParty(world_, id)) return {};
  const std::string heroCode = tricodeOf(*hero);
  const std::string targetCode = tricodeOf(*target);
  if (heroCode.empty() || targetCode.empty()) return {};
  const auto named = characterDialogNames_.find(id);
  const std::string& dialogName = named != characterDialogNames_.end() ? named->second : defaultDialogName_;
  std::string event = heroCode + targetCode;
  if (findEventSource(event, dialogName) == nullptr) return {};
  if (qualifier != nullptr) *qualifier = dialogName;
  return event;
}

std::string DialogueEngine::tricodeOf(const Character& character) const {
  // Without an animation set the model is empty, and speakerKey gets the name alone.
  const std::string model = character.animationSet != nullptr ? fileStemOf(character.animationSet->modelName) : "";
  return tricodes_.codeOf(speakerKey(character.name, model));
}

}  // namespace halvex
