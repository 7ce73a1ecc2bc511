#include "engine/world/minimal_rules_stand_in.h"

#include <algorithm>
#include <utility>

#include "engine/gamedata/game_data.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::uint32_t kFreezeEnemy = 72;
constexpr std::uint32_t kUnfreeze = 2;
constexpr std::uint32_t kKillChar = 67;
constexpr std::int32_t kSpawnedHitPoints = 20;  // for a spawned character without any

const CharacterTemplate* templateOf(World& world, std::int32_t templateIndex) {
  if (templateIndex < 0) return nullptr;
  const GameData* catalogue = world.animationStore.gameDataTables();
  return catalogue == nullptr ? nullptr : catalogue->characterTemplate(templateIndex);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void MinimalCombat::attachWorld(World& world) {
  world_ = &world;
  records_.clear();
}

std::string MinimalCombat::templateName(std::int32_t templateIndex) {
  if (world_ == nullptr) return {};
  const CharacterTemplate* characterTemplate = templateOf(*world_, templateIndex);
  return characterTemplate == nullptr ? std::string() : characterTemplate->name;
}

void MinimalCombat::registerCharacter(std::int32_t id, std::int32_t templateIndex) {
  if (world_ == nullptr || world_->findCharacter(id) == nullptr) return;
  Record record;
  if (const CharacterTemplate* characterTemplate = templateOf(*world_, templateIndex)) {
    record.kindLetter = characterTemplate->kindLetter;
  }
  records_[id] = record;
}

void MinimalCombat::setTarget(std::int32_t attacker, std::int32_t target, std::int32_t action) {
  if (action != 0 || world_ == nullptr) return;
  const auto record = records_.find(attacker);
  Character* character = world_->findCharacter(attacker);
  if (record == records_.end() || character == nullptr) return;
  const std::int32_t targetId = world_->findCharacter(target) != nullptr ? target : 0;
  record->second.combatant.targetId = targetId;
  character->targetId = targetId;
}

void MinimalCombat::notifyScriptCall(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) {
  if (function != kKillChar || count < 1 || world_ == nullptr) return;
  Character* character = world_->findCharacter(arguments[0]);
  if (character == nullptr) return;
  const auto record = records_.find(arguments[0]);
  if (record != records_.end()) {
    character->dead = 1;
    record->second.combatant.state = kCombatDead;
  } else if (character->inParty == 0) {
    character->removed = 1;
  }
}

void MinimalCombat::enterRoom() {
  missiles.clear();
  if (world_ == nullptr) return;
  for (auto record = records_.begin(); record != records_.end();) {
    Character* character = world_->findCharacter(record->first);
    if (character == nullptr) {
      record = records_.erase(record);
      continue;
    }
    Combatant& combatant = record->second.combatant;
    combatant.targetId = 0;
    if (character->dead == 0) combatant.state = kCombatReady;
    character->targetId = 0;
    ++record;
  }
}

bool MinimalCombat::handleScriptCall(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count,
                                     std::int32_t& result) {
  if (world_ == nullptr || (function != kFreezeEnemy && function != kUnfreeze)) return false;
  result = 0;
  if (count < 1) return true;
  const auto record = records_.find(arguments[0]);
  Character* character = world_->findCharacter(arguments[0]);
  if (record == records_.end() || character == nullptr) return true;
  Combatant& combatant = record->second.combatant;
  if (function == kFreezeEnemy) {
    combatant.frozen = true;
    character->targetId = combatant.targetId;
  } else {
    combatant.frozen = false;
  }
  return true;
}

char MinimalCombat::kindLetterOf(std::int32_t id) const {
  if (world_ == nullptr) return 0;
  const Character* character = std::as_const(*world_).findCharacter(id);
  if (character == nullptr) return 0;
  if (character->inParty != 0) return 'h';
  const auto record = records_.find(id);
  if (record != records_.end() && record->second.kindLetter != 0) return record->second.kindLetter;
  return character->name.empty() ? 0 : lowerAscii(character->name.front());
}

std::int32_t MinimalCombat::countLivingFoes() const {
  if (world_ == nullptr) return 0;
  std::int32_t count = 0;
  for (const auto& [id, character] : world_->characters) {
    if (character.dead == 0 && character.removed == 0 && kindLetterOf(id) == 'f') ++count;
  }
  return count;
}

std::int32_t MinimalCombat::spawnEnemy(std::int32_t templateIndex, std::int32_t handleOffset, Vec3 position,
                                       float heading) {
  if (world_ == nullptr || world_->room == nullptr) return 0;
  const std::string name = templateName(templateIndex);
  if (name.empty()) return 0;
  Character* character = world_->createCharacter(name, position, heading, templateIndex);
  if (character == nullptr) return 0;
  character->hostile = 1;
  if (character->animationSet != nullptr && character->animationSet->handleBase > 0) {
    // Offsets come from scripts: the sum wraps instead of overflowing.
    character->handle = static_cast<std::int32_t>(static_cast<std::uint32_t>(handleOffset) +
                                                  static_cast<std::uint32_t>(character->animationSet->handleBase));
  }
  Vec3 onFloor;
  if (world_->room->navMesh.placeOnFloor(position, onFloor)) character->position = onFloor;
  return character->id;
}

Combatant* MinimalCombat::findCombatant(std::int32_t id) {
  const auto record = records_.find(id);
  return record == records_.end() ? nullptr : &record->second.combatant;
}

const GameData* MinimalCombat::catalogue() const {
  return world_ == nullptr ? nullptr : world_->animationStore.gameDataTables();
}

void MinimalMagic::reset() {
  ownedElements.clear();
  elementUses.clear();
  orbs.clear();
  effects.clear();
  effectCounter = 0;
  shownEffects.clear();
  spells.clear();
}

std::int64_t MinimalMagic::now() const { return world_ == nullptr ? 0 : world_->tickCount; }

std::int32_t MinimalMagic::orbOf(std::int32_t id) const {
  const auto orb = orbs.find(id);
  return orb == orbs.end() ? -1 : orb->second;
}

bool MinimalMagic::isDeadOrDying(std::int32_t id) const {
  if (world_ == nullptr) return false;
  const Character* character = std::as_const(*world_).findCharacter(id);
  return character != nullptr && character->dead != 0;
}

void MinimalMagic::assignOrb(std::int32_t id, std::int32_t element) {
  if (element < 0) {
    orbs.erase(id);
    return;
  }
  if (element >= kElementCount) return;
  std::erase_if(orbs, [&](const auto& orb) { return orb.second == element && orb.first != id; });
  orbs[id] = element;
}

void MinimalMagic::grantOrb(std::int32_t element, std::int32_t minimumUses) {
  if (element < 0 || element >= kElementCount) return;
  ownedElements.insert(element);
  std::int32_t& uses = elementUses[element];
  uses = std::max(uses, minimumUses);
}

std::int32_t MinimalMagic::spawnCharacter(const std::string& folder, Vec3 position) {
  if (world_ == nullptr) return 0;
  Character* character = world_->createCharacter(folder, position, 0.0f, -1);
  if (character == nullptr) return 0;
  character->hostile = 1;
  // The animation set brought the folder's hit points and magic along.
  if (character->maxHitPoints <= 0) character->maxHitPoints = character->hitPoints = kSpawnedHitPoints;
  return character->id;
}

std::int32_t MinimalMagic::play3dFx(const std::string& /*name*/, const std::vector<Vec3>& points, Vec3 /*target*/,
                                    std::int32_t /*durationTicks*/) {
  return addEffect(points);
}

std::int32_t MinimalMagic::playTeleportEffect(Vec3 point) { return addEffect({point}); }

bool MinimalMagic::removeEffect(std::int32_t effectId) {
  return std::erase_if(effects, [&](const Effect& effect) { return effect.id == effectId; }) > 0;
}

std::vector<Vec3> MinimalMagic::effectPoints() const {
  std::vector<Vec3> points;
  for (const Effect& effect : effects) {
    if (!effect.points.empty()) points.push_back(effect.points.front());
  }
  return points;
}

std::int32_t MinimalMagic::addEffect(std::vector<Vec3> points) {
  effectCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(effectCounter) + 1u);
  const std::int32_t id = static_cast<std::int32_t>(static_cast<std::uint32_t>(kEffectIdBase) +
                                                    static_cast<std::uint32_t>(effectCounter));
  effects.push_back(Effect{id, std::move(points)});
  return id;
}

}  // namespace halvex::game
