#pragma once
// A small builder of HudModels for the screens' tests, as the UI demo
// fills one by hand: hero rows with their points and stats, entries of the
// item lists, counters and the world-map flag.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/ui/hud/hud_model.h"

namespace halvex::test {

class HudModelBuilder {
 public:
  // A hero row; the setters below change the last one.
  HudModelBuilder& hero(std::string name, std::int32_t portrait) {
    HudHeroRow& row = model_.heroes.emplace_back();
    row.name = std::move(name);
    row.portrait = portrait;
    return *this;
  }
  HudModelBuilder& points(std::int32_t hitPoints, std::int32_t maxHitPoints, std::int32_t magic,
                          std::int32_t maxMagic) {
    HudHeroRow& row = model_.heroes.back();
    row.hitPoints = hitPoints;
    row.maxHitPoints = maxHitPoints;
    row.magicPoints = magic;
    row.maxMagicPoints = maxMagic;
    return *this;
  }
  // LEVEL, STRENGTH, DEXTERITY, RANGED, CONSTITUTION, WISDOM, ARMOUR_CLASS.
  HudModelBuilder& stats(std::int32_t level, std::int32_t strength, std::int32_t dexterity, std::int32_t ranged,
                         std::int32_t constitution, std::int32_t wisdom, std::int32_t armourClass) {
    HudHeroRow& row = model_.heroes.back();
    row.level = level;
    row.strength = strength;
    row.dexterity = dexterity;
    row.rangedSkill = ranged;
    row.constitution = constitution;
    row.wisdom = wisdom;
    row.armourClass = armourClass;
    return *this;
  }
  HudModelBuilder& orb(std::int32_t type) {
    model_.heroes.back().orb = type;
    return *this;
  }
  HudModelBuilder& selected(std::int32_t hero) {
    model_.selectedHero = hero;
    return *this;
  }
  HudModelBuilder& counters(std::int32_t money, std::int32_t arrows, std::int32_t fire) {
    model_.money = money;
    model_.arrows = arrows;
    model_.fire = fire;
    return *this;
  }
  HudModelBuilder& worldMap(bool available) {
    model_.worldMapAvailable = available ? 1 : 0;
    return *this;
  }

  // An entry of list `list`; the reference lets a test set its other
  // fields and stays valid until the next entry of that list.
  InventoryViewItem& item(std::size_t list, std::int32_t id, std::string symbolSet, std::int32_t image,
                          std::string name) {
    InventoryViewItem& entry = model_.itemLists.at(list).emplace_back();
    entry.itemId = id;
    entry.symbolSet = std::move(symbolSet);
    entry.symbolImage = image;
    entry.name = std::move(name);
    return entry;
  }
  // An entry of the equipment view in a slot.
  InventoryViewItem& tile(std::int32_t id, std::int32_t slot, std::int32_t position, std::string symbolSet,
                          std::int32_t image, std::string name = "TILE") {
    InventoryViewItem& entry = item(kHudEquipmentList, id, std::move(symbolSet), image, std::move(name));
    entry.slot = slot;
    entry.slotPosition = position;
    return entry;
  }

  const HudModel& model() const { return model_; }
  HudModel& model() { return model_; }

 private:
  HudModel model_;
};

}  // namespace halvex::test
