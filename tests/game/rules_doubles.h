#pragma once
// Doubles of the World's combat and magic for the input and play-aid
// tests, on the lines of recording_sinks.h: a combat system that takes
// sides and a magic system that hands out orbs, each recording the calls a
// test looks for.

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "engine/world/combat_sink.h"
#include "engine/world/world_combat.h"
#include "engine/world/world_rules.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {

// The foes stand against everybody else. nearestEnemy answers the first
// foe (the first engaged one with engagedOnly) and records
// "combat.nearestEnemy id maxDistance cone engagedOnly" (whole numbers);
// heal records "combat.heal id amount" and answers the amount.
class SidedCombat : public CombatSink, public WorldCombat, protected CallRecorder {
 public:
  using CallRecorder::CallRecorder;

  bool areHostile(std::int32_t a, std::int32_t b) const override {
    return a != b && foes.contains(a) != foes.contains(b);
  }
  std::int32_t nearestEnemy(std::int32_t id, float maxDistance, float cone, bool engagedOnly) override {
    record("combat.nearestEnemy", id, static_cast<std::int64_t>(maxDistance), static_cast<std::int64_t>(cone),
           engagedOnly);
    for (const std::int32_t foe : foes) {
      if (!engagedOnly || engaged.contains(foe)) return foe;
    }
    return 0;
  }
  std::int32_t heal(std::int32_t id, std::int32_t amount) override {
    record("combat.heal", id, amount);
    return amount;
  }

  Combatant* findCombatant(std::int32_t id) override {
    const auto found = combatants.find(id);
    return found == combatants.end() ? nullptr : &found->second;
  }

  std::set<std::int32_t> foes;
  std::set<std::int32_t> engaged;
  std::map<std::int32_t, Combatant> combatants;  // by id; none unless a test adds them
};

// Orbs and the dying as a test sets them; the changing calls recorded as
// RecordingMagic does.
class OrbMagic : public RecordingMagic {
 public:
  using RecordingMagic::RecordingMagic;
  std::int32_t orbOf(std::int32_t id) const override {
    const auto orb = orbs.find(id);
    return orb == orbs.end() ? -1 : orb->second;
  }
  bool isDeadOrDying(std::int32_t id) const override { return dying.contains(id); }

  std::map<std::int32_t, std::int32_t> orbs;  // element by character id
  std::set<std::int32_t> dying;
};

// Rules that give the World these doubles on the lines, kept in *combat and
// *magic; the dialogue is left as the rules have it.
inline void addRuleDoubles(WorldRules& rules, CallLines& lines, SidedCombat*& combat, OrbMagic*& magic) {
  rules.combat = [&lines, &combat](World&) {
    auto made = std::make_unique<SidedCombat>(lines);
    combat = made.get();
    return made;
  };
  rules.magic = [&lines, &magic](World&) {
    auto made = std::make_unique<OrbMagic>(lines);
    magic = made.get();
    return made;
  };
}

}  // namespace halvex::game::test
