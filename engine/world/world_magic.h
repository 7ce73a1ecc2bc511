#pragma once
// The World's magic: orbs held by characters, casting commands, effects
// that scripts play, and its part of the tick, room changes and resets.
// Effect ids are 0xB00000 plus a counter; the script handles of the eight
// effect-script tables 0xB80000 plus the table. Every operation of this
// base does nothing and answers neutrally: it is the World's magic when it
// is given no creator.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/core/vec3.h"
#include "engine/world/effect_instance.h"
#include "engine/world/player_command.h"
#include "engine/world/spell_cast.h"

namespace halvex::game {

inline constexpr std::int32_t kEffectIdBase = 0xB00000;
inline constexpr std::int32_t kFxTableHandleBase = 0xB80000;
inline constexpr std::int32_t kFxTableHandles = 8;
inline constexpr std::int32_t kElementCount = 8;
// Whether the number names one of the elements.
inline bool isElement(std::int32_t element) { return element >= 0 && element < kElementCount; }

class WorldMagic {
 public:
  virtual ~WorldMagic() = default;

  // Once per tick after the movement.
  virtual void tick() {}
  // At every room change.
  virtual void clearRoom() {}
  // At every World reset.
  virtual void reset() {}
  // Player commands 14 (orb) and 15 (cast).
  virtual void castCommand(const PlayerCommand& /*command*/) {}
  // The element 0 to 7 of the orb the character holds, -1 for none.
  virtual std::int32_t orbOf(std::int32_t /*id*/) const { return -1; }
  // Whether the character is dead or dying of a spell.
  virtual bool isDeadOrDying(std::int32_t /*id*/) const { return false; }
  // Gives the character the element, taking it from any other holder; -1
  // puts its orb away. False, nothing changed, for an element the party
  // does not own.
  virtual bool assignOrb(std::int32_t /*id*/, std::int32_t /*element*/) { return false; }
  // The party owns the element from now on, used at least that often;
  // elements outside 0 to 7 are ignored.
  virtual void grantOrb(std::int32_t /*element*/, std::int32_t /*minimumUses*/) {}
  // A hostile character of the folder at the position, with the hit points
  // and magic its animation set takes from the folder (20 hit points when
  // that gives none); its id, or 0 when none was made.
  virtual std::int32_t spawnCharacter(const std::string& /*folder*/, Vec3 /*position*/) { return 0; }
  // A particle effect by its upper-case name at the points, towards the
  // target; the number is the script's (most kinds take it as their
  // emission time). Its id, or 0.
  virtual std::int32_t play3dFx(const std::string& /*name*/, const std::vector<Vec3>& /*points*/, Vec3 /*target*/,
                                std::int32_t /*number*/) {
    return 0;
  }
  // A fighter's spell shot from `from` towards `to`: at the target (0 none)
  // with the damage of the damage row, or without a target and with row 0.
  virtual void launchCombatSpell(std::int32_t /*casterId*/, Vec3 /*from*/, Vec3 /*to*/, std::int32_t /*target*/,
                                 std::int32_t /*row*/) {}
  virtual std::int32_t playTeleportEffect(Vec3 /*point*/) { return 0; }
  // False for an unknown id; the effect fades from now on.
  virtual bool removeEffect(std::int32_t /*effectId*/) { return false; }
  // Effect script `entry` of effect-script table `table` on the character
  // (0: none); its id, or 0 when there is no such script.
  virtual std::int32_t applyEffectOnChar(std::int32_t /*table*/, std::int32_t /*entry*/, std::int32_t /*id*/) {
    return 0;
  }
  // The caster casts the element (its own for one outside 0 to 7) at the
  // level on the target, as a script orders it; false when refused.
  virtual bool scriptCast(std::int32_t /*casterId*/, std::int32_t /*targetId*/, std::int32_t /*element*/,
                          std::int32_t /*level*/) {
    return false;
  }
  // Particles at exit `door` of the room; duration -1 is endless. Its id,
  // or 0 when the room has no such exit.
  virtual std::int32_t setDoorParticleEffect(std::int32_t /*door*/, std::int32_t /*intensity*/,
                                             std::int32_t /*type*/, std::int32_t /*durationTicks*/) {
    return 0;
  }
  // The effect-script table of a script handle 0xB80000 to 0xB80007; false,
  // table untouched, for any other value.
  virtual bool fxTableOfHandle(std::int32_t handle, std::int32_t& table) const {
    if (handle < kFxTableHandleBase || handle >= kFxTableHandleBase + kFxTableHandles) return false;
    table = handle - kFxTableHandleBase;
    return true;
  }
  // The magic part of a saved game: writeState appends it; readState
  // checks a part whole and throws its faults, and with apply makes it the
  // magic's state. This base writes nothing and takes any part.
  virtual void writeState(std::vector<std::uint8_t>& /*out*/) const {}
  virtual void readState(ByteView /*part*/, bool /*apply*/) {}
  // How brightly the character shines as a light effect; -1 when it does
  // not. Above 3 the scene draws the light instead of its model.
  virtual std::int32_t lightLevelFor(std::int32_t /*id*/) const { return -1; }
  // The factor by which light effects brighten the whole frame; 1 none.
  virtual float sceneBrightness() const { return 1.0f; }
  // The World's tick, from which the ages of effects and spells count.
  virtual std::int64_t now() const { return 0; }
  // The visual effects, in creation order.
  virtual std::span<const EffectInstance> effectInstances() const { return {}; }
  // The spells on their way, in creation order.
  virtual std::span<const SpellCast> spellsInFlight() const { return {}; }
};

}  // namespace halvex::game
