// The autopilot's words of fights and magic: the heal help, the automatic
// attack, a whole fight, an attack on one figure, casting at a figure and
// at a click zone.

#include <string>

#include "engine/tools/autopilot/autopilot.h"
#include "engine/tools/autopilot/route_step.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

constexpr std::int32_t kFightLimit = 20000;
constexpr std::int32_t kAttackLimit = 6000;
constexpr std::int32_t kCastLimit = 20000;
constexpr std::int32_t kShotTicks = 90;  // the spell flies to the zone

// Switches the automatic attack on for its lifetime; off again on every
// way out, an exception included.
class AutoAttackOn {
 public:
  explicit AutoAttackOn(game::PlayAssist& aids) : aids_(aids) { aids_.autoAttack = true; }
  ~AutoAttackOn() { aids_.autoAttack = false; }
  AutoAttackOn(const AutoAttackOn&) = delete;
  AutoAttackOn& operator=(const AutoAttackOn&) = delete;

 private:
  game::PlayAssist& aids_;
};

}  // namespace

bool Autopilot::commandHeal(const RouteStep& step) {
  healHelp = step.arguments[0] == "on";
  return true;
}

bool Autopilot::commandBot(const RouteStep& step) {
  playAssist.autoAttack = step.arguments[0] == "on";
  return true;
}

bool Autopilot::commandFight(const RouteStep& step) {
  const AutoAttackOn attacking(playAssist);
  return waitUntil(fightOverCondition(), wordAsInt(step.arguments[0], kFightLimit));
}

bool Autopilot::commandAttack(const RouteStep& step) {
  const game::Character* target = findCharacterByName(step.arguments[0]);
  if (target == nullptr) return fail("keine Figur " + step.arguments[0]);
  return waitUntil(targetDownCondition(target->id), wordAsInt(step.arguments[1], kAttackLimit));
}

bool Autopilot::commandCast(const RouteStep& step) {
  world.queueCommand(game::makeOrbCommand(step.number, -1, -1));
  return waitUntil(castTargetGoneCondition(step.arguments[1]), wordAsInt(step.arguments[2], kCastLimit));
}

bool Autopilot::commandShoot(const RouteStep& step) {
  if (!waitFree(kFreeLimit)) return false;
  if (world.room == nullptr) return fail("kein Raum geladen");
  const std::int32_t zone = leadingInt(step.arguments[1]);
  const game::ClickZone* found = nullptr;
  for (const game::ClickZone& candidate : world.room->clickZones) {
    if (candidate.id == zone) {
      found = &candidate;
      break;
    }
  }
  if (found == nullptr) return fail("keine Fläche " + step.arguments[1]);
  const Vec3 point = found->centre;
  world.queueCommand(game::makeOrbCommand(step.number, -1, -1));
  tick();
  world.queueCommand(game::initCastCommand(false, 0, point));
  for (std::int32_t i = 0; i < kShotTicks; ++i) tick();
  return true;
}

}  // namespace halvex
