// The magic's state: elements and their use counts, caster states, orbs,
// the queries the World and the casting ask, reset and room change, and
// the generator.

#include "engine/rules/magic_system.h"

#include <algorithm>
#include <utility>

#include "common/files.h"
#include "engine/gamedata/character_folder.h"
#include "engine/gamedata/fx_script_defs.h"
#include "engine/rules/magic_rules.h"
#include "engine/script/engine_globals.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kSpawnedHitPoints = 20;  // for a spawned character that has none

// The kind of the template's last tuple that is an orb; -1 without one.
std::int32_t templateElement(const CharacterTemplate& characterTemplate) {
  // Later orb tuples overwrite earlier ones: items fire (0) then light (7) give 7, and a template
  // with no orb tuple gives -1.
  std::int32_t element = -1;
  for (const TemplateItem& tuple : characterTemplate.items) {
    if (isElement(tuple.item)) element = tuple.item;
  }
  return element;
}

// The element of the last orb tuple of the template of the character's
// name, else of the first template of its folder; -1.
std::int32_t templateElementOf(const GameData& catalogue, const Character& character) {
  // Names are compared lowercased, so the match ignores case; without an animation set there is no
  // folder, and only a name match can give an element.
  const std::string name = toLower(character.name);
  const std::string* folder = character.animationSet != nullptr ? &character.animationSet->folder : nullptr;
  std::int32_t byFolder = -1;
  // Templates without an orb are skipped entirely. A name match returns at once, even after a
  // folder match, while byFolder keeps only the first folder match for when no name matches.
  for (const CharacterTemplate& candidate : catalogue.templates) {
    const std::int32_t element = templateElement(candidate);
    if (element < 0) continue;
    if (toLower(candidate.name) == name) return element;
    if (byFolder < 0 && folder != nullptr && candidate.folder == *folder) byFolder = element;
  }
  return byFolder;
}

}  // namespace

MagicSystem::MagicSystem(World& world) : world_(&world) {}

MagicSystem::~MagicSystem() = default;

std::int64_t MagicSystem::now() const { return world_->tickCount; }

void MagicSystem::reset() {
  ownedElements.clear();
  elementUses.clear();
  casterStates.clear();
  effects.clear();
  spells.clear();
  pendingCasts.clear();
  dying.clear();
  slowed.clear();
  enemyNextCast.clear();
  elementMemo_.clear();
  // The generator restarts from its fixed seed, so a new game draws the same sequence of spell
  // damage.
  randomLow = kMagicRandomLow;
  randomHigh = kMagicRandomHigh;
  nextEffect = 1;
  // Each effect-script table's engine global, when one of that name exists, gets
  // kFxTableHandleBase plus the table's number; a name with no global is skipped.
  for (std::uint8_t table = 0; table < kFxTableHandles; ++table) {
    const int global = engineGlobalIndex(fxTableName(table));
    if (global >= 0) world_->variables.globals[static_cast<std::size_t>(global)] = kFxTableHandleBase + table;
  }
}

// Only what belongs to the room goes: owned elements, their use counts, caster states and the
// generator stay.
void MagicSystem::clearRoom() {
  effects.clear();
  spells.clear();
  pendingCasts.clear();
  dying.clear();
  enemyNextCast.clear();
  elementMemo_.clear();
  // Slowed characters get their normal speed back before the map is emptied, since endSlows can no
  // longer restore them once their entries are gone.
  for (const auto& [id, tick] : slowed) {
    if (Character* character = world_->findCharacter(id)) character->animationSpeed = 1.0f;
  }
  slowed.clear();
}

void MagicSystem::grantOrb(std::int32_t element, std::int32_t minimumUses) {
  if (!isElement(element)) return;
  ownedElements.insert(element);
  // A new element starts at 0 uses, and the count is only raised: 5 uses with minimumUses 3 stay
  // 5, while 0 uses become 3.
  std::int32_t& uses = elementUses[element];
  uses = std::max(uses, minimumUses);
}

std::int32_t MagicSystem::levelFor(std::int32_t element) const {
  const auto uses = elementUses.find(element);
  return tierOf(uses == elementUses.end() ? 0 : uses->second);
}

// operator[] makes a default state for an unknown id, so this never fails but may add an entry.
CasterState& MagicSystem::casterState(std::int32_t id) { return casterStates[id]; }

bool MagicSystem::assignOrb(std::int32_t id, std::int32_t element) {
  // A negative element clears the held orb and always succeeds; an element not owned fails and
  // changes nothing.
  if (element >= 0) {
    if (!ownedElements.contains(element)) return false;
    // An orb is held by one caster at a time: any other caster holding it loses it, and its own
    // previousElement is left as it was.
    for (auto& [other, state] : casterStates) {
      if (other != id && state.heldElement == element) state.heldElement = -1;
    }
  }
  CasterState& state = casterState(id);
  // previousElement records only a real change away from an orb, including a change to none.
  if (state.heldElement >= 0 && state.heldElement != element) state.previousElement = state.heldElement;
  state.heldElement = element;
  if (element >= 0) {
    std::int32_t& level = state.levels[static_cast<std::size_t>(element)];
    // The chosen level is lowered to what the use count allows and never raised here: chosen 2
    // with levelFor 1 becomes 1.
    level = std::min(levelFor(element), level);
  }
  return true;
}

std::int32_t MagicSystem::orbOf(std::int32_t id) const {
  const auto state = casterStates.find(id);
  return state == casterStates.end() ? -1 : state->second.heldElement;
}

std::int32_t MagicSystem::characterElement(const Character& character) const {
  const GameData* catalogue = world_->animationStore.gameDataTables();
  if (catalogue == nullptr) return -1;
  // Asked for every hostile character in every tick: the templates are
  // searched once for a character's name and set.
  if (catalogue != elementMemoCatalogue_) {
    // A different catalogue pointer empties the memo, because its answers came from the old
    // templates.
    elementMemo_.clear();
    elementMemoCatalogue_ = catalogue;
  }
  const auto known = elementMemo_.find(character.id);
  // A remembered answer counts only while the character's name and animation set are unchanged; -1
  // answers are remembered too.
  if (known != elementMemo_.end() && known->second.set == character.animationSet &&
      known->second.name == character.name) {
    return known->second.element;
  }
  const std::int32_t element = templateElementOf(*catalogue, character);
  elementMemo_.insert_or_assign(character.id, ElementMemo{character.name, character.animationSet, element});
  return element;
}

bool MagicSystem::isDeadOrDying(std::int32_t id) const {
  const Character* character = std::as_const(*world_).findCharacter(id);
  // A missing character counts only when it is still listed among the dying.
  return (character != nullptr && character->dead != 0) || dying.contains(id);
}

std::int32_t MagicSystem::spawnCharacter(const std::string& folder, Vec3 position) {
  Character* character = world_->createCharacter(folder, position, 0.0f, -1);
  if (character == nullptr) return 0;
  character->hostile = 1;
  const CharacterAnimationSet* set = character->animationSet;
  const GameData* catalogue = world_->animationStore.gameDataTables();
  if (set != nullptr && !set->folder.empty() && catalogue != nullptr) {
    const CharacterFolder* record = catalogue->characterFolder(set->folder);
    // Folder stats fill only maxima that are not yet positive, and they set the current points to
    // full along with them.
    if (record != nullptr && record->hasStats) {
      if (character->maxHitPoints <= 0) character->maxHitPoints = character->hitPoints = record->stats[kStatHp];
      if (character->maxMagicPoints <= 0) {
        character->maxMagicPoints = character->magicPoints = record->stats[kStatMagic];
      }
    }
  }
  if (character->maxHitPoints <= 0) character->maxHitPoints = character->hitPoints = kSpawnedHitPoints;
  return character->id;
}

Vec3 MagicSystem::pointAbove(std::int32_t id, float height, bool& alive) const {
  alive = false;
  const Character* character = std::as_const(*world_).findCharacter(id);
  if (character == nullptr) return {};
  alive = character->removed == 0;
  return character->position + Vec3{0.0f, height, 0.0f};
}

CharacterStats MagicSystem::casterStats(const Character& character) const {
  const GameVariables& words = world_->variables;
  CharacterStats stats;
  stats.level = words.getObjectWord(character.id, kStatsKind, kStatWords[kStatLevel]);
  stats.strength = words.getObjectWord(character.id, kStatsKind, kStatWords[kStatStrength]);
  stats.wisdom = words.getObjectWord(character.id, kStatsKind, kStatWords[kStatWisdom]);
  return stats;
}

double MagicSystem::random() {
  // A 64-bit xorshift with shifts 13, 7 and 17 runs over the two 32-bit halves, which are written
  // back before the draw is returned.
  std::uint64_t x = (std::uint64_t{randomHigh} << 32) | randomLow;
  x ^= x << 13;
  x ^= x >> 7;
  x ^= x << 17;
  randomLow = static_cast<std::uint32_t>(x);
  randomHigh = static_cast<std::uint32_t>(x >> 32);
  // The top 53 bits times 2^-53 give a value in [0, 1) with the full precision of a double.
  return static_cast<double>(x >> 11) * 0x1.0p-53;
}

std::int32_t MagicSystem::newId() {
  // The sum and the increment are done unsigned, so the counter wraps around instead of
  // overflowing a signed integer.
  const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(kEffectIdBase) +
                                            static_cast<std::uint32_t>(nextEffect));
  nextEffect = static_cast<std::int32_t>(static_cast<std::uint32_t>(nextEffect) + 1u);
  return id;
}

}  // namespace halvex::game
