#pragma once
// The game's items: every item instance of a running game wherever it is
// (carried by a party member under its owner key, held by a character,
// lying in a room, gone), the party's money and ammunition counters, what
// combat reads of a member's equipment, and the saved item state.
//
// The World reaches it as its ItemSink; the HUD, the scene and the tools
// call the other operations on the object. Nothing here throws except
// validateState and loadState, which pass on the reader's errors; missing
// records, definitions, characters or rooms give neutral answers.
//
// Sums of counts, money, counters, hit points and magic are taken in 64
// bits and brought back into the 32-bit range before any cap, so table
// values and script counts never overflow.
//
// Chests are characters named b… whose state lives in their typed words
// (kind 7 index 20 the object state, index 24 bit 12 locked, index 28 bit
// 22 sealed; kind 6 index 0 the key item); their contents are the records
// they hold. Exits listed in the door-key table are locked by bit 0 of
// their flag word until a member walks up with the key.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/gamedata/door_keys.h"
#include "engine/gamedata/game_data.h"
#include "engine/rules/item_record.h"
#include "engine/world/character.h"
#include "engine/world/item_sink.h"

namespace halvex::game {

class World;
struct Character;

// Money without an ammunition row "Money" that caps it.
inline constexpr std::int32_t kDefaultMoneyCap = 1000000;
// How long a picked-up item is announced, in ticks.
inline constexpr std::int64_t kPickUpNoticeTicks = 100;

// The named counters that hold the party's ammunition: arrows and fire
// arrows for the ranged weapons, the pieces of the throwing weapons.
inline constexpr const char* kArrowsCounter = "Arrows";
inline constexpr const char* kFireCounter = "Fire";

// The counter of a ranged or throwing item type.
struct AmmunitionCounter {
  std::int32_t type = 0;
  const char* name = "";
  bool thrown = false;       // a throwing weapon: its pieces are kept in the counter
  bool spentByShots = true;  // each shot takes one from the counter
};

// The counter of the type (its fill shows on the HUD); null for a type
// that has none.
const AmmunitionCounter* ammunitionCounterOf(std::int32_t type);
// The counter a ranged or throwing item type shoots from; empty when it
// needs no ammunition.
std::string ammunitionCounterName(std::int32_t type);
// The room name, then "#type#x,y,z" with the point rounded (halves away
// from zero, saturated; not a number gives 0).
std::string roomItemKey(const std::string& room, std::int32_t type, Vec3 point);
// The room name lower-cased, "#" and the exit number: the key under which
// an unlocked exit is kept.
std::string exitKey(const std::string& room, std::int32_t exit);

// Typed words of a chest (owner = the chest's id).
inline constexpr std::uint32_t kChestKeyKind = 6;
inline constexpr std::uint32_t kChestKeyIndex = 0;
inline constexpr std::uint32_t kChestLockWord = 24;
inline constexpr std::int32_t kChestLocked = 0x1000;
// Of the flag word (kind 7 index 28); the same bit hides other characters.
inline constexpr std::int32_t kChestSealed = kInvisibleFlag;
inline constexpr std::int32_t kChestOpening = 11;
inline constexpr std::int32_t kChestOpen = 12;
inline constexpr std::int32_t kChestEmptied = 15;
// How near a member must come to open a chest or take an item.
inline constexpr float kChestReach = 190.0f;
inline constexpr float kPickUpReach = 110.0f;

class ItemSystem : public ItemSink {
 public:
  // The catalogue must outlive the item system.
  ItemSystem(const GameData& catalogue, DoorKeyTables tables);

  // A new game: a fresh state, no pending pick-up or chest, nothing seen.
  void reset();

  const GameData& catalogue() const { return *catalogue_; }
  const std::vector<DoorKeyEntry>& doorKeys() const { return tables_.doorKeys; }
  const std::vector<AmmoEntry>& ammunition() const { return tables_.ammo; }
  // What reading the tables met, one text each (such as a missing table).
  const std::vector<std::string>& problems() const { return tables_.warnings; }

  // Queries.
  const ItemDef* definition(std::int32_t type) const { return catalogue_->item(type); }
  std::int32_t priceOf(std::int32_t type) const;
  std::int32_t counter(const std::string& name) const;
  std::vector<const ItemRecord*> itemsHeldBy(std::int32_t id) const;
  std::vector<const ItemRecord*> itemsCarriedBy(const std::string& key) const;
  std::vector<const ItemRecord*> itemsInRoom(const std::string& room) const;
  // The same as the World asks for them.
  std::vector<FloorItem> floorItems(const std::string& room) const override;
  // The carried records of each existing party member, in party order.
  std::vector<const ItemRecord*> partyInventory(const World& world) const;
  // The first carried, equipped record of the owner key in that class.
  const ItemRecord* equippedOfClass(const std::string& key, std::uint8_t equipClass) const;
  // The owner's item of the class equipped last, else its hand weapon.
  const ItemRecord* activeItemOf(const std::string& key) const;
  // By the definition's major class, else by its category; kEquipNone
  // without definition.
  std::uint8_t equipClassOf(std::int32_t type) const;
  bool isStackable(std::int32_t type) const;
  bool isTwoHanded(std::int32_t type) const;
  // The nearest character that holds items, neither in the party nor
  // hostile, within the distance of the selected member; 0 for none.
  std::int32_t nearestItemHolder(World& world, float maxDistance) const;

  // Giving.
  std::int32_t giveItem(const std::string& key, std::int32_t type, std::int32_t count, bool equip);
  std::int32_t giveToHolder(World& world, std::int32_t id, std::int32_t type, std::int32_t count, bool equip,
                            bool noDrop);
  void addToCounter(const std::string& name, std::int64_t amount);

  // Equipping, dropping, handing over, using, buying.
  bool equip(const std::string& key, std::int32_t id);
  std::int32_t dropItem(World& world, std::int32_t id, Vec3 point);
  bool handOver(std::int32_t id, const std::string& key);
  // Whether anything changed.
  bool useItem(World& world, std::int32_t characterId, std::int32_t id);
  bool buyItem(World& world, std::int32_t traderId, std::int32_t type, const std::string& buyerKey);

  // Picking up: beginPickUp orders it (the caller walks the member there);
  // pickUp takes the item.
  void beginPickUp(World& world, std::int32_t memberId, std::int32_t id);
  void pickUp(World& world, std::int32_t memberId, std::int32_t id);
  // Forgets a pick-up or chest opening ordered and not yet done.
  void clearPending();
  void showNotice(const World& world, std::int32_t type, std::int32_t ticks);
  // The first carried record of the type of any existing party member, in
  // party order; null when none carries one.
  ItemRecord* findPartyItem(const World& world, std::int32_t type);

  // Chests (item_chests.cpp). Contents: not opening, open or emptied, not
  // sealed, holding a record. The key item of a locked chest, else -1.
  bool chestHasContents(const World& world, std::int32_t chestId) const override;
  std::int32_t chestKeyOf(const World& world, std::int32_t chestId) const;
  // Whether the member may open the chest; a refused member stops, shakes
  // its head, a sound plays and a line is logged.
  bool checkChest(World& world, std::int32_t heroId, std::int32_t chestId);
  // Orders the opening (the caller walks the member there; the tick opens
  // the chest once the member is near); false when the chest stays shut.
  bool beginOpenChest(World& world, std::int32_t heroId, std::int32_t chestId);
  // The door record of the current room's exit, or null.
  const DoorKeyEntry* doorOfExit(const World& world, std::int32_t exit) const;

  // ItemSink.
  bool handleScriptCall(World& world, GameApiImpl& api, std::uint32_t function, const std::int32_t* arguments,
                        std::uint32_t count, std::int32_t& result) override;
  std::int32_t placeRoomItem(World& world, const std::string& itemName, Vec3 position) override;
  std::int32_t specialAttackCode(World& world, const Character& character) override;
  void spendSpecialCharge(World& world, const Character& character) override;
  bool useAmmunition(World& world, const Character& character, std::int32_t rangedItemType) override;
  bool heldItem(std::int32_t id, std::int32_t& itemType, std::int32_t& level) override;
  void tick(World& world) override;
  void giveStartingItems(World& world, std::int32_t id, std::int32_t templateIndex) override;
  void markKeyDoors(GameVariables& variables) override;
  bool isExitLocked(World& world, std::int32_t door) override;
  bool canUnlockExit(World& world, std::int32_t door, Vec3& point) override;
  void unlockExit(World& world, std::int32_t id, std::int32_t door) override;
  bool saveState(std::vector<std::uint8_t>& out) override;
  void validateState(const std::uint8_t* data, std::size_t length) override;
  void loadState(const std::uint8_t* data, std::size_t length) override;
  bool equipmentOf(World& world, const Character& character, std::array<std::int32_t, 4>& out) override;
  void setShieldHits(World& world, Character& character, std::int32_t hits) override;

  ItemsState state;
  std::int32_t pendingItem = 0;   // the floor item a member walks to
  std::int32_t pendingHero = 0;   // the member of the pending pick-up or chest
  std::int32_t pendingChest = 0;  // the chest a member walks to
  std::int32_t lastRoomChange = -1;
  std::map<std::int32_t, Vec3> holderPositions;  // last seen, by character id

 private:
  ItemRecord& newRecord(std::int32_t type, std::int32_t count);
  void carryRecord(ItemRecord& record, const std::string& key);
  void useOnePiece(ItemRecord& record);
  ItemRecord* carriedOfType(const std::string& key, std::int32_t type, bool equippedOnly);
  ItemRecord* heldOfType(std::int32_t id, std::int32_t type);
  // Food or a potion used up by the character: false when it is neither.
  bool consume(World& world, Character& character, ItemRecord& record);
  void playAction(World& world, Character& character, const std::string& name);
  std::int32_t moneyCap() const;
  // The pending pick-up, chest and what the tick saw, as after a reset.
  void forgetPending();
  // The record lies in the room at the point, unequipped and ownerless.
  static void layDown(ItemRecord& record, const std::string& room, Vec3 point);
  // A record of the type lying in the room less than a unit from the point
  // (horizontally and in height), or null.
  const ItemRecord* lyingAt(const std::string& room, std::int32_t type, Vec3 point) const;
  // The character of a script argument: 0 names the selected member.
  Character* resolveCharacter(World& world, std::int32_t id);
  bool belongsTo(const World& world, const ItemRecord& record, const Character& character) const;

  // Chests (item_chests.cpp), each a step of the tick.
  void finishChestOpening(World& world);
  void advanceChests(World& world);
  void spillChestItem(World& world, const Character& chest);
  void unsealChests(World& world);

  // The tick's steps (item_tick.cpp).
  void forgetLeftHolders(World& world);
  void moveFlyingItems();
  void dropItemsOfLostHolders(World& world);
  void finishPickUp(World& world);
  void recharge(World& world);

  // Script functions with more than a line of work (item_script_calls.cpp).
  std::int32_t scriptCall(World& world, GameApiImpl& api, std::uint32_t function, const std::int32_t* arguments,
                          std::uint32_t count);
  std::int32_t addItemToCharacter(World& world, const std::int32_t* a, std::uint32_t count);
  std::int32_t dropOfType(World& world, std::int32_t characterId, std::int32_t type);
  std::int32_t putItemInPosition(World& world, GameApiImpl& api, const std::int32_t* a, std::uint32_t count);
  void startFlight(GameApiImpl& api, const std::int32_t* a);
  std::int32_t ofCharacterOfType(World& world, std::int32_t characterId, std::int32_t type, bool equippedOnly);
  std::int32_t takeLyingItem(World& world, const std::int32_t* a, std::uint32_t count);
  void restoreEquipment(World& world, std::int32_t characterId);

  const GameData* catalogue_;
  DoorKeyTables tables_;
};

}  // namespace halvex::game
