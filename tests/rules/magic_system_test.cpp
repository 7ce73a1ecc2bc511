// The magic system on the kit game: elements, orbs and caster states, the
// queries, the effect instances and the magic tick.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/engine_globals.h"
#include "engine/rules/element_visuals.h"
#include "tests/rules/magic_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

// Tests the magic system on the kit World set up by MagicWorldTest. Covered are the reset of its
// fx-table globals and generator, granted elements, orb assignment and caster states, and the
// queries on characters. The effect instances are checked for their computed end ticks, and tick
// is checked for its steps: magic comes back, slows end, effect scripts run and expired effects
// are dropped, in that order. Effect ids come from the nextEffect counter, and seeds are derived
// from that counter or from the door. kNow fixes the tick before effects are made, so start and
// end ticks compare as plain sums.
constexpr std::int64_t kNow = 100;

std::int32_t global(const World& world, const char* name) {
  // The global is looked up by its engine name through engineGlobalIndex; the cast makes the index
  // fit the vector.
  return world.variables.globals[static_cast<std::size_t>(engineGlobalIndex(name))];
}

// This is a linear search by id; the tests take nullptr to mean that a tick or a removal has
// dropped the instance.
const EffectInstance* effectOf(const MagicSystem& magic, std::int32_t id) {
  for (const EffectInstance& effect : magic.effects) {
    if (effect.id == id) return &effect;
  }
  return nullptr;
}

class MagicSystemTest : public MagicWorldTest {};

TEST_F(MagicSystemTest, AFreshSystemAndItsReset) {
  EXPECT_EQ(magic.orbOf(hero->id), -1);
  EXPECT_EQ(magic.levelFor(3), 0);
  EXPECT_EQ(magic.sceneBrightness(), 1.0f);
  EXPECT_TRUE(magic.enemyCasting);
  EXPECT_EQ(global(world, "area_fire_fx_scripts"), 0xB80000);
  EXPECT_EQ(global(world, "area_lightning_fx_scripts"), 0xB80005);
  EXPECT_EQ(global(world, "misc_fx_scripts"), 0xB80007);

  std::int32_t table = -1;
  // fxTableOfHandle maps a table handle to its table index through an out-parameter.
  EXPECT_TRUE(magic.fxTableOfHandle(0xB80007, table));
  EXPECT_EQ(table, 7);
  EXPECT_FALSE(magic.fxTableOfHandle(0xB80008, table));
  EXPECT_FALSE(magic.fxTableOfHandle(0xB7FFFF, table));
  // Refused handles, one past the misc handle and one below the first handle, leave the
  // out-parameter as it was.
  EXPECT_EQ(table, 7);

  // The generator's first draws, worked out by hand from its state.
  EXPECT_EQ(magic.random(), 0.4977440861790998);
  EXPECT_EQ(magic.random(), 0.8923507647386716);
  // Checking the generator's state words after two draws ties the draws to that state.
  EXPECT_EQ(magic.randomLow, 0x1CF9ABE0u);
  EXPECT_EQ(magic.randomHigh, 0xE4711987u);

  magic.grantOrb(2, 30);
  magic.assignOrb(hero->id, 2);
  magic.playTeleportEffect({});
  // Zeroing the global shows that reset writes it again.
  world.variables.globals[static_cast<std::size_t>(engineGlobalIndex("misc_fx_scripts"))] = 0;
  magic.reset();
  EXPECT_TRUE(magic.ownedElements.empty());
  EXPECT_TRUE(magic.elementUses.empty());
  EXPECT_TRUE(magic.casterStates.empty());
  EXPECT_TRUE(magic.effects.empty());
  EXPECT_EQ(magic.nextEffect, 1);
  // After reset the generator starts over with its first draw.
  EXPECT_EQ(magic.random(), 0.4977440861790998);
  EXPECT_EQ(global(world, "misc_fx_scripts"), 0xB80007);
}

TEST_F(MagicSystemTest, GrantedElementsAndTheirLevels) {
  magic.grantOrb(4, 20);
  EXPECT_EQ(magic.levelFor(4), 1);
  // The count stays 20, not 0.
  magic.grantOrb(4, 0);  // a use count is never lowered
  magic.grantOrb(0, 60);
  // Elements 8 and -1 are outside 0 to 7 and are ignored: they are neither owned nor counted.
  magic.grantOrb(8, 60);
  magic.grantOrb(-1, 60);
  EXPECT_EQ(magic.ownedElements, (std::set<std::int32_t>{0, 4}));
  EXPECT_EQ(magic.elementUses, (std::map<std::int32_t, std::int32_t>{{0, 60}, {4, 20}}));
  // A count of 60 gives level 2, while 20 and 25 give level 1; an element never granted stays at
  // 0.
  EXPECT_EQ(magic.levelFor(0), 2);
  EXPECT_EQ(magic.levelFor(7), 0);

  // A chosen level above the element's is lowered when the orb is taken.
  magic.grantOrb(1, 25);
  magic.casterState(hero->id).levels[1] = 2;
  EXPECT_TRUE(magic.assignOrb(hero->id, 1));
  // assignOrb lowers the chosen level 2 to element 1's level, which is 1.
  EXPECT_EQ(magic.casterState(hero->id).levels[1], 1);
}

TEST_F(MagicSystemTest, OrbsChangeHands) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::int32_t, std::int32_t>> assigned;  // character 1 or 2, element
    std::vector<bool> answers;
    std::int32_t held1, previous1, held2, previous2;
  };
  // Re-assigning the held orb does not overwrite the previous element. Putting the orb away (-1)
  // keeps the previous one. When an orb is taken from its holder, the loser holds nothing but
  // keeps the previous element it had, 3, not 6.
  const std::vector<Case> cases = {
      {"an element not owned", {{1, 5}}, {false}, -1, -1, -1, -1},
      {"2 then 6", {{1, 2}, {1, 6}}, {true, true}, 6, 2, -1, -1},
      {"6 again keeps the previous", {{1, 2}, {1, 6}, {1, 6}}, {true, true, true}, 6, 2, -1, -1},
      {"put away", {{1, 2}, {1, -1}}, {true, true}, -1, 2, -1, -1},
      {"taken from its holder", {{2, 3}, {2, 6}, {1, 6}}, {true, true, true}, 6, -1, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    magic.reset();
    // A use count of 0 still makes each element owned.
    for (const std::int32_t element : {2, 3, 6}) magic.grantOrb(element, 0);
    std::vector<bool> answers;
    for (const auto& [who, element] : c.assigned) answers.push_back(magic.assignOrb(who, element));
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(magic.orbOf(1), c.held1);
    EXPECT_EQ(magic.orbOf(2), c.held2);
    // Character 1 never got a caster state only when its one assignment was refused.
    if (c.held1 < 0 && c.previous1 < 0) {
      EXPECT_FALSE(magic.casterStates.contains(1)) << "a refusal makes no state";
      continue;
    }
    EXPECT_EQ(magic.casterStates.at(1).previousElement, c.previous1);
    if (magic.casterStates.contains(2)) {
      EXPECT_EQ(magic.casterStates.at(2).previousElement, c.previous2);
    }
  }
}

TEST_F(MagicSystemTest, TheElementOfACasterWithoutOrb) {
  // Templates with orb tuples: "Wwache" (elements 0, then 2) and
  // "fstrolch" (element 0 after its club, folder strolch); "fraeuber"
  // (folder raeuber) has none.
  CharacterAnimationSet robbers;
  robbers.folder = "raeuber";
  CharacterAnimationSet thieves;
  thieves.folder = "strolch";
  CharacterAnimationSet heroes;
  heroes.folder = "vemur";
  struct Case {
    const char* name;
    const CharacterAnimationSet* set;
    std::int32_t element;
  };
  // Names match their template without regard to case. A name match wins over the folder ("wWACHE"
  // with the vemur folder gives 2). An unknown name falls back to its folder's template ("fjemand"
  // with strolch gives 0). No match, or no set, gives -1.
  for (const Case& c : {Case{"FStrolch", nullptr, 0}, Case{"wWACHE", &heroes, 2}, Case{"fjemand", &thieves, 0},
                        Case{"FRaeuber", &robbers, -1}, Case{"fjemand", &robbers, -1}, Case{"HVEMUR", &heroes, -1},
                        Case{"fjemand", nullptr, -1}}) {
    Character character;
    character.name = c.name;
    character.animationSet = c.set;
    EXPECT_EQ(magic.characterElement(character), c.element) << c.name;
  }
}

TEST_F(MagicSystemTest, QueriesOfCharacters) {
  Character& foe = *world.createCharacter(game().enemy.name, {5, 0, 7}, 0.0f, -1);
  EXPECT_FALSE(magic.isDeadOrDying(foe.id));
  magic.dying[foe.id] = 50;
  // An entry in `dying` counts without a dead flag; the dead flag counts without an entry.
  EXPECT_TRUE(magic.isDeadOrDying(foe.id));
  magic.dying.clear();
  foe.dead = 1;
  EXPECT_TRUE(magic.isDeadOrDying(foe.id));
  EXPECT_FALSE(magic.isDeadOrDying(0x999));
  magic.dying[0x999] = 1;
  // An id with no character still counts as dying once it has a `dying` entry.
  EXPECT_TRUE(magic.isDeadOrDying(0x999));

  bool alive = true;
  // The foe stands at y 0, so the point above it is at the given height, 150.
  EXPECT_EQ(magic.pointAbove(foe.id, 150.0f, alive).y, 150.0f);
  EXPECT_TRUE(alive);
  foe.removed = 1;
  magic.pointAbove(foe.id, 150.0f, alive);
  EXPECT_FALSE(alive);
  alive = true;
  // For an unknown id the point stays at the origin and `alive` is cleared.
  EXPECT_EQ(magic.pointAbove(0x999, 150.0f, alive).y, 0.0f);
  EXPECT_FALSE(alive);

  world.variables.setObjectWord(foe.id, 3, 4, 6);
  world.variables.setObjectWord(foe.id, 3, 8, 30);
  world.variables.setObjectWord(foe.id, 3, 20, 44);
  world.variables.setObjectWord(foe.id, 3, 12, 99);
  CharacterStats stats;
  stats.level = 6;
  stats.strength = 30;
  stats.wisdom = 44;
  // The words at offsets 4, 8 and 20 of object table 3 become level, strength and wisdom; the 99
  // at offset 12 ends up in none of the compared fields.
  EXPECT_EQ(magic.casterStats(foe), stats);
}

TEST_F(MagicSystemTest, SpawnedCharactersAreHostileWithHitPoints) {
  // Without a combat system, which would give the stranger stats of its own.
  WorldRules rules;
  // The rules carry only a magic system, so any stats the spawned characters get come from the
  // magic system itself.
  rules.magic = [](World& made) { return std::make_unique<MagicSystem>(made); };
  World plain(root(), nullptr, nullptr, nullptr, nullptr, nullptr, rules);
  enterWithKitHero(plain, kit::kKitCampRoom, -1);
  MagicSystem& own = dynamic_cast<MagicSystem&>(plain.magic());
  const Vec3 spot{10, 5, 20};
  const Character* enemy = plain.findCharacter(own.spawnCharacter(game().enemy.folder, spot));
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->hostile, 1);
  EXPECT_EQ(enemy->position.x, spot.x);
  EXPECT_EQ(enemy->maxHitPoints, game().enemy.hitPoints);
  EXPECT_EQ(enemy->magicPoints, game().enemy.magic);
  // A folder without stats still gets hit points, but no magic.
  const Character* stranger = plain.findCharacter(own.spawnCharacter("zzfremd", spot));
  ASSERT_NE(stranger, nullptr);
  // A folder with no enemy stats gets 20 hit points and no magic.
  EXPECT_EQ(stranger->hitPoints, 20);
  EXPECT_EQ(stranger->maxHitPoints, 20);
  EXPECT_EQ(stranger->maxMagicPoints, 0);
}

TEST_F(MagicSystemTest, EffectsAndTheirEnds) {
  world.tickCount = kNow;
  const std::int32_t hid = hero->id;
  SpriteEffectSpec cycle{"xplode", -1, 13, 2, 1, -1, 12.0f};
  SpriteEffectSpec ten{"xplode", 1, 0, 1, 1, -1, 6.0f};
  SpriteEffectSpec two{"xplode", 2, 0, 1, 1, -1, 6.0f};
  SpriteEffectSpec looping{"nebel", 0, 0, 1, 0, -1, 2.0f};
  SpriteEffectSpec missing{"fehlt", 0, 0, 1, 0, -1, 2.0f};
  SpriteEffectSpec noTimeline{"xplode", 9, 0, 1, 0, -1, 2.0f};
  struct Case {
    const char* what;
    std::function<std::int32_t()> make;
    std::int64_t endTick;      // of the instance made last; -2: none made
    std::int64_t duration;     // of its placement
    std::vector<std::string> log;
  };
  // Held effects, looping timelines, missing sheets or timelines, RAIN, endless doors and the
  // teleport's particles get endTick -1 and never end on their own. A missing door or script entry
  // returns id 0 and makes no instance. BOLT defaults to 40 ticks unless a count is given; SJET
  // with a target keeps duration 40 but ends at now + 70.
  const std::vector<Case> cases = {
      {"frames 13+2", [&] { return magic.playSpriteEffect(cycle, {}, 0, false, "x"); }, kNow + 6, -1, {}},
      {"a timeline of 10 steps", [&] { return magic.playSpriteEffect(ten, {}, 0, false, "x"); }, kNow + 4, -1, {}},
      {"a timeline of 2 steps", [&] { return magic.playSpriteEffect(two, {}, 0, false, "x"); }, kNow + 1, -1, {}},
      {"held", [&] { return magic.playSpriteEffect(ten, {}, 0, true, "x"); }, -1, -1, {}},
      {"a looping timeline", [&] { return magic.playSpriteEffect(looping, {}, 0, false, "x"); }, -1, -1, {}},
      {"a missing sheet", [&] { return magic.playSpriteEffect(missing, {}, 0, false, "x"); }, -1, -1, {}},
      {"a missing timeline", [&] { return magic.playSpriteEffect(noTimeline, {}, 0, false, "x"); }, -1, -1, {}},
      {"BOLT", [&] { return magic.play3dFx("BOLT", {{1, 2, 3}, {4, 5, 6}}, {}, 0); }, kNow + 40, 40,
       {"Takt 100: play_3d_fx BOLT, 2 Lagen, Zahl 0"}},
      {"BOLT of 25", [&] { return magic.play3dFx("BOLT", {{1, 2, 3}}, {}, 25); }, kNow + 25, 25,
       {"Takt 100: play_3d_fx BOLT, 1 Lagen, Zahl 25"}},
      {"RAIN", [&] { return magic.play3dFx("RAIN", {{1, 2, 3}}, {}, 10); }, -1, -1,
       {"Takt 100: play_3d_fx RAIN, 1 Lagen, Zahl 10"}},
      {"SJET", [&] { return magic.play3dFx("SJET", {{1, 2, 3}}, {9, 9, 9}, 0); }, kNow + 70, 40, {}},
      {"door 60", [&] { return magic.setDoorParticleEffect(2, 3, 1, 60); }, kNow + 90, 60, {}},
      {"door endless", [&] { return magic.setDoorParticleEffect(2, 3, 1, -1); }, -1, -1, {}},
      {"no such door", [&] { return magic.setDoorParticleEffect(7, 3, 1, 60); }, -2, -1, {}},
      {"a teleport", [&] { return magic.playTeleportEffect({1, 0, 1}); }, -1, -1, {}},
      {"an effect script", [&] { return magic.applyEffectOnChar(kMiscTable, kLightTwo, hid); }, kNow + 21, -1,
       {"Takt 100: Effektskript misc_fx_scripts 0 (21 Takte)"}},
      {"a missing script", [&] { return magic.applyEffectOnChar(kMiscTable, kMissingEntry, hid); }, -2, -1, {}},
  };
  // Emitting the missing sheet's line here, outside any CapturedLog, leaves the "a missing sheet"
  // case with no log lines, which shows the line is not repeated.
  magic.effectDuration(missing);  // the missing sheet's log line
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing makes back() the instance this case made last.
    magic.effects.clear();
    CapturedLog log;
    const std::int32_t id = c.make();
    EXPECT_EQ(log.lines(), c.log);
    if (c.endTick == -2) {
      EXPECT_EQ(id, 0);
      EXPECT_TRUE(magic.effects.empty());
      continue;
    }
    ASSERT_FALSE(magic.effects.empty());
    const EffectInstance& effect = magic.effects.back();
    EXPECT_EQ(effect.id, id);
    EXPECT_EQ(effect.startTick, kNow);
    EXPECT_EQ(effect.endTick, c.endTick);
    // Only placement instances carry a duration to compare.
    if (effect.kind == kEffectPlacement) {
      EXPECT_EQ(effect.placement.duration, c.duration);
    }
  }
  // The teleport: a flash of 6 ticks high above, then the particles.
  magic.effects.clear();
  // The flash is made first, so the particles' seed comes from the counter plus one.
  const std::uint32_t counter = static_cast<std::uint32_t>(magic.nextEffect);
  magic.playTeleportEffect({1, 0, 1});
  ASSERT_EQ(magic.effects.size(), 2u);
  EXPECT_EQ(magic.effects[0].endTick, kNow + 6);
  EXPECT_EQ(magic.effects[0].position.y, 120.0f);
  EXPECT_EQ(magic.effects[0].label, "Teleport Blitz");
  EXPECT_EQ(magic.effects[1].placement.kind, "TELE");
  EXPECT_EQ(magic.effects[1].placement.seed, (counter + 1) * 40503u);
  // Ids count on by one; seeds from the counter, wrapping.
  magic.nextEffect = 0x7FFFFFFF;
  const std::int32_t fx = magic.play3dFx("RAIN", {{1, 2, 3}}, {}, 0);
  EXPECT_EQ(fx, static_cast<std::int32_t>(0xB00000u + 0x7FFFFFFFu));
  EXPECT_EQ(magic.effects.back().placement.seed, 0x7FFFFFFFu * 0x9E3779B1u);
  EXPECT_EQ(magic.nextEffect, std::numeric_limits<std::int32_t>::min());
  // Right after the wrap a door still gets a non-zero id, and its seed, 269, does not come from
  // the counter.
  const std::int32_t door = magic.setDoorParticleEffect(2, 0, 0, 0);
  EXPECT_NE(door, 0);
  EXPECT_EQ(magic.effects.back().placement.seed, 2u * 131u + 7u);
}

TEST_F(MagicSystemTest, RemovedEffectsFadeOrGo) {
  world.tickCount = kNow - 5;
  const std::int32_t heal = magic.play3dFx("HEAL", {{0, 0, 0}}, {}, 0);
  const std::int32_t flash = magic.playSpriteEffect({"xplode", 1, 0, 1, 1, -1, 6.0f}, {}, 0, false, "x");
  world.tickCount = kNow;
  // Removing a placement sets its duration to its age so far, 5 ticks, and keeps it 30 more ticks
  // to fade; a sprite's endTick becomes now.
  EXPECT_TRUE(magic.removeEffect(heal));
  EXPECT_TRUE(magic.removeEffect(flash));
  EXPECT_FALSE(magic.removeEffect(0xB00999));
  EXPECT_EQ(effectOf(magic, heal)->placement.duration, 5);
  EXPECT_EQ(effectOf(magic, heal)->endTick, kNow + 30);
  EXPECT_EQ(effectOf(magic, flash)->endTick, kNow);
  magic.tick();
  EXPECT_NE(effectOf(magic, heal), nullptr);
  // The tick drops the flash, whose end has come, and keeps the fading placement.
  EXPECT_EQ(effectOf(magic, flash), nullptr);
}

TEST_F(MagicSystemTest, EffectsFollowTheirCharactersAndGoWithThem) {
  Character& foe = *world.createCharacter(game().enemy.name, {10, 0, 10}, 0.0f, -1);
  const std::int32_t held = magic.playSpriteEffect({"equipfx", 0, 0, 1, 1, -1, 6.0f}, {}, foe.id, true, "Hand");
  magic.effects.back().offset = {0, 150, 0};
  const std::int32_t sparks = magic.play3dFx("HEAL", {{0, 0, 0}, {5, 5, 5}}, {}, 0);
  magic.effects.back().boundCharacter = foe.id;
  const std::int32_t soon = magic.playSpriteEffect({"xplode", 2, 0, 1, 1, -1, 6.0f}, {}, 0, false, "x");
  // A 2-step timeline started now ends at now + 1.
  EXPECT_EQ(effectOf(magic, soon)->endTick, world.tickCount + 1);

  foe.position = {40, 0, -20};
  magic.tick();
  EXPECT_EQ(effectOf(magic, soon), nullptr) << "an end of now + 1 goes in the same tick";
  ASSERT_NE(effectOf(magic, held), nullptr);
  // The held sprite moves to the foe's x and adds its offset of 150 to y.
  EXPECT_EQ(effectOf(magic, held)->position.x, 40.0f);
  EXPECT_EQ(effectOf(magic, held)->position.y, 150.0f);
  const EffectInstance& following = *effectOf(magic, sparks);
  // Only the placement's first point follows the character; point 1 keeps its x of 5.
  EXPECT_EQ(following.placement.points[0].x, 40.0f);
  EXPECT_EQ(following.placement.points[0].y, 0.0f);
  EXPECT_EQ(following.placement.points[1].x, 5.0f);

  foe.removed = 1;
  magic.tick();
  // Once the bound character is removed, both bound effects go in the next tick.
  EXPECT_EQ(effectOf(magic, held), nullptr);
  EXPECT_EQ(effectOf(magic, sparks), nullptr);
}

TEST_F(MagicSystemTest, EffectScriptsSoundAndShine) {
  world.tickCount = 0;
  const std::int32_t five = magic.applyEffectOnChar(kMiscTable, kLightFive, hero->id);
  const std::int32_t seven = magic.applyEffectOnChar(kMiscTable, kLightSeven, hero->id);
  // With several lights on one character, the highest (7) is reported; a character with none gives
  // -1.
  EXPECT_EQ(magic.lightLevelFor(hero->id), 7);
  EXPECT_EQ(magic.lightLevelFor(0x999), -1);
  sinks.lines.clear();
  const Vec3 at = hero->position;
  // Each tick runs while tickCount still holds the current tick, and the count is advanced after
  // it, so the scripts see ticks 0 to 7.
  for (int t = 0; t < 8; ++t) {
    magic.tick();
    ++world.tickCount;
  }
  const std::string where = callArgument(at);
  EXPECT_EQ(sinks.lines, (CallLines{"audio.playSound 11534339 1 1 0 1 " + where,
                                    "audio.playSound 11534340 0 1 0 1 " + where,
                                    "audio.playSound 11534341 2 3 0 1 " + where}));
  // The light of 5 ended with its script; the light of 7 stays on the hero.
  EXPECT_EQ(effectOf(magic, five), nullptr);
  ASSERT_NE(effectOf(magic, seven), nullptr);
  EXPECT_EQ(effectOf(magic, seven)->endTick, -1);
  EXPECT_EQ(magic.lightLevelFor(hero->id), 7);

  // Lights of 2 and 5 on the hero.
  magic.effects.clear();
  world.tickCount = 0;
  magic.applyEffectOnChar(kMiscTable, kLightTwo, hero->id);
  magic.applyEffectOnChar(kMiscTable, kLightFive, hero->id);
  world.tickCount = 20;
  // At tick 20 the higher light, 5, is reported.
  EXPECT_EQ(magic.lightLevelFor(hero->id), 5);
  EXPECT_FLOAT_EQ(magic.sceneBrightness(), 1.4f);
}

TEST_F(MagicSystemTest, MagicComesBackToThePartyTickByTick) {
  // The hero's folder gives wisdom 0: half a point a second, 1/60 a tick.
  const std::int32_t most = hero->maxMagicPoints;
  ASSERT_GT(most, 3);
  struct Case {
    const char* what;
    std::int32_t magic;
    float carry;
    std::int32_t magicAfter;
    float carryAfter;
  };
  const float step = static_cast<float>(0.5 / 30.0);
  // Each tick adds step to the carry and moves its whole part into magic points. For 0.99 the
  // carry becomes about 1.0067, giving one point and leaving about 0.0067. At most - 1 only one
  // point fits, so only 1 is taken from 2.517. At the most, neither the points nor the carry
  // change.
  for (const Case& c : {Case{"below one", most - 3, 0.5f, most - 3, 0.5f + step},
                        Case{"past one", most - 3, 0.99f, most - 2, 0.99f + step - 1.0f},
                        Case{"two whole points", most - 3, 2.5f, most - 1, 2.5f + step - 2.0f},
                        Case{"up to the most", most - 1, 2.5f, most, 2.5f + step - 1.0f},
                        Case{"at the most", most, 0.5f, most, 0.5f}}) {
    SCOPED_TRACE(c.what);
    hero->magicPoints = c.magic;
    magic.casterState(hero->id).recoveryCarry = c.carry;
    magic.tick();
    EXPECT_EQ(hero->magicPoints, c.magicAfter);
    EXPECT_FLOAT_EQ(magic.casterState(hero->id).recoveryCarry, c.carryAfter);
  }
  // Nobody at the most gets a caster state for it.
  magic.casterStates.clear();
  hero->magicPoints = most;
  magic.tick();
  // The tick makes no caster state for a member who needs no recovery.
  EXPECT_TRUE(magic.casterStates.empty());
}

TEST_F(MagicSystemTest, SlowsEndAtTheirTickOrWithTheRoom) {
  Character& foe = *world.createCharacter(game().enemy.name, {10, 0, 10}, 0.0f, -1);
  world.tickCount = kNow;
  foe.animationSpeed = 0.4f;
  magic.slowed[foe.id] = kNow + 1;
  magic.slowed[0x999] = kNow;  // gone
  // A slow running to kNow + 1 is not ended at kNow; the entry for an id with no character is
  // removed at this first tick.
  magic.tick();
  EXPECT_EQ(foe.animationSpeed, 0.4f);
  EXPECT_FALSE(magic.slowed.contains(0x999));
  world.tickCount = kNow + 1;
  magic.tick();
  // A slow that ends puts the animation speed back to 1.0.
  EXPECT_EQ(foe.animationSpeed, 1.0f);
  EXPECT_TRUE(magic.slowed.empty());

  foe.animationSpeed = 0.25f;
  magic.slowed[foe.id] = kNow + 1000;
  magic.pendingCasts.push_back(PendingCast{});
  magic.dying[foe.id] = kNow + 5;
  magic.casterState(foe.id).nextCastTick = kNow + 14;
  // clearRoom resets speeds and empties the slows, the pending casts and the dying entries of the
  // room.
  magic.clearRoom();
  EXPECT_EQ(foe.animationSpeed, 1.0f);
  EXPECT_TRUE(magic.slowed.empty());
  EXPECT_TRUE(magic.pendingCasts.empty());
  EXPECT_TRUE(magic.dying.empty());
  EXPECT_EQ(magic.casterState(foe.id).nextCastTick, kNow + 14) << "caster states outlive the room";
}

// The order of the tick's steps, seen from the sound an effect script
// plays in the step of the effects: magic has come back and slows have
// ended before it, effects that end in this tick are still there.
class OrderSink : public RecordingAudioSink {
 public:
  using RecordingAudioSink::RecordingAudioSink;
  // The sample is taken after recording, so it shows the state at the moment the script's sound
  // plays within the tick.
  void playSound(std::uint32_t id, std::int32_t set, std::int32_t entry, bool loop, bool hasPosition,
                 const Vec3* position) override {
    RecordingAudioSink::playSound(id, set, entry, loop, hasPosition, position);
    if (seen) seen();
  }
  std::function<void()> seen;
};

TEST_F(MagicSystemTest, TheTickRunsItsStepsInOrder) {
  CallLines lines;
  OrderSink sink(lines);
  World own(root(), &sink, nullptr, nullptr, nullptr, nullptr, gameWorldRules());
  enterWithKitHero(own, kit::kKitCampRoom, -1);
  auto& system = dynamic_cast<MagicSystem&>(own.magic());
  Character& member = *own.selectedCharacter();
  Character& foe = *own.createCharacter(game().enemy.name, {10, 0, 10}, 0.0f, -1);

  own.tickCount = 0;
  system.applyEffectOnChar(kMiscTable, kLightSeven, member.id);  // its sound at tick 1
  own.tickCount = 1;
  // A 2-step timeline started at tick 1 ends at tick 2, which this same tick tests.
  const std::int32_t ending = system.playSpriteEffect({"xplode", 2, 0, 1, 1, -1, 6.0f}, {}, 0, false, "x");
  member.magicPoints = member.maxMagicPoints - 1;
  // 0.999 plus one tick's step passes 1, so the single missing point comes back in this tick.
  system.casterState(member.id).recoveryCarry = 0.999f;
  foe.animationSpeed = 0.5f;
  system.slowed[foe.id] = 1;

  std::vector<std::string> seen;
  sink.seen = [&] {
    seen.push_back(member.magicPoints == member.maxMagicPoints ? "magic back" : "magic not back");
    seen.push_back(foe.animationSpeed == 1.0f ? "slow ended" : "still slow");
    seen.push_back(effectOf(system, ending) != nullptr ? "ending effect there" : "ending effect gone");
  };
  system.tick();
  // The tick runs in this order: magic recovery, slow ends, then effect scripts; expired effects
  // are dropped after the scripts.
  EXPECT_EQ(seen, (std::vector<std::string>{"magic back", "slow ended", "ending effect there"}));
  // Exactly one sound, the light script's, plays in this tick.
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(effectOf(system, ending), nullptr);
}

TEST_F(MagicSystemTest, RestoredTicksFarApartSaturate) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::int64_t now;
    std::int64_t start;
    std::int32_t light;        // of the script on the hero
    std::int64_t faded;        // emission of a removed placement
    std::int64_t fadedEnd;
  };
  // When the age overflows high, it saturates to the largest value, so the fade duration and the
  // now + 30 end stay at kMost. A negative age gives no light, duration 0 and end kLeast + 30. In
  // the third case an age of 10 is exact, but now + 30 saturates to kMost.
  for (const Case& c : {Case{kMost, kLeast, 5, kMost, kMost}, Case{kLeast, kMost, -1, 0, kLeast + 30},
                        Case{kMost - 10, kMost - 20, 5, 10, kMost}}) {
    SCOPED_TRACE(c.now);
    magic.effects.clear();
    world.tickCount = c.now;
    const std::int32_t shine = magic.applyEffectOnChar(kMiscTable, kLightFive, hero->id);
    const std::int32_t rain = magic.play3dFx("HEAL", {{0, 0, 0}}, {}, 0);
    // Overwriting startTick after creation makes the age, now minus start, reach the extremes.
    for (EffectInstance& effect : magic.effects) effect.startTick = c.start;
    EXPECT_EQ(magic.lightLevelFor(hero->id), c.light);
    EXPECT_TRUE(magic.removeEffect(rain));
    EXPECT_EQ(effectOf(magic, rain)->placement.duration, c.faded);
    EXPECT_EQ(effectOf(magic, rain)->endTick, c.fadedEnd);
    magic.tick();  // the script's steps at its age, the ends tested at now + 1: nothing overflows
    EXPECT_EQ(effectOf(magic, shine) == nullptr, c.now == kMost) << "a light below 7 ends with its script";
  }
}

TEST(ElementVisuals, NamesAndTheTableClamped) {
  EXPECT_STREQ(elementName(5), "Säure");
  // Element names exist only for 0 to 7; other indexes give "?".
  EXPECT_STREQ(elementName(8), "?");
  EXPECT_STREQ(elementName(-1), "?");
  EXPECT_EQ(elementVisuals(3).impact.sheet, "xplode");
  EXPECT_EQ(elementVisuals(3).impact.timeline, 3);
  EXPECT_EQ(elementVisuals(3).areaFxEntry, 4);
  // elementVisuals clamps out-of-range indexes to the table rather than refusing them, so -4 and
  // 12 still return entries.
  EXPECT_EQ(elementVisuals(-4).castSound, "fireball");
  EXPECT_EQ(elementVisuals(12).hand.timeline, 6);
  EXPECT_EQ(elementVisuals(5).impact.firstFrame, 60);
  EXPECT_EQ(elementVisuals(0).flight.alphaMap, 0);
}

}  // namespace
}  // namespace halvex::game::test
