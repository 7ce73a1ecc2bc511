// The combat reports on a World with the game's combat in a room whose
// projections are worked out by hand (kit::gateRoomSpec): the callbacks'
// lines, the statistics line and the health bars as pixels.

#include "engine/tools/session/combat_reports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/combat_system.h"
#include "engine/tools/session/health_bars.h"
#include "tests/game/gate_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using Texts = std::vector<std::string>;

constexpr std::uint32_t kRed = 0xD03020;
constexpr std::uint32_t kYellow = 0xD0C020;
constexpr std::uint32_t kGreen = 0x30C030;
constexpr std::uint32_t kEmpty = 0x501010;

class CombatReportsTest : public GateWorldTest {
 protected:
  CombatSystem& combat() { return *dynamic_cast<CombatSystem*>(world->combatSystem()); }
};

TEST_F(CombatReportsTest, CallbacksLogFallenHeroesAndTheEndOfTheParty) {
  bool gameOver = false;
  installCombatCallbacks(*world, &gameOver);
  const std::int32_t hero = world->party[0].characterId;
  world->findCharacter(hero)->name = "HV\xC9MUR";
  CapturedLog log;
  combat().memberDiedHandler(hero);
  combat().memberDiedHandler(12345);  // gone from the World
  EXPECT_FALSE(gameOver);
  combat().partyDeadHandler();
  EXPECT_TRUE(gameOver);
  EXPECT_EQ(log.lines(), (Texts{"Kampf: Held HVÉMUR ist gefallen", "Kampf: Held ? ist gefallen",
                                "Kampf: alle Helden tot, Spiel vorbei"}));

  installCombatCallbacks(*world);  // replaces them, with no flag to set
  gameOver = false;
  combat().partyDeadHandler();
  EXPECT_FALSE(gameOver);
}

TEST_F(CombatReportsTest, StatisticsCountTheEventsByKind) {
  EXPECT_EQ(logCombatStatistics(*world),
            "Kampf: 0 Angriffe, 0 Treffer (0 Schaden), 0 daneben, 0 abgewehrt, 0 ausgewichen, 0 Tote");
  CombatEvents& events = combat().events;
  for (int i = 0; i < 3; ++i) events.add(kEventAttack);
  events.add(kEventHit, 7);
  events.add(kEventHit, 5);
  events.add(kEventMiss);
  events.add(kEventBlocked);
  events.add(kEventEvaded);
  events.add(kEventDied);
  events.add(kEventMemberDied);  // not counted
  events.add(kEventPartyDead);   // nor this: the flag says it
  combat().partyDead = true;
  EXPECT_EQ(logCombatStatistics(*world),
            "Kampf: 3 Angriffe, 2 Treffer (12 Schaden), 1 daneben, 1 abgewehrt, 1 ausgewichen, 1 Tote, Gruppe tot");

  World bare(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(logCombatStatistics(bare), "Kampf: kein CombatSystem");
}

// A figure at (0,0,−200) with a model of unknown height: its head point
// (0,255,−200) lies at depth 187 and projects to (160, 7.7), so its bar
// spans x 140 to 179 at y 7 to 10, in a black frame from (139,6) to
// (180,11).
class HealthBarsTest : public CombatReportsTest {
 protected:
  std::int32_t figure(const std::string& name, std::int32_t hitPoints, std::int32_t maxHitPoints,
                      Vec3 at = {0, 0, -200}) {
    const std::int32_t id = placeFigure(name, at);
    Character& character = *world->findCharacter(id);
    character.hitPoints = hitPoints;
    character.maxHitPoints = maxHitPoints;
    return id;
  }
  // The colours of a row of the bar from x 139 to 180.
  std::vector<std::uint32_t> row(std::int32_t y) const {
    std::vector<std::uint32_t> colours;
    for (std::int32_t x = 139; x <= 180; ++x) colours.push_back(surface.pixel(x, y));
    return colours;
  }
  static std::vector<std::uint32_t> bar(std::uint32_t colour, std::int32_t width) {
    std::vector<std::uint32_t> colours(42, kEmpty);
    colours.front() = colours.back() = 0;
    for (std::int32_t x = 1; x <= width; ++x) colours[static_cast<std::size_t>(x)] = colour;
    return colours;
  }
  bool blank() const {
    for (std::int32_t y = 0; y < surface.height(); ++y) {
      for (std::int32_t x = 0; x < surface.width(); ++x) {
        if (surface.pixel(x, y) != kMarker) return false;
      }
    }
    return true;
  }

  static constexpr std::uint32_t kMarker = 0x123456;
  Surface surface = [] {
    Surface s(kGateViewWidth, kGateViewHeight);
    s.fillRect(0, 0, kGateViewWidth, kGateViewHeight, kMarker);
    return s;
  }();
};

TEST_F(HealthBarsTest, BarsShowTheShareOfHitPointsInItsColour) {
  struct Case {
    std::int32_t hitPoints;
    std::int32_t maxHitPoints;
    std::uint32_t colour;
    std::int32_t width;
  };
  const std::vector<Case> cases = {
      {1, 4, kRed, 10}, {1, 3, kYellow, 13}, {0, 4, kRed, 0}, {-5, 4, kRed, 0}, {2, 3, kGreen, 26}};
  for (const Case& c : cases) {
    surface.fillRect(0, 0, kGateViewWidth, kGateViewHeight, kMarker);
    const std::int32_t id = figure("fRaeuber", c.hitPoints, c.maxHitPoints);
    drawHealthBars(surface, *world);
    EXPECT_EQ(row(6), std::vector<std::uint32_t>(42, 0)) << c.hitPoints << "/" << c.maxHitPoints;
    EXPECT_EQ(row(7), bar(c.colour, c.width)) << c.hitPoints << "/" << c.maxHitPoints;
    EXPECT_EQ(row(10), bar(c.colour, c.width)) << c.hitPoints << "/" << c.maxHitPoints;
    EXPECT_EQ(row(11), std::vector<std::uint32_t>(42, 0)) << c.hitPoints << "/" << c.maxHitPoints;
    EXPECT_EQ(surface.pixel(138, 8), kMarker);
    EXPECT_EQ(surface.pixel(181, 8), kMarker);
    world->characters.erase(id);
  }
}

TEST_F(HealthBarsTest, OnlyFightingFiguresOnASideThatProjectGetBars) {
  figure("fRaeuber", 4, 4);                      // full health, no target, not engaged
  figure("nBauer", 1, 4);                         // on no side
  figure("fRaeuber", 1, 4, {0, 0, -1000});        // behind the camera
  const std::int32_t hero = world->party[0].characterId;
  world->findCharacter(hero)->hitPoints = 1;      // the party gets none
  const std::int32_t plain = place("fWolf", {0, 0, -200});  // no model
  world->findCharacter(plain)->hitPoints = 1;
  drawHealthBars(surface, *world);
  EXPECT_TRUE(blank());

  // A target, or being engaged, makes a figure at full health fight.
  const std::int32_t targeting = figure("fRaeuber", 4, 4);
  world->findCharacter(targeting)->targetId = hero;
  drawHealthBars(surface, *world);
  EXPECT_EQ(row(7), bar(kGreen, 40));
  world->characters.erase(targeting);

  surface.fillRect(0, 0, kGateViewWidth, kGateViewHeight, kMarker);
  const std::int32_t engaged = figure("fRaeuber", 4, 4);
  combat().findCombatant(engaged)->engaged = true;
  drawHealthBars(surface, *world);
  EXPECT_EQ(row(7), bar(kGreen, 40));
}

}  // namespace
}  // namespace halvex::game::test
