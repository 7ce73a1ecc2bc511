// What the Scene adds to the characters: the party's held items and the
// items on the floor from the item system (SceneItems), missiles and
// spells in flight as models, and what is drawn after the models: flight
// sprites, lightning, missile trails and the particles, in a frame of the
// market.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/game/scene.h"
#include "engine/game/scene_items.h"
#include "engine/gamedata/door_keys.h"
#include "engine/render/model_pose.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "tests/game/scene_support.h"
#include "tests/kit/kit_scene_effects.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

enum SceneItem : std::int32_t { kOrb, kSword, kShield, kDagger, kArrow, kBolt };

ItemDef itemDef(std::int32_t index, std::uint8_t category, std::int32_t major, std::int32_t node,
                const std::string& model) {
  ItemDef item;
  item.index = index;
  item.category = category;
  item.catMajor = major;
  item.raw[0] = major * 0x10000;
  item.nodeA = node;
  item.raw[6] = node;
  item.modelPath = model;
  return item;
}

// The rows of the item table the tests need: an orb, a sword whose row
// names node 0, a shield naming node 200, a thrown dagger, and two missiles
// of ranged weapons with missile keys 34 (40 long) and 36 (80 long).
GameData sceneItems() {
  GameData data;
  data.items = {itemDef(kOrb, 0, 2, 0, "chars/items/kugel.chr"), itemDef(kSword, 3, 7, 0, "chars/items/schwert.chr"),
                itemDef(kShield, 4, 6, 200, "chars/items/schild.chr"),
                itemDef(kDagger, 2, 0, 0, "chars/items/dolch.chr"), itemDef(kArrow, 1, 0, 0, ""),
                itemDef(kBolt, 1, 0, 0, "chars/items/schwert.chr")};
  data.items[kArrow].raw[0] = 34;
  data.items[kBolt].raw[0] = 36;
  return data;
}

class SceneEffectsTest : public SceneTest {
 protected:
  SceneEffectsTest() : catalogue(sceneItems()), items(catalogue, DoorKeyTables{}) {
    kit::writeSceneEffectFiles(root().gameFolder(), true);
    kit::writeSceneEffectFiles(withoutSpin.path(), false);
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    combat().items = &catalogue;
  }

  ItemRecord& give(std::int32_t type, const std::string& key, bool equipped = true) {
    ItemRecord& record = items.state.records.emplace_back();
    record.type = type;
    record.ownerKey = key;
    record.equipped = equipped;
    return record;
  }
  ItemRecord& lay(std::int32_t type, const std::string& room, Vec3 at) {
    ItemRecord& record = items.state.records.emplace_back();
    record.type = type;
    record.place = ItemPlace::InRoom;
    record.room = room;
    record.position = at;
    return record;
  }

  kit::TempFolder withoutSpin;
  GameData catalogue;
  ItemSystem items;
};

TEST_F(SceneEffectsTest, APartyMemberHoldsItsActiveItemAndShieldOnTheNodesTheirRowsName) {
  const Character& hero = *world.selectedCharacter();
  const std::string key = characterNameKey(hero);
  ASSERT_FALSE(key.empty());
  SceneItems withItems(root(), &items);
  Model sixty;
  sixty.nodes.resize(60);
  Model ten;
  ten.nodes.resize(10);
  struct Case {
    const char* what;
    std::vector<std::int32_t> equipped;  // in record order
    std::int32_t activeClass;            // -1 none
    const Model* model;
    std::vector<std::int32_t> nodes;
  };
  const std::vector<Case> cases = {
      {"node 0 means 19, node 200 of 60 is 59", {kSword, kShield}, -1, &sixty, {19, 59}},
      {"the shield alone", {kShield}, -1, &sixty, {59}},
      {"an active orb is never held", {kSword, kOrb, kShield}, kEquipOrb, &sixty, {59}},
      {"on a model of 10 nodes both hang on the last", {kShield, kSword}, -1, &ten, {9, 9}},
      {"nothing carried", {}, -1, &sixty, {}},
      {"an instance without model", {kSword}, -1, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    items.state.records.clear();
    items.state.activeClass.clear();
    for (const std::int32_t type : c.equipped) give(type, key);
    give(kSword, "jemand");               // someone else's
    give(kShield, key, false);            // carried, not equipped
    if (c.activeClass >= 0) items.state.activeClass[key] = c.activeClass;
    ModelInstance instance;
    instance.model = c.model;
    withItems.attachEquippedItems(hero, instance);
    std::vector<std::int32_t> nodes;
    for (const ModelAttachment& a : instance.attachments) nodes.push_back(a.node);
    EXPECT_EQ(nodes, c.nodes);
  }
}

TEST_F(SceneEffectsTest, ItemsOnTheFloorTurnByTheSpinAnimationOrNineDegreesATick) {
  lay(kDagger, world.room->name, {50, 0, 60});
  lay(kSword, "tessival/markt", {0, 0, 0});  // another room
  lay(99, world.room->name, {0, 0, 0});       // no definition
  lay(kArrow, world.room->name, {0, 0, 0});   // no model
  SceneItems plain(DataRoot(withoutSpin.path()), &items);
  SceneItems spinning(root(), &items);
  CapturedLog log;
  for (const std::int64_t tick : {std::int64_t{5}, std::int64_t{41}, std::int64_t{1000000000007}}) {
    SCOPED_TRACE(tick);
    world.tickCount = tick;
    std::vector<ModelInstance> turned;
    plain.addFloorItems(world, turned);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].position.x, 50.0f);
    EXPECT_TRUE(turned[0].castsShadow);
    EXPECT_EQ(turned[0].shadowDiameter, 100.0f);
    EXPECT_EQ(turned[0].yaw, static_cast<float>(tick * 9 % 360));
    EXPECT_EQ(turned[0].nodeMatrices.size(), 1u);
  }
  std::size_t missing = 0;
  for (const std::string& line : log.lines()) missing += line.rfind("itemspin.anm: ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(missing, 1u);

  // Half way through the spin (frame 20 of 0..39) the node has made half a
  // turn; the yaw stays 0.
  world.tickCount = 60;
  std::vector<ModelInstance> posed;
  spinning.addFloorItems(world, posed);
  ASSERT_EQ(posed.size(), 1u);
  EXPECT_EQ(posed[0].yaw, 0.0f);
  ASSERT_EQ(posed[0].nodeMatrices.size(), 1u);
  EXPECT_NEAR(posed[0].nodeMatrices[0].m[0], -1.0f, 1e-4f);
}

// The scene hangs and lays out the items of the item system it is given,
// none without one; a scene built anew with the items of the old one
// draws with the models already read.
TEST_F(SceneEffectsTest, TheSceneDrawsTheItemsOfItsItemSystemAndHandsTheirModelsOn) {
  const Character& hero = *world.selectedCharacter();
  give(kSword, characterNameKey(hero));
  lay(kDagger, world.room->name, {50, 0, 60});
  struct Drawn {
    const Model* held = nullptr;
    const Model* floor = nullptr;
  };
  const auto drawWith = [&](Scene& drawing) {
    drawing.draw(target, world);
    Drawn drawn;
    for (const ModelInstance& instance : drawing.instances()) {
      if (instance.shadowDiameter == kFloorItemShadowDiameter) drawn.floor = instance.model;
      const bool heroes = instance.position.x == hero.position.x && instance.position.z == hero.position.z;
      if (heroes && !instance.attachments.empty()) drawn.held = instance.attachments.front().model;
    }
    return drawn;
  };
  Scene first(root(), &items);
  const Drawn before = drawWith(first);
  EXPECT_EQ(before.held, first.items().itemModel("chars/items/schwert.chr"));
  EXPECT_EQ(before.floor, first.items().itemModel("chars/items/dolch.chr"));
  ASSERT_NE(before.held, nullptr);
  ASSERT_NE(before.floor, nullptr);

  Scene second(root(), std::move(first.items()));
  const Drawn after = drawWith(second);
  EXPECT_EQ(after.held, before.held);
  EXPECT_EQ(after.floor, before.floor);

  const Drawn without = drawWith(scene);
  EXPECT_EQ(without.held, nullptr);
  EXPECT_EQ(without.floor, nullptr);
}

TEST_F(SceneEffectsTest, SpellsAndMissilesInFlight) {
  const Character& hero = *world.selectedCharacter();
  SpellCast modelled;
  modelled.from = {0, 100, 0};
  modelled.to = {100, 100, 100};
  modelled.model = "chars/items/feuerball.chr";
  modelled.flight = SpriteEffectSpec{"twinkle", -1, 8, 8, 1, -1, 9.0f};
  SpellCast unmodelled = modelled;
  unmodelled.model = "chars/items/fehlt.chr";
  unmodelled.from = {-40, 120, 10};
  SpellCast lightning = modelled;
  lightning.lightning = true;
  lightning.caster = hero.id;
  lightning.to = {200, 0, 300};
  SpellCast orphan = lightning;
  orphan.caster = 0x7FFF;  // no such character
  magic().spells = {modelled, unmodelled, lightning, orphan};

  Projectile arrow;
  arrow.itemId = kArrow;
  arrow.position = {10, 50, 20};
  arrow.velocity = {0, 0, 20};
  Projectile resting = arrow;
  resting.velocity = {};
  Projectile dagger = arrow;
  dagger.itemId = kDagger;
  dagger.velocity = {10, 0, 0};
  combat().missiles = {arrow, resting, dagger};

  CapturedLog log;
  world.tickCount = 30;
  draw();
  const std::vector<GlowLine> lines = scene.effectView().lines();
  draw();
  std::size_t reported = 0;
  for (const std::string& line : log.lines()) reported += line.rfind("Geschossmodell chars/items/fehlt.chr", 0) == 0;
  EXPECT_EQ(reported, 1u);

  // The modelled spell faces its target; the dagger its flight; neither
  // casts a shadow. The arrow is no model.
  std::vector<const ModelInstance*> missiles;
  for (const ModelInstance& instance : scene.instances()) {
    if (!instance.castsShadow) missiles.push_back(&instance);
  }
  ASSERT_EQ(missiles.size(), 2u);
  EXPECT_FLOAT_EQ(missiles[0]->yaw, 45.0f);
  EXPECT_EQ(missiles[0]->position.y, 100.0f);
  EXPECT_FLOAT_EQ(missiles[1]->yaw, 90.0f);
  EXPECT_EQ(missiles[1]->position.x, 10.0f);

  // Flight sprites of the spell without model and at the lightning's end.
  const std::vector<BillboardSprite>& sprites = scene.effectView().sprites();
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0].x, -40.0f);
  EXPECT_EQ(sprites[1].x, 200.0f);
  EXPECT_EQ(sprites[0].size, 9.0f);

  // Eight lightning lines ending exactly at the target, changing with the
  // tick, then one trail of the arrow, 40 long about its position.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0].x0, hero.position.x);
  EXPECT_EQ(lines[0].y0, hero.position.y + 150.0f);
  EXPECT_EQ(lines[6].x1, 200.0f);
  EXPECT_EQ(lines[6].y1, 0.0f);
  EXPECT_EQ(lines[6].z1, 300.0f);
  EXPECT_EQ(lines[7].y1, 3.0f);
  world.tickCount = 31;
  draw();
  EXPECT_NE(scene.effectView().lines()[0].x1, lines[0].x1);
  const GlowLine& trail = lines[8];
  EXPECT_EQ(trail.z0, 0.0f);
  EXPECT_EQ(trail.z1, 40.0f);
  EXPECT_EQ(trail.r, 170);
}

TEST_F(SceneEffectsTest, AMarketFrameShowsFireRainABoltAndAnArrowsTrail) {
  enterWithKitHero(world, kit::kKitMarket, -1);
  world.characters.clear();
  world.party.clear();
  magic().effects.clear();  // the room script's
  draw();
  const Surface before = target;

  const auto placed = [&](const char* kind, std::vector<Vec3> points) {
    EffectInstance effect;
    effect.kind = kEffectPlacement;
    effect.placement.kind = kind;
    effect.placement.points = std::move(points);
    effect.startTick = world.tickCount - 100;
    magic().effects.push_back(effect);
  };
  placed("FIRE", {{-150, 0, -150}});
  placed("RAIN", {{-300, 600, -300}, {300, 400, 300}});
  placed("BOLT", {{-100, 300, -200}, {50, 40, -100}});
  Projectile arrow;
  arrow.itemId = kBolt;
  arrow.position = {0, 80, -200};
  arrow.velocity = {30, 0, 0};
  combat().missiles = {arrow};
  draw();

  EXPECT_FALSE(scene.effectView().lines().empty());
  for (const kit::Point3 point : {kit::Point3{-150, 40, -150}, kit::Point3{50, 40, -100}, kit::Point3{0, 80, -200}}) {
    int x = 0, y = 0;
    ASSERT_TRUE(screenPoint(point, x, y)) << point.x;
    EXPECT_NE(target.pixel(x, y), before.pixel(x, y)) << point.x << " " << point.y << " " << point.z;
  }
  std::size_t changed = 0;
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) changed += target.pixel(x, y) != before.pixel(x, y);
  }
  EXPECT_GT(changed, 2000u) << "the rain";
}

}  // namespace
}  // namespace halvex::game::test
