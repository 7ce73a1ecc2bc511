/*
 * Builds the in-memory item catalogue and ammunition tables for the HUD tests, and implements the
 * HudWorldTest fixture around them. hudCatalogue sizes the item list, gives every entry a default
 * key and name, then overwrites the types listed in kRows with their kind, category, slot codes,
 * symbol and values. The fixture's ItemSystem is built from that catalogue, and its World is built
 * over that ItemSystem. The suite writes the kit's demo game to one temp folder before any test;
 * member and carry then put characters and records straight into the world and item state.
 */
#include "tests/ui/hud/hud_catalogue.h"

#include "tests/kit/demo_game.h"

namespace halvex::test {

namespace {

// One catalogue entry per item type; hudCatalogue copies each field unchanged onto the ItemDef of
// that type.
struct Row {
  std::int32_t type;
  std::int32_t kindCode;
  std::uint8_t category;
  std::int32_t major;  // the slot code
  std::int32_t minor;
  const char* sheet;
  std::int32_t symbol;
  std::int32_t value20;
  std::int32_t value21;
  std::int32_t hands;
};

// kind code: 1 hand weapon, 2 ranged, 3 shield, 4 potion, 5 vial, 6 orb, 7
// magic weapon, 8 food, 10 special, 11 throwing, 13 key, 14 story.
const Row kRows[] = {
    {kFireOrb, 6, 0, 2, 13, "p_main", 1, 0, 0, 0},       // slot 0, position 13 & 7
    {kSword, 1, 3, 7, 2, "p_pack", 0, 0, kSwordLevel, 0},  // slot 5
    {kBow, 2, 1, 3, 1, "p_misc", 0, 0, 0, 0},             // slot 1, no level
    {kKnives, 11, 2, 3, 0, "p_misc", 0, 0, 0, 0},
    {kAxes, 11, 2, 3, 0, "p_misc", 0, 0, 0, 0},
    {kShield, 3, 4, 6, 0, "p_pack", 1, kShieldHits, 0, 0},  // slot 4
    {kSpecial, 10, 5, 8, 0, "p_main", 2, 0, 0, 0},
    {kWand, 7, 10, 4, 0, "p_main", 0, 0, 3, 0},
    {kPotion, 4, 6, 0, 0, "c_items", 0, 25, 0, 0},
    {kVial, 5, 7, 0, 0, "c_items", 0, 0, 0, 0},  // class 1 by its category
    {kFood, 8, 8, -2, 0, "c_items", 0, kFoodHealing, 0, 0},  // slot 3
    {kStory, 14, 13, 0, 0, "p_main", 0, 0, 0, 3},  // class 0 by its hands
    {kBareItem, 8, 8, 0, 0, "", -1, 0, 0, 0},
    {kKey, 13, 9, -3, 0, "c_items", 1, 0, 0, 0},  // slot 9
    {kLooseKey, 13, 9, 0, 0, "c_items", 1, 0, 0, 0},
    {kMoneyItem, 0, 14, 11, 6, "c_items", 0, 0, 0, 0},  // slot 9, position 6
    {kArrowsItem, 0, 14, 2, 1, "p_misc", 0, 0, 0, 0},
    {kFireArrowsItem, 0, 14, -2, 0, "p_misc", 0, 0, 0, 0},
};

}  // namespace

GameData hudCatalogue() {
  GameData data;
  // Rows index this vector without a bounds check, so every type in kRows must be below
  // kArrowsItem + 2.
  data.items.resize(kArrowsItem + 2);
  for (std::size_t i = 0; i < data.items.size(); ++i) {
    data.items[i].index = static_cast<std::int32_t>(i);
    // Every entry, listed in kRows or not, gets a default key and name from its index, e.g. type
    // 30 becomes ITEM_30 and "Ding 30".
    data.items[i].key = "ITEM_" + std::to_string(i);
    data.items[i].displayName = "Ding " + std::to_string(i);
  }
  for (const Row& row : kRows) {
    ItemDef& item = data.items[static_cast<std::size_t>(row.type)];
    item.kindCode = row.kindCode;
    item.category = row.category;
    item.catMajor = row.major;
    item.catMinor = row.minor;
    item.iconSheet = row.sheet;
    item.iconIndex = row.symbol;
    item.value20 = row.value20;
    item.value21 = row.value21;
    item.hands = row.hands;
  }
  // Set after the loop because rows carry no display name; the umlaut is a single Latin-1 byte.
  data.items[kPotion].displayName = "Tr\xE4nke des Lebens";
  CharacterFolder vemur;
  vemur.name = "vemur";
  vemur.displayName = kVemurDisplayName;
  vemur.hasStats = true;
  vemur.stats = {4, 11, 12, 13, 14, 15, 60, 30, 16, 0, 0};
  CharacterFolder mira;
  mira.name = "mira";  // no stats, no display name
  // The two folders are listed with mira first, then vemur.
  data.characterFolders = {mira, vemur};
  return data;
}

DoorKeyTables hudAmmunition() {
  DoorKeyTables tables;
  tables.ammo = {{"Arrows", {kArrowMaximum, 0, 12, 0}}, {"Knives", {kKnifeMaximum, 0, 3, 0}}, {"Axes", {0, 0, 0, 0}}};
  return tables;
}

namespace {

kit::TempFolder* suiteFolder = nullptr;

}  // namespace

void HudWorldTest::SetUpTestSuite() {
  // The fixture's constructor reads this folder's path, so it must exist before any test object is
  // made.
  suiteFolder = new kit::TempFolder;
  kit::writeDemoGame(suiteFolder->path());
}

void HudWorldTest::TearDownTestSuite() {
  delete suiteFolder;
  suiteFolder = nullptr;
}

HudWorldTest::HudWorldTest() : world(DataRoot(suiteFolder->path()), nullptr, nullptr, &items, nullptr, nullptr) {}

game::Character& HudWorldTest::member(const std::string& name) {
  // The id grows with the number of characters already in the world: on an empty world the first
  // call gives 100 and the next gives 101.
  const std::int32_t id = 100 + static_cast<std::int32_t>(world.characters.size());
  game::Character& character = world.characters[id];
  character.id = id;
  character.name = name;
  character.inParty = 1;
  character.hitPoints = 20;
  character.maxHitPoints = 40;
  world.party.push_back({id, 0});
  return character;
}

ItemRecord& HudWorldTest::carry(const std::string& owner, std::int32_t type, std::int32_t count, bool equipped,
                                std::int32_t id) {
  ItemRecord& record = items.state.records.emplace_back();
  // A nonzero id passed in is used as is; nextId still advances either way, so the first automatic
  // id is kItemIdBase + 1.
  record.id = id != 0 ? id : kItemIdBase + nextId;
  ++nextId;
  record.type = type;
  record.count = count;
  record.ownerKey = owner;
  record.equipped = equipped;
  return record;
}

}  // namespace halvex::test
