/*
 * Runs the autopilot's own game tick and the aids inside it: the tutorial instruction word, the
 * exercise and shield commands it calls for, feeding or healing weak party members, and the note
 * printed on entering a room. tick calls them in a fixed order, so the commands queued here go
 * into the same call's World tick. The periodic actions count playAssist's aid ticks, not World
 * ticks.
 */
#include "engine/tools/autopilot/autopilot.h"

#include "common/files.h"
#include "engine/core/text_encoding.h"
#include "engine/rules/attack_codes.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/dialogue_engine.h"
#include "engine/rules/item_record.h"
#include "engine/rules/item_system.h"
#include "engine/rules/unattended_play.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

constexpr std::uint32_t kExercisePeriod = 45;  // aid ticks between two exercises
constexpr std::uint32_t kShieldPeriod = 90;    // the shield is held for the first 30 ticks of each
constexpr std::uint32_t kShieldHeld = 30;
constexpr std::uint32_t kHealPeriod = 30;

bool noConversation(const game::World& world) { return world.dialogue().state() == game::kDialogueNone; }

game::PlayAssist autopilotAids() {
  game::PlayAssist aids;
  aids.skipFilms = true;
  aids.questionAnswer = true;
  return aids;
}

}  // namespace

Autopilot::Autopilot(const DataRoot& root, game::World& w, game::ItemSystem& itemSystem)
    : dataRoot(root), world(w), items(itemSystem), playAssist(autopilotAids()) {}

void Autopilot::tick() {
  followInstruction();
  playAssist.tick(world);
  exercise();
  healParty();
  world.tick();
  noteRoom();
  if (onTick) onTick();
}

// Inside a conversation the word follows the topic. A "system" event, in any case, sets it from
// the qualifier; any other topic, or a dialogue that is no DialogueEngine, clears it.
void Autopilot::followInstruction() {
  if (noConversation(world)) return;  // an instruction holds after its line has gone
  const auto* engine = dynamic_cast<const DialogueEngine*>(&world.dialogue());
  if (engine == nullptr || toLower(engine->topic().event) != "system") {
    instructionWord.clear();
    return;
  }
  instructionWord = game::instructionWord(engine->topic().qualifier);
}

void Autopilot::exercise() {
  if (instructionWord.empty() || !noConversation(world) || world.inputMode != game::kInputModeNormal) return;
  const std::uint32_t t = aidTicks();
  const std::int32_t action = game::instructionAction(instructionWord, true);
  if (t % kExercisePeriod == 0 && action != game::kActionNone) {
    world.queueCommand(game::makeActionCommand(static_cast<std::uint8_t>(action), 0));
  }
  // The shield is held for the first 30 of every 90 aid ticks: at t=95 the remainder is 5 and it
  // is held, at t=130 it is 40 and it is not. It may be queued in the same tick as the exercise
  // action.
  if (instructionWord == game::kShieldWord && t % kShieldPeriod < kShieldHeld) {
    world.queueCommand(game::makeActionCommand(game::kActionShield, 0));
  }
}

void Autopilot::healParty() {
  game::WorldCombat* combat = world.combatSystem();
  if (combat == nullptr || aidTicks() % kHealPeriod != 0) return;
  for (const game::PartyMember& member : world.party) {
    const game::Character* character = world.findCharacter(member.characterId);
    if (character == nullptr || character->dead != 0) continue;
    // Only members below a third count: with 90 maximum, 29 hit points (87) qualify and 30 (90) do
    // not. The 64-bit product cannot overflow.
    if (std::int64_t{character->hitPoints} * 3 >= character->maxHitPoints) continue;
    // Ids first: using an item changes the records.
    std::vector<std::int32_t> food;
    for (const ItemRecord* item : items.itemsCarriedBy(characterNameKey(*character))) {
      const ItemDef* definition = items.definition(item->type);
      if (definition != nullptr && definition->category == kFoodCategory) food.push_back(item->id);
    }
    bool fed = false;
    for (const std::int32_t id : food) {
      if (items.useItem(world, member.characterId, id)) {
        fed = true;
        break;
      }
    }
    // A member is healed without an item only when no food use succeeded. The help is counted
    // under the room name, or under an empty name when there is no room.
    if (fed || !healHelp) continue;
    combat->heal(member.characterId, character->maxHitPoints);
    ++helps[world.room != nullptr ? world.room->name : std::string()];
  }
}

void Autopilot::noteRoom() {
  if (world.room == nullptr || world.room->name == lastRoom) return;
  lastRoom = world.room->name;
  // The script call counts at entry are the base for the calls later listed as unanswered since
  // the room was entered.
  roomEntryCalls = world.scriptCallCounts();
  printMessage("     > %s (Variante %d, Zustand %d, Takt %lld)\n", krv::latin1ToUtf8(lastRoom).c_str(),
               world.room->variant, world.variables.getRoomWord(lastRoom, kRoomStateKey),
               static_cast<long long>(world.tickCount));
}

}  // namespace halvex
