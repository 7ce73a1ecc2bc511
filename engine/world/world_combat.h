#pragma once
// What the World and its parts ask of the combat system beyond the
// CombatSink: kind letters, living foes, spawning enemies, the combat
// records and the missiles in flight. The World's combat system is its
// combat sink seen through this interface; a sink without it leaves the
// World without a combat system. Every operation of this base does nothing
// and answers neutrally.

#include <cstdint>
#include <span>

#include "engine/core/byte_view.h"
#include "engine/core/vec3.h"
#include "engine/gamedata/item_def.h"
#include "engine/world/combatant.h"
#include "engine/world/projectile.h"

namespace halvex {
struct GameData;
}

namespace halvex::game {

class WorldCombat {
 public:
  virtual ~WorldCombat() = default;

  // 'h' for the party's side, 'f' for a foe, 'n' neutral, else the
  // template's letter or the name's first letter lowered; 0 without a
  // character. The World treats 'f' as an enemy.
  virtual char kindLetterOf(std::int32_t /*id*/) const { return 0; }
  // Characters neither dead nor removed whose kind letter is 'f'.
  virtual std::int32_t countLivingFoes() const { return 0; }
  // Creates a hostile character of the template at the position (put on
  // the floor) with the heading in degrees; its handle is handleOffset
  // plus its set's handle base when that is above 0. The new id, or 0
  // without a room or a template name.
  virtual std::int32_t spawnEnemy(std::int32_t /*templateIndex*/, std::int32_t /*handleOffset*/,
                                  Vec3 /*position*/, float /*heading*/) {
    return 0;
  }
  // The character's combat record, or null.
  virtual Combatant* findCombatant(std::int32_t /*id*/) { return nullptr; }
  // Whether the two stand on opposite sides, the party's and the foes';
  // never for one character with itself.
  virtual bool areHostile(std::int32_t /*a*/, std::int32_t /*b*/) const { return false; }
  // The nearest living hostile character within maxDistance of the asker
  // (measured to its edge in the ground plane) and, for a cone above 0,
  // within that many degrees of the asker's heading; with engagedOnly only
  // those set on a fight. 0 for none.
  virtual std::int32_t nearestEnemy(std::int32_t /*id*/, float /*maxDistance*/, float /*cone*/,
                                    bool /*engagedOnly*/) {
    return 0;
  }
  // Raises the hit points of a living character by the amount, up to its
  // maximum; the points gained.
  virtual std::int32_t heal(std::int32_t /*id*/, std::int32_t /*amount*/) { return 0; }
  // Once per tick after the dialogue's tick: the final opponent's entrance.
  virtual void runBossEntrance() {}
  // The item definitions of the hand weapon and the shield the character
  // fights with, or null.
  virtual const ItemDef* handWeaponOf(std::int32_t /*id*/) const { return nullptr; }
  virtual const ItemDef* shieldOf(std::int32_t /*id*/) const { return nullptr; }
  // The missiles in flight, in launch order.
  virtual std::span<const Projectile> projectiles() const { return {}; }
  // The catalogue whose item definitions the missiles name, or null.
  virtual const GameData* catalogue() const { return nullptr; }
  // Every member of the party is dead: the game is lost once it stays so.
  virtual bool wholePartyDead() const { return false; }
  // The combat part of a saved game: writeState appends it (this base
  // writes none, an empty part); readState checks a part that is not empty
  // and throws its faults, and with apply makes it the combat's state.
  // After a load without such a part the records are made anew from the
  // World's characters.
  virtual void writeState(std::vector<std::uint8_t>& /*out*/) const {}
  virtual void readState(ByteView /*part*/, bool /*apply*/) {}
  virtual void rebuildCombatants() {}
  // The character running an entrance sequence (the final opponent's),
  // 0 for none; the game is not saved while one runs.
  virtual std::int32_t entranceSubject() const { return 0; }
  // Ticks left of the scripts' timer, while the level-up notice shows.
  virtual std::int64_t scriptTimerLeft() const { return 0; }
};

}  // namespace halvex::game
