/*
 * Builds the HUD's item lists and per-hero details from the World and the item system. groupByType
 * merges the party inventory into one group per item type and picks which record stands for each
 * group, favouring the selected hero's records. fillHudModel turns each group into a view with
 * viewOf. It copies the view into the equipment list when it has a symbol and a slot, and adds it
 * to the list chosen by listOf. It then sets money, counters, the map flag and the notice, and
 * calls fillHeroRow for every existing hero row whose party entry has a key. The hero rows must
 * already exist, since rows are matched to party entries only through entryOfRow.
 */
#include "engine/ui/hud/fill_hud_model.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/saturated_int.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_record.h"
#include "engine/ui/hud/hud_words.h"

namespace halvex {

using game::ItemSystem;
using game::World;

namespace {

// Only orb types 0..7 are copied into a hero row's orb field.
constexpr std::int32_t kOrbTypes = 8;

constexpr std::uint8_t kKey = 9;
constexpr std::uint8_t kStory = 13;

// Items with this slot code go to equipment slot 9, and key-category items with it go to the key
// list.
constexpr std::int32_t kKeySlotCode = -3;
constexpr std::size_t kFoodList = 6;

// One item type of the party's inventory.
struct ItemGroup {
  // The sum of the records' counts, each record counting at least 1.
  std::int64_t total = 0;
  // The record whose id, level, charge and shield hits the view shows; the first record seen
  // always sets it.
  const ItemRecord* shown = nullptr;
  // True only when the selected hero has an equipped record of this type.
  bool equipped = false;
};

// An integer percentage clamped to 0..100 and computed in 64 bits, for example 30 of 40 gives 75;
// callers pass a positive maximum only.
std::int32_t percentOf(std::int64_t value, std::int64_t maximum) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value * 100 / maximum, 0, 100));
}

// The counter whose fill a ranged item type shows; null for other types.
const char* gaugeCounter(std::int32_t type) {
  const game::AmmunitionCounter* counter = game::ammunitionCounterOf(type);
  return counter != nullptr ? counter->name : nullptr;
}

// The first value of the first ammunition entry with this name, or 0 when there is none, in which
// case the caller leaves the gauge alone.
std::int32_t ammunitionMaximum(const ItemSystem& items, const char* name) {
  for (const AmmoEntry& entry : items.ammunition()) {
    if (entry.name == name) return entry.values[0];
  }
  return 0;
}

// Maps an item's slot code to an equipment column: -2 and 5 both give slot 3, -3 gives 9, codes
// 2..11 give 0..9, and anything else gives -1, which means no equipment tile.
std::int32_t slotOf(std::int32_t code) {
  if (code == -2) return 3;
  if (code == kKeySlotCode) return 9;
  if (code >= 2 && code <= 11) return code - 2;
  return -1;
}

void setLabel(const ItemDef& item, const ItemRecord& shown, InventoryViewItem& view) {
  switch (item.kindCode) {
    case 1:
    case 2:
    case 7:
    case 11:
      // These kinds get a LEVEL label only when value21 is positive; otherwise they get no label
      // at all.
      if (item.value21 > 0) {
        view.label = "LEVEL";
        view.labelValue = item.value21;
      }
      break;
    case 3:
      view.label = "DEFENCE";
      view.labelValue = item.value20;
      break;
    case 6:
      view.label = "LEVEL";
      view.labelValue = std::max(shown.level, 1);
      break;
    case 8:
      // This kind gets a value but no label text.
      view.labelValue = item.value20;
      break;
    default:
      break;
  }
}

// The list of lists 0 to 10 that shows the item, or -1 for none.
int listOf(const ItemDef& item, std::int32_t type, std::uint8_t equipClass) {
  // Items without a symbol, and money and both arrow types, appear in no list.
  if (item.iconSheet.empty() || type == kMoneyItem || type == kArrowsItem || type == kFireArrowsItem) return -1;
  if (item.category != kStory) {
    // Equip classes up to special attack use the class itself as the list index. A phial with the
    // ranged-weapon class is the exception and falls through to the potion list.
    if (equipClass <= kEquipSpecialAttack && !(equipClass == kEquipRangedWeapon && item.category == kPhialCategory)) {
      return equipClass;
    }
    if (equipClass == kEquipNone && item.category == kFoodCategory) return static_cast<int>(kFoodList);
  }
  // Story items skip the checks above, so they always end up in the potion, key or other list.
  if (item.category == kPotionCategory || item.category == kPhialCategory) return static_cast<int>(kHudPotionList);
  if (item.category == kKey && item.catMajor == kKeySlotCode) return static_cast<int>(kHudKeyList);
  return static_cast<int>(kHudOtherList);
}

InventoryViewItem viewOf(const ItemSystem& items, const ItemDef& item, std::int32_t type, const ItemGroup& group) {
  const ItemRecord& shown = *group.shown;
  InventoryViewItem view;
  view.itemId = shown.id;
  if (!item.iconSheet.empty()) {
    view.symbolSet = item.iconSheet;
    view.symbolImage = item.iconIndex;
  }
  view.name = item.key;
  view.equipped = group.equipped ? 1 : 0;
  // A count is shown when the group holds more than one item, and always for potions, phials and
  // food, even when there is only one.
  if (group.total > 1 || item.category == kPotionCategory || item.category == kPhialCategory ||
      item.category == kFoodCategory) {
    view.count = saturatedInt32(group.total);
  }
  switch (items.equipClassOf(type)) {
    case kEquipOrb:
      view.itemLevel = std::max(shown.level, 1);
      break;
    case kEquipChargedItem:
    case kEquipSpecialAttack:
      view.gauge = std::clamp(shown.charge, 0, 100);
      break;
    case kEquipShield:
      // Negative shield hits count as full, giving 100; for example 2 hits left of 8 gives 25.
      if (item.value20 > 0) view.gauge = percentOf(shown.shieldHits < 0 ? item.value20 : shown.shieldHits, item.value20);
      break;
    default:
      break;
  }
  // A ranged type's ammunition fill replaces any gauge set by the switch above.
  if (const char* counter = gaugeCounter(type)) {
    const std::int32_t maximum = ammunitionMaximum(items, counter);
    if (maximum > 0) view.gauge = percentOf(items.counter(counter), maximum);
  }
  return view;
}

std::map<std::int32_t, ItemGroup> groupByType(const World& world, const ItemSystem& items,
                                              const std::string& selected) {
  // Sorting by id makes the lowest-id record of each type the first one seen, which becomes the
  // default record shown.
  std::vector<const ItemRecord*> carried = items.partyInventory(world);
  std::stable_sort(carried.begin(), carried.end(),
                   [](const ItemRecord* a, const ItemRecord* b) { return a->id < b->id; });
  std::map<std::int32_t, ItemGroup> groups;
  for (const ItemRecord* record : carried) {
    // The map is ordered by type, so every list fills in ascending type order.
    ItemGroup& group = groups[record->type];
    const bool mine = !selected.empty() && record->ownerKey == selected;
    group.total += std::max(record->count, 1);
    if (group.shown == nullptr) {
      group.shown = record;
    } else if (group.shown->ownerKey != selected || selected.empty()) {
      if (mine) group.shown = record;
    } else if (mine && record->equipped) {
      group.shown = record;
    }
    if (mine && record->equipped) group.equipped = true;
  }
  return groups;
}

void fillHeroRow(const ItemSystem& items, const std::string& key, HudHeroRow& row) {
  // The shield fields are reset each call, but the orb is not, so a hero without an orb keeps the
  // row's earlier orb value.
  row.shieldHitsLeft = 0;
  row.shieldHitsMax = 0;
  if (const ItemRecord* shield = items.equippedOfClass(key, kEquipShield)) {
    const ItemDef* item = items.definition(shield->type);
    // Never below 1, and 1 when the definition is missing.
    row.shieldHitsMax = item != nullptr ? std::max(item->value20, 1) : 1;
    row.shieldHitsLeft = shield->shieldHits < 0 ? row.shieldHitsMax : shield->shieldHits;
  }
  if (const ItemRecord* orb = items.equippedOfClass(key, kEquipOrb)) {
    if (orb->type >= 0 && orb->type < kOrbTypes) row.orb = orb->type;
  }
  const CharacterFolder* folder = items.catalogue().characterFolder(key);
  // Without a folder, the stats and name stay as addHeroRows left them.
  if (folder == nullptr) return;
  if (folder->hasStats) {
    row.level = std::max(folder->stats[kStatLevel], 1);
    row.strength = folder->stats[kStatStrength];
    row.dexterity = folder->stats[kStatDexterity];
    row.rangedSkill = folder->stats[kStatRanged];
    row.constitution = folder->stats[kStatConstitution];
    row.wisdom = folder->stats[kStatWisdom];
    row.armourClass = folder->stats[kStatArmourClass];
  }
  if (!folder->displayName.empty()) row.name = folder->displayName;
}

// The row's party entry, or the row index itself when partyIndex is negative.
std::int32_t entryOfRow(const HudModel& model, std::size_t row) {
  const std::int32_t entry = model.heroes[row].partyIndex;
  return entry >= 0 ? entry : static_cast<std::int32_t>(row);
}

}  // namespace

// The first matching row wins.
std::int32_t rowOfPartyEntry(const HudModel& model, std::int32_t entry) {
  for (std::size_t i = 0; i < model.heroes.size(); ++i) {
    if (entryOfRow(model, i) == entry) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void fillHudModel(const World& world, const ItemSystem& items, std::int32_t hero, HudModel& model) {
  // One key per party entry, empty when the character is missing, so key indexes match party
  // indexes.
  std::vector<std::string> keys;
  for (const game::PartyMember& member : world.party) {
    const game::Character* character = world.findCharacter(member.characterId);
    keys.push_back(character != nullptr ? characterNameKey(*character) : std::string());
  }
  // An out-of-range hero gives an empty key. The groups then show lowest-id records and mark
  // nothing equipped.
  const std::string selected =
      hero >= 0 && static_cast<std::size_t>(hero) < keys.size() ? keys[static_cast<std::size_t>(hero)] : std::string();
  model.selectedHero = rowOfPartyEntry(model, hero);

  const std::map<std::int32_t, ItemGroup> groups = groupByType(world, items, selected);
  // The lists are rebuilt from scratch on every call.
  for (std::vector<InventoryViewItem>& list : model.itemLists) list.clear();
  for (const auto& [type, group] : groups) {
    const ItemDef* item = items.definition(type);
    if (item == nullptr) continue;
    const std::uint8_t equipClass = items.equipClassOf(type);
    InventoryViewItem view = viewOf(items, *item, type, group);
    // An item with a symbol and a slot gets an equipment tile as a copy, so it can also appear in
    // its ordinary list below.
    if (!view.symbolSet.empty() && view.symbolImage >= 0) {
      InventoryViewItem entry = view;
      entry.slot = slotOf(item->catMajor);
      if (entry.slot >= 0) {
        // Codes -2 and -3 keep the default position; otherwise the low three bits of catMinor are
        // used, so a catMinor of 13 gives 5.
        if (item->catMajor >= 2) entry.slotPosition = item->catMinor & 7;
        setLabel(*item, *group.shown, entry);
        model.itemLists[kHudEquipmentList].push_back(std::move(entry));
      }
    }
    // The view can be moved from here because the equipment entry was copied earlier.
    const int list = listOf(*item, type, equipClass);
    if (list >= 0) model.itemLists[static_cast<std::size_t>(list)].push_back(std::move(view));
  }

  model.money = items.state.money;
  model.arrows = items.counter(game::kArrowsCounter);
  model.fire = items.counter(game::kFireCounter);
  model.worldMapAvailable = world.storyState.mapUnlocked;

  const ItemDef* notice = items.state.noticeType >= 0 ? items.definition(items.state.noticeType) : nullptr;
  std::tie(model.noticeSymbolSet, model.noticeSymbolImage) = itemSymbolOf(notice);
  model.noticeText = notice != nullptr ? notice->displayName : std::string();

  for (std::size_t i = 0; i < model.heroes.size(); ++i) {
    const std::int32_t entry = entryOfRow(model, i);
    // Rows whose entry lies beyond the party, or whose character is missing, keep their hero row
    // fields unchanged.
    if (static_cast<std::size_t>(entry) >= keys.size() || keys[static_cast<std::size_t>(entry)].empty()) continue;
    fillHeroRow(items, keys[static_cast<std::size_t>(entry)], model.heroes[i]);
  }
}

}  // namespace halvex
