// The Scene's models: which characters it draws and how it poses them, its
// caches, the held items of fighters, and a frame of the dockside with a
// figure in front of the board and one behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/game/combat_items.h"
#include "engine/game/scene.h"
#include "engine/render/model_pose.h"
#include "tests/game/scene_support.h"
#include "tests/kit/kit_characters.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

// Log lines that begin with the text.
Lines linesBeginning(const Lines& lines, const std::string& text) {
  // rfind from position 0 can only match at the start, so this tests for a prefix without
  // searching the rest of the line.
  Lines found;
  for (const std::string& line : lines) {
    if (line.rfind(text, 0) == 0) found.push_back(line);
  }
  return found;
}

// Takes indices 3, 7 and 11, the fourth column when the sixteen values are stored row by row, as
// the translation.
Vec3 translationOf(const Mat4& m) { return Vec3{m.m[3], m.m[7], m.m[11]}; }

class SceneInstanceTest : public SceneTest {
 public:
  SceneInstanceTest() { enterWithKitHero(world, kit::kKitStartRoom, -1); }

  // A character of the kit hero's folder standing in the room, the only one.
  Character& figure(const std::string& name = kit::kitGame().hero.name) {
    // Clearing characters and party first leaves this figure the only one the scene can draw, so
    // each case expects at most one instance.
    world.characters.clear();
    world.party.clear();
    Character& made = *world.createCharacter(name, {-20, 0, -100}, 35.0f, -1);
    // No animation by default, which means the rest pose unless a case sets one.
    made.animation.clear();
    return made;
  }

  // A set whose model file does not exist; it lives as long as the fixture so that characters may
  // point at it.
  CharacterAnimationSet missingModelSet;
};

struct InstanceCase {
  const char* what;
  std::function<void(SceneInstanceTest&, Character&)> setUp;
  bool drawn;
  float rootRise;  // the root's height above its rest position
};

TEST_F(SceneInstanceTest, WhichCharactersAreDrawnAndHowTheyArePosed) {
  missingModelSet.modelName = "chars/fehlt/fehlt.chr";
  const auto animate = [](const char* path, float time) {
    return [=](SceneInstanceTest&, Character& c) {
      c.animation = path;
      c.animationTime = time;
    };
  };
  // The hop's root rises 6 at time 5 and 12 at its last key; light level 4 hides the figure while
  // level 3 does not, and a missing or unusable animation falls back to the rest pose instead of
  // dropping the figure.
  const std::vector<InstanceCase> cases = {
      {"no animation: the rest pose", [](SceneInstanceTest&, Character&) {}, true, 0.0f},
      {"a root moving in x, y and z keeps x and z", animate(kit::kKitHopAnimation, 5.0f), true, 6.0f},
      {"the same at its last key", animate(kit::kKitHopAnimation, 10.0f), true, 12.0f},
      {"a missing animation: the rest pose", animate("chars/vemur/fehlt.anm", 5.0f), true, 0.0f},
      {"an unusable animation: the rest pose", animate(kit::kKitRigidAnimation, 4.0f), true, 0.0f},
      {"hidden by the scripts", [](SceneInstanceTest& t, Character& c) { t.hide(c, true); }, false, 0.0f},
      {"other flag bits",
       [](SceneInstanceTest& t, Character& c) {
         // Every bit but the invisibility bit, and none of them hides the figure.
         t.world.variables.setObjectWord(c.id, kCharacterWordKind, kCharacterFlagsWord, ~kInvisibleFlag);
       },
       true, 0.0f},
      {"no model name",
       [](SceneInstanceTest&, Character& c) {
         // No animation set means no model name, so no instance is made.
         c.animationSet = nullptr;
       },
       false, 0.0f},
      {"a missing model", [](SceneInstanceTest& t, Character& c) { c.animationSet = &t.missingModelSet; }, false,
       0.0f},
      {"shining with light level 4", [](SceneInstanceTest& t, Character& c) { t.magic().levels[c.id] = 4; }, false,
       0.0f},
      {"light level 3", [](SceneInstanceTest& t, Character& c) { t.magic().levels[c.id] = 3; }, true, 0.0f},
  };
  const Model* model = scene.model(kit::kitGame().hero.model);
  ASSERT_NE(model, nullptr);
  const std::vector<Mat4> rest = restNodeMatrices(*model);
  for (const InstanceCase& row : cases) {
    SCOPED_TRACE(row.what);
    Character& character = figure();
    row.setUp(*this, character);
    draw();
    // Rows that are not drawn only check that no instance was made.
    if (!row.drawn) {
      EXPECT_TRUE(scene.instances().empty());
      continue;
    }
    ASSERT_EQ(scene.instances().size(), 1u);
    const ModelInstance& instance = scene.instances()[0];
    EXPECT_EQ(instance.model, model);
    EXPECT_EQ(instance.position.x, character.position.x);
    EXPECT_EQ(instance.position.y, character.position.y);
    EXPECT_EQ(instance.position.z, character.position.z);
    EXPECT_EQ(instance.yaw, 35.0f);
    EXPECT_TRUE(instance.castsShadow);
    EXPECT_EQ(instance.shadowDiameter, 0.0f);
    ASSERT_EQ(instance.nodeMatrices.size(), rest.size());
    // Only the root's height follows the animation; its x and z stay those of the rest pose even
    // for the hop, whose root moves in x and z too.
    const Vec3 root = translationOf(instance.nodeMatrices[0]);
    const Vec3 restRoot = translationOf(rest[0]);
    EXPECT_FLOAT_EQ(root.x, restRoot.x);
    EXPECT_FLOAT_EQ(root.y, restRoot.y + row.rootRise);
    EXPECT_FLOAT_EQ(root.z, restRoot.z);
  }
}

TEST_F(SceneInstanceTest, MissingFilesAreLoggedOnTheFirstFrameOnly) {
  missingModelSet.modelName = "chars/fehlt/fehlt.chr";
  // The first figure's model cannot be read, so it is not drawn; the second is posed with an
  // animation that cannot be read and is drawn in its rest pose.
  figure().animationSet = &missingModelSet;
  Character& posed = *world.createCharacter(kit::kitGame().hero.name, {40, 0, -100}, 0.0f, -1);
  posed.animation = "chars/vemur/fehlt.anm";
  CapturedLog log;
  // Three frames, yet each missing file gives exactly one line.
  for (int frame = 0; frame < 3; ++frame) draw();
  const Lines lines = log.lines();
  EXPECT_EQ(linesBeginning(lines, "Modell "),
            (Lines{"Modell chars/fehlt/fehlt.chr: Datei nicht lesbar: " + root().path("chars/fehlt/fehlt.chr")}));
  ASSERT_EQ(linesBeginning(lines, "Animation ").size(), 1u);
  // Only the start of the animation line is checked.
  EXPECT_EQ(linesBeginning(lines, "Animation ")[0].rfind("Animation chars/vemur/fehlt.anm: ", 0), 0u);
  EXPECT_EQ(scene.instances().size(), 1u);
}

// A path that failed once is never read again, not even once the file is
// there.
TEST_F(SceneInstanceTest, AFailedPathStaysFailed) {
  const std::string modelPath = "chars/spaet/spaet.chr";
  const std::string animationPath = "chars/spaet/spaet.anm";
  CapturedLog log;
  EXPECT_EQ(scene.model(modelPath), nullptr);
  EXPECT_EQ(scene.animation(animationPath), nullptr);
  // Good files now stand at the failed paths, copied from the hero's model and the hop animation.
  kit::writeFileAt(root().path(modelPath), readFile(root().path(kit::kitGame().hero.model)));
  kit::writeFileAt(root().path(animationPath), readFile(root().path(kit::kKitHopAnimation)));
  EXPECT_EQ(scene.model(modelPath), nullptr);
  EXPECT_EQ(scene.animation(animationPath), nullptr);
  // Two lines from the first attempts; the second attempts neither read nor log.
  EXPECT_EQ(log.lines().size(), 2u);

  // A file read well is kept: the same model every time.
  const Model* first = scene.model(kit::kitGame().hero.model);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(scene.model(kit::kitGame().hero.model), first);
  // Another scene reads the file that is there now.
  Scene other(root());
  EXPECT_NE(other.model(modelPath), nullptr);
  EXPECT_NE(other.animation(animationPath), nullptr);
  // Removed so that later reads of these paths find no file again.
  std::remove(root().path(modelPath).c_str());
  std::remove(root().path(animationPath).c_str());
}

struct HeldItemCase {
  const char* what;
  std::uint32_t nodeCount;
  bool weaponHasModel;
  bool modelFound;
  std::vector<std::int32_t> nodes;
};

TEST(CombatItems, TheHandWeaponHangsOnNode39AndTheShieldOn41) {
  // Node 39 exists only from 40 nodes on and node 41 from 42 on; a weapon with an empty model path
  // is skipped, and a lookup that finds nothing attaches nothing.
  const std::vector<HeldItemCase> cases = {
      {"39 nodes: neither", 39, true, true, {}},
      {"40 nodes: the weapon", 40, true, true, {39}},
      {"42 nodes: both", 42, true, true, {39, 41}},
      {"a weapon without model: the shield", 42, false, true, {41}},
      {"models not found: neither", 42, true, false, {}},
  };
  // Serves as the World's combat system and answers every character id with the same weapon and
  // shield.
  class Fighters : public CombatSink, public WorldCombat {
   public:
    const ItemDef* handWeaponOf(std::int32_t) const override { return &weapon; }
    const ItemDef* shieldOf(std::int32_t) const override { return &shield; }
    ItemDef weapon;
    ItemDef shield;
  };
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  Fighters fighters;
  fighters.shield.modelPath = "chars/items/schild.chr";
  World world(DataRoot(folder.path()), nullptr, &fighters, nullptr, nullptr, nullptr);
  // The World must use these fighters rather than a combat system of its own for the items to be
  // found.
  ASSERT_EQ(world.combatSystem(), &fighters);
  // Two empty models used only for their addresses, which tell the attachments apart.
  const Model weaponModel;
  const Model shieldModel;
  for (const HeldItemCase& row : cases) {
    SCOPED_TRACE(row.what);
    fighters.weapon.modelPath = row.weaponHasModel ? "chars/items/schwert.chr" : "";
    const ModelLookup lookup = [&](const std::string& path) -> const Model* {
      if (!row.modelFound) return nullptr;
      // Any path but the shield's gives the weapon model.
      return path == fighters.shield.modelPath ? &shieldModel : &weaponModel;
    };
    std::vector<ModelAttachment> attachments;
    // Character id 7 is arbitrary, since Fighters ignores the id.
    attachCombatItems(world, 7, row.nodeCount, lookup, attachments);
    std::vector<std::int32_t> nodes;
    for (const ModelAttachment& a : attachments) {
      nodes.push_back(a.node);
      EXPECT_EQ(a.model, a.node == kShieldNode ? &shieldModel : &weaponModel);
    }
    EXPECT_EQ(nodes, row.nodes);
  }
}

// The board of the dockside (its collision zone, 120 high, from x −260 to
// −160 at z −60) hides what stands behind it.
class DocksideFrameTest : public SceneTest {
 protected:
  DocksideFrameTest() {
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    world.characters.clear();
    world.party.clear();
    // Scroll at zero, so screen points are the camera's projection itself.
    world.scrollX = 0;
    world.scrollY = 0;
    // At z −150 this figure stands in front of the board at z −60; the next one at z 0 stands
    // behind it, both at the board's middle.
    world.createCharacter(kit::kitGame().hero.name, {kBoardX, 0, -150}, 0.0f, -1);
    world.createCharacter(kit::kitGame().hero.name, {kBoardX, 0, 0}, 0.0f, -1);
  }

  // The middle of the board, which runs from −260 to −160.
  static constexpr float kBoardX = -210.0f;
};

TEST_F(DocksideFrameTest, AFigureInFrontOfTheBoardShowsAndOneBehindItIsHidden) {
  const Surface room = drawRoomAloneThenAll();
  // Exactly the two figures, since the fixture cleared everyone else.
  ASSERT_EQ(scene.instances().size(), 2u);
  expectFiguresAtTheBoard(room, {kBoardX, 0, -150}, {kBoardX, 0, 0});
  // Beside them the floor is as it was.
  int x = 0, y = 0;
  // Moved 120 to x −90, past the board's right end at −160 and beside both figures, where the two
  // frames must agree.
  ASSERT_TRUE(screenPoint({kBoardX + 120, 0, -150}, x, y));
  EXPECT_EQ(target.pixel(x, y), room.pixel(x, y));
}

}  // namespace
}  // namespace halvex::game::test
