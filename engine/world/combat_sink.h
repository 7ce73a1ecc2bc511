#pragma once
// The World's combat interface: the World registers every character it
// creates, passes on the players' action commands, tells it of room
// changes and ticks it; the script functions pass it the calls it may
// take. Every operation of this base does nothing (command forwards to
// setTarget): a World given such a sink has no combat of its own.

#include <cstdint>
#include <string>

#include "engine/core/vec3.h"

namespace halvex::game {

class World;

class CombatSink {
 public:
  virtual ~CombatSink() = default;

  // After the World's construction and after every reset.
  virtual void attachWorld(World& /*world*/) {}
  // The name of a character template (enemy type); empty when unknown.
  virtual std::string templateName(std::int32_t /*templateIndex*/) { return {}; }
  // For every character the World creates; template index -1 for none.
  virtual void registerCharacter(std::int32_t /*id*/, std::int32_t /*templateIndex*/) {}
  // The attacker engages the target; action 0 asks nothing more.
  virtual void setTarget(std::int32_t /*attacker*/, std::int32_t /*target*/, std::int32_t /*action*/) {}
  // An action at a point.
  virtual void command(std::int32_t actor, std::int32_t target, std::int32_t action, Vec3 /*point*/) {
    setTarget(actor, target, action);
  }
  // How many shots a party member still fires on its own; -1 unlimited.
  virtual void setShotAllowance(std::int32_t /*id*/, std::int32_t /*count*/) {}
  // After a script function ran.
  virtual void notifyScriptCall(std::uint32_t /*function*/, const std::int32_t* /*arguments*/,
                                std::uint32_t /*count*/) {}
  // At every room change, after the characters of the old room are gone.
  virtual void enterRoom() {}
  virtual void tick() {}
  // True when it took the call and wrote the script's result.
  virtual bool handleScriptCall(std::uint32_t /*function*/, const std::int32_t* /*arguments*/,
                                std::uint32_t /*count*/, std::int32_t& /*result*/) {
    return false;
  }
};

}  // namespace halvex::game
