// Characters made by scripts: by name at a point, at an exit or at the
// point the game variables hold, with the hero found again, companions
// adopted into the party, chests given their state and the starting
// inventory of the script's list.

#include <array>
#include <cctype>

#include "common/files.h"
#include "engine/script/script_function_table.h"
#include "engine/script/script_vm.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr const char* kUnnamed = "unbekannt";

// The shared words (owner 0, kKindShared) fn_161 reads its character's
// place from: the position in 16.16 fixed point, the direction, the state.
constexpr std::uint32_t kSharedStateIndex = 0;
constexpr std::uint32_t kSharedXIndex = 16;
constexpr std::uint32_t kSharedYIndex = 20;
constexpr std::uint32_t kSharedZIndex = 24;
constexpr std::uint32_t kSharedDirectionIndex = 28;
constexpr float kFixedOne = 65536.0f;

// The inventory list: up to 32 pairs (item type, flags), ended early by a
// negative type; flag 0x20 marks a pair not to give.
constexpr std::int32_t kInventoryPairs = 32;
constexpr std::int32_t kInventorySkipped = 0x20;

bool beginsWith(const std::string& name, char lower) {
  return !name.empty() && std::tolower(static_cast<unsigned char>(name.front())) == lower;
}

}  // namespace

std::int32_t GameApiImpl::createNamedCharacter(std::string name, Vec3 point, bool pointValid,
                                               std::int32_t direction, std::int32_t initialState) {
  if (name.empty()) name = kUnnamed;
  if (beginsWith(name, 'i') && pointValid) {
    point = nearFloor(point);
    const std::int32_t item = world.itemSink().placeRoomItem(world, name.substr(1), point);
    if (item != 0) return item > 0 ? item : 0;
  }

  const bool heroName = world.animationStore.characterFolder(name) == kHeroFolder;
  Character* character = heroName && world.heroId != 0 ? world.findCharacter(world.heroId) : nullptr;
  if (character == nullptr) {
    character = world.createCharacter(name, point, static_cast<float>(direction), -1, 0);
    if (character == nullptr) return 0;
    if (beginsWith(name, 'f')) character->hostile = 1;
    const char last = name.back();
    if (character->animationSet != nullptr && character->animationSet->handleBase > 0 && last >= '0' &&
        last <= '9') {
      character->handle = static_cast<std::int32_t>(static_cast<std::uint32_t>(character->handle) +
                                                    static_cast<std::uint32_t>(last - '0'));
    }
    if (beginsWith(name, 'b')) {
      world.variables.setObjectWord(character->id, kCharacterWordKind, kChestStateWord, initialState);
    }
    if (heroName) {
      character->inParty = 1;
      world.heroId = character->id;
      world.party.insert(world.party.begin(), PartyMember{character->id, 1});
      world.selectedIndex = 0;
    } else {
      adoptIntoParty(*character, name);
    }
  }

  if (pointValid) character->position = nearFloor(point);
  character->facing = static_cast<float>(direction);
  character->path.clear();
  character->pathIndex = 0;
  character->exitToTake = -1;
  if (beginsWith(name, 'b')) world.roomMemory.removeDuplicateChests(*character);

  // The item sink may change the World: only the id is used from here on.
  const std::int32_t id = character->id;
  const bool kept = character->inParty != 0;
  // The list is taken whoever uses it: the next character starts empty.
  static const std::int32_t inventorySlot = engineGlobalSlot("global_inventory_p");
  const std::int32_t inventory = world.engineGlobal(inventorySlot);
  world.setEngineGlobal(inventorySlot, 0);
  if (!kept && isDataAddress(inventory)) {
    for (std::int32_t m = 0; m < 2 * kInventoryPairs; m += 2) {
      // A list that runs into the end of the data ends there.
      if (!currentVm->holdsWordAt(inventory, m + 1)) break;
      const std::int32_t type = currentVm->wordAt(inventory, m);
      const std::int32_t flags = currentVm->wordAt(inventory, m + 1);
      if (type < 0) break;
      if ((flags & kInventorySkipped) != 0) continue;
      const std::array<std::int32_t, 4> arguments{id, type, flags, 0};
      std::int32_t ignored = 0;
      world.itemSink().handleScriptCall(world, *this, ScriptFn::add_item_to_char, arguments.data(),
                                        static_cast<std::uint32_t>(arguments.size()), ignored);
    }
  }
  return id;
}

void GameApiImpl::adoptIntoParty(Character& character, const std::string& name) {
  const std::string lower = toLower(name);
  if (lower.empty() || lower.front() != 'h' || lower.back() == '.' || world.party.size() >= kPartyLimit) return;
  character.inParty = 1;
  character.hostile = 0;
  world.party.push_back(PartyMember{character.id, 0});
}

std::int32_t GameApiImpl::create_char(std::int32_t position, std::int32_t name, std::int32_t direction,
                                      std::int32_t initialState) {
  countCall(ScriptFn::create_char);
  Vec3 point;
  const bool valid = positionArg(position, point);
  return createNamedCharacter(stringArg(name), point, valid, direction, initialState);
}

std::int32_t GameApiImpl::fn_146(std::int32_t door, std::int32_t name, std::int32_t direction,
                                 std::int32_t initialState) {
  countCall(ScriptFn::fn_146);
  const RoomExit* exit = world.room != nullptr ? world.room->findExit(door) : nullptr;
  return createNamedCharacter(stringArg(name), exit != nullptr ? exit->approachPoint : Vec3{}, exit != nullptr,
                              direction, initialState);
}

std::int32_t GameApiImpl::fn_161(std::int32_t name) {
  countCall(ScriptFn::fn_161);
  const GameVariables& v = world.variables;
  const auto fixed = [&](std::uint32_t index) {
    return static_cast<float>(v.getObjectWord(0, kKindShared, index)) / kFixedOne;
  };
  const Vec3 point{fixed(kSharedXIndex), fixed(kSharedYIndex), fixed(kSharedZIndex)};
  return createNamedCharacter(stringArg(name), point, true, v.getObjectWord(0, kKindShared, kSharedDirectionIndex),
                              v.getObjectWord(0, kKindShared, kSharedStateIndex));
}

}  // namespace halvex::game
