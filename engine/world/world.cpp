/*
 * Builds and resets the World and provides its basic lookups. The constructor takes each sink from
 * the caller or a default member, and takes combat, magic and dialogue from the rules' creators
 * where given, with built-in objects as fallback. createCharacter assigns ids and handles from
 * counters that reset puts back. It fills values from the character's animation set and registers
 * the character with combat and items. reset clears every subsystem, seeds the room words from the
 * area table and resets the story state last.
 */
#include "engine/world/world.h"

#include <algorithm>
#include <utility>

#include "engine/gamedata/game_data.h"
#include "engine/gamedata/hero_list.h"
#include "engine/script/engine_globals.h"

namespace halvex::game {
namespace {

template <class T>
std::unique_ptr<T> made(const std::function<std::unique_ptr<T>(World&)>& creator, World& world) {
  // An empty creator gives null, and each caller then falls back to a built-in object.
  return creator ? creator(world) : nullptr;
}

bool beginsWithF(const std::string& name) { return !name.empty() && (name.front() == 'f' || name.front() == 'F'); }

// Counters may be raised by scripts without end: their products wrap.
std::int32_t wrapped(std::uint32_t value) { return static_cast<std::int32_t>(value); }

}  // namespace

World::World(DataRoot root, AudioSink* audio, CombatSink* combat, ItemSink* items, DialogSink* dialog,
             MovieSink* movies, WorldRules rules)
    : dataRoot(std::move(root)),
      areaTable(loadAreaTable(dataRoot)),
      animationStore(dataRoot),
      api(*this),
      commandLists(*this),
      enemyGenerators(*this),
      storyState(*this),
      camp(*this),
      roomMemory(*this),
      scriptVm(std::make_unique<ScriptVm>(api, variables)) {
  audio_ = audio != nullptr ? audio : &defaultAudio_;
  // rules.combat is tried only when no combat sink is passed; ownedCombat_ keeps its result alive,
  // and defaultCombat_ is used when it yields null.
  if (combat == nullptr) {
    ownedCombat_ = made(rules.combat, *this);
    combat = ownedCombat_ != nullptr ? ownedCombat_.get() : &defaultCombat_;
  }
  combat_ = combat;
  // combatSystem_ is null when the combat sink is not a WorldCombat.
  combatSystem_ = dynamic_cast<WorldCombat*>(combat_);
  items_ = items != nullptr ? items : &defaultItems_;
  dialog_ = dialog != nullptr ? dialog : &defaultDialog_;
  movies_ = movies != nullptr ? movies : &defaultMovies_;
  magic_ = made(rules.magic, *this);
  if (magic_ == nullptr) magic_ = std::make_unique<WorldMagic>();  // does nothing
  dialogue_ = made(rules.dialogue, *this);
  if (dialogue_ == nullptr) dialogue_ = std::make_unique<WorldDialogue>();  // talks to nobody
  // attachWorld comes after every other member is set; reset calls it again after the variables
  // are replaced.
  combat_->attachWorld(*this);
}

World::~World() = default;

void World::setMovieSink(MovieSink* sink) { movies_ = sink != nullptr ? sink : &defaultMovies_; }

Character* World::findCharacter(std::int32_t id) {
  const auto found = characters.find(id);
  return found == characters.end() ? nullptr : &found->second;
}

const Character* World::findCharacter(std::int32_t id) const {
  const auto found = characters.find(id);
  return found == characters.end() ? nullptr : &found->second;
}

Character* World::selectedCharacter() {
  // A negative or past-the-end selectedIndex gives null, as does a party entry whose id no longer
  // names a character.
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= party.size()) return nullptr;
  return findCharacter(party[static_cast<std::size_t>(selectedIndex)].characterId);
}

Character* World::createCharacter(const std::string& name, Vec3 position, float heading,
                                  std::int32_t templateIndex, std::int32_t id) {
  Character character;
  if (id == 0) {
    // New ids are (counter + kCharacterIdBase) × 16 in unsigned arithmetic, so they stay multiples
    // of 16 even when wrapping. A nonzero id, such as room memory passes, is used as given and
    // leaves the counter alone.
    id = wrapped((static_cast<std::uint32_t>(idCounter) + kCharacterIdBase) * 16u);
    idCounter = wrapped(static_cast<std::uint32_t>(idCounter) + 1u);
  }
  character.id = id;
  character.name = name;
  const CharacterAnimationSet* set = animationStore.characterAnimations(name);
  character.animationSet = set;
  // Handle order: the set's own handleBase, then kHeroHandle for the hero folder, else the next
  // counter value times kHandleStep.
  if (set != nullptr && set->handleBase > 0) {
    character.handle = set->handleBase;
  } else if (set != nullptr && set->folder == kHeroFolder) {
    character.handle = kHeroHandle;
  } else {
    character.handle = wrapped(static_cast<std::uint32_t>(handleCounter) * static_cast<std::uint32_t>(kHandleStep));
    handleCounter = wrapped(static_cast<std::uint32_t>(handleCounter) + 1u);
  }
  if (set != nullptr) {
    character.idleAnimation = set->idleAnimation;
    character.idleLength = set->idleLength;
    character.hitPoints = set->hitPoints;
    character.maxHitPoints = set->hitPoints;
    character.magicPoints = set->magic;
    character.maxMagicPoints = set->magic;
  }
  character.position = position;
  character.facing = heading;
  character.animationTime = 0.0f;
  if (character.animation != character.idleAnimation) {
    character.animation = character.idleAnimation;
    character.animationTime = 0.0f;
    // An idle length of 0, or a missing set, gives an animation length of 1.
    character.animationLength = set != nullptr && set->idleLength != 0 ? set->idleLength : 1;
  }
  // insert_or_assign replaces any character already stored under this id.
  characters.insert_or_assign(id, std::move(character));
  // The kGlobalScriptObject global always holds the id of the character created last.
  variables.globals[kGlobalScriptObject] = id;

  combat_->registerCharacter(id, templateIndex);
  const Character* created = findCharacter(id);
  // Creating an enemy, or a character whose name starts with f or F, resets the exit flags.
  if (created != nullptr && (isEnemy(*created) || beginsWithF(name))) resetExitFlags();
  if (templateIndex >= 0) items_->giveStartingItems(*this, id, templateIndex);
  return findCharacter(id);
}

void World::reset() {
  // A fresh ScriptVm is built over the same api and variables objects.
  scriptVm = std::make_unique<ScriptVm>(api, variables);
  room.reset();
  characters.clear();
  commandLists.clear();
  enemyGenerators.reset();
  party.clear();
  selectedIndex = 0;
  heroId = 0;
  idCounter = 1;
  handleCounter = kFirstHandleCounter;
  commandQueue.clear();
  roomAnimations.clear();
  waypoints.clear();
  teleportZones.clear();
  rememberedPositions.clear();
  camp.reset();
  roomMemory.reset();
  musicName.clear();
  loopingSounds.clear();
  tickCount = 0;
  timerStart = 0;
  forcedScroll.active = 0;
  inputMode = kInputModeNormal;
  pendingRoomName.clear();
  roomChangeCount = 0;
  handledCalls.clear();
  forwardedCalls.clear();
  api.reset();
  dialogue_->reset();
  // The variables are replaced before setRoomWordsFromAreaTable seeds them, and magic, combat and
  // story state are reset after that.
  variables = GameVariables{};
  setRoomWordsFromAreaTable();
  magic_->reset();
  combat_->attachWorld(*this);
  storyState.reset();
}

// Every per-room key is the lower-case "area/room" under which rooms are
// entered, whatever case the area table stores the names in.
void World::setRoomWordsFromAreaTable() {
  for (const AreaEntry& area : areaTable) {
    for (const RoomEntry& entry : area.rooms) {
      const std::string path = area.lowerName + "/" + entry.lowerName;
      for (std::size_t i = 0; i < entry.initialWords.size(); ++i) {
        const std::int32_t value = entry.initialWords[i];
        // Initial words lie 4 apart from kRoomVariantKey, so index 2 goes to kRoomVariantKey + 8;
        // zero values are not written.
        if (value != 0) variables.setRoomWord(path, kRoomVariantKey + 4 * static_cast<std::int32_t>(i), value);
      }
    }
  }
  // Runs after the room words are set, on the same variables.
  items_->markKeyDoors(variables);
}

void World::setViewSize(std::int32_t width, std::int32_t height) {
  // Both view sizes stay at least 1, and the camera is updated at once.
  viewWidth = std::max(width, 1);
  viewHeight = std::max(height, 1);
  updateCamera(true);
}

std::string World::characterModelName(const Character& character) {
  // A nonzero model-handle word wins: the first game-data folder with that handle and a model path
  // is used. Otherwise the animation set's model name is used, or an empty name when there is no
  // set.
  const std::int32_t handle = variables.getObjectWord(character.id, kCharacterWordKind, kModelHandleWord);
  if (handle != 0) {
    if (const GameData* catalogue = animationStore.gameDataTables()) {
      for (const CharacterFolder& folder : catalogue->characterFolders) {
        if (folder.handleId == handle && !folder.modelPath.empty()) return folder.modelPath;
      }
    }
  }
  return character.animationSet != nullptr ? character.animationSet->modelName : std::string();
}

bool World::isHidden(std::int32_t id) const {
  return (variables.getObjectWord(id, kCharacterWordKind, kCharacterFlagsWord) & kInvisibleFlag) != 0;
}

std::int32_t World::engineGlobal(std::int32_t slot) const {
  // The unsigned cast also rejects negative slots: -1 becomes a huge value, so it reads as 0 here
  // and setEngineGlobal ignores it.
  if (static_cast<std::uint32_t>(slot) >= kEngineGlobalCount) return 0;
  return variables.globals[static_cast<std::size_t>(slot)];
}

void World::setEngineGlobal(std::int32_t slot, std::int32_t value) {
  if (static_cast<std::uint32_t>(slot) >= kEngineGlobalCount) return;
  variables.globals[static_cast<std::size_t>(slot)] = value;
}

}  // namespace halvex::game
