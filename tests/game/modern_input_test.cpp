// The modern input scheme in a room whose camera is turned by 30 degrees:
// movement along the camera's axes, exits taken by walking towards them,
// the combat target and the fighting keys.

#include "engine/game/modern_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/pointer_targets.h"
#include "tests/game/turned_world.h"
#include "tests/kit/room_picture.h"

namespace halvex::game::test {
namespace {

using Texts = std::vector<std::string>;

// The turned camera's axes in the ground plane, worked out by hand:
// forward (sin 30°, cos 30°); the picture's right (cos 30°, −sin 30°).
constexpr float kCos30 = 0.8660254f;
constexpr Vec3 kForward{0.5f, 0.0f, kCos30};
constexpr Vec3 kPictureRight{kCos30, 0.0f, -0.5f};

// Each test gets a fresh scheme and command list, while the scheme keeps its state, such as
// currentTarget, across update calls within one test, which the target test relies on.
class ModernInputTest : public TurnedWorldTest {
 protected:
  // Clears the previous frame's commands first, so commands holds only this frame's output. The
  // pointer targets are built from the same frame the scheme sees, and the returned texts are the
  // describePlayerCommand forms that the exit and fighting tests compare against.
  Texts update(const InputFrame& frame) {
    commands.clear();
    PointerTargets targets(*world, frame);
    scheme.update(frame, targets, *world, commands);
    Texts texts;
    for (const PlayerCommand& command : commands) texts.push_back(describePlayerCommand(command));
    return texts;
  }
  // Marks each character of keys as held by indexing keyDown with its character code, so the
  // upper-case letters here match the scheme's letter keys. An empty string gives a frame with
  // nothing held.
  static InputFrame holding(const std::string& keys, bool shift = false) {
    InputFrame frame = frameAt();
    for (const char key : keys) frame.keyDown[static_cast<std::size_t>(key)] = true;
    frame.shift = shift;
    return frame;
  }

  ModernInput scheme;
  std::vector<PlayerCommand> commands;
};

TEST_F(ModernInputTest, HeldKeysMoveAlongTheCameraInTheGroundPlane) {
  const float diagonal = std::sqrt(0.5f);
  struct Case {
    const char* keys;
    bool moves;
    Vec3 direction;
  };
  // Opposite keys cancel: WS and AD give no command at all, and with SAD the A and D cancel so S
  // remains. A diagonal is scaled back to length 1: for WD, x = (0.5 + 0.866) × 0.7071 ≈ 0.966 and
  // z = (0.866 − 0.5) × 0.7071 ≈ 0.259, the "0.97 0.26" the exit test expects.
  const Case cases[] = {
      {"W", true, kForward},
      {"S", true, {-kForward.x, 0, -kForward.z}},
      {"D", true, kPictureRight},
      {"A", true, {-kPictureRight.x, 0, -kPictureRight.z}},
      {"WS", false, {}},
      {"AD", false, {}},
      {"WD", true, {(kForward.x + kPictureRight.x) * diagonal, 0, (kForward.z + kPictureRight.z) * diagonal}},
      {"SAD", true, {-kForward.x, 0, -kForward.z}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    update(holding(c.keys));
    if (!c.moves) {
      EXPECT_TRUE(commands.empty()) << c.keys;
      continue;
    }
    // A resolved direction gives exactly one command per frame, and its height is exactly 0, not
    // merely near it.
    ASSERT_EQ(commands.size(), 1u) << c.keys;
    const PlayerCommand& command = commands[0];
    EXPECT_EQ(command.kind, kCommandDirection) << c.keys;
    EXPECT_NEAR(command.direction.x, c.direction.x, 1e-5f) << c.keys;
    EXPECT_EQ(command.direction.y, 0.0f) << c.keys;
    EXPECT_NEAR(command.direction.z, c.direction.z, 1e-5f) << c.keys;
    EXPECT_FALSE(command.running) << c.keys;
  }
  // Holding shift with W marks the one direction command as running.
  update(holding("W", true));
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_TRUE(commands[0].running);

  // D walks to the right in the picture, A to the left, W up it.
  const kit::KitCamera camera(kit::turnedRoomSpec().camera, 320, 240);
  // Projects a ground point with the kit camera at 320 × 240 and returns its horizontal picture
  // coordinate. The projection must succeed, so the point has to lie in front of the camera.
  const auto pictureX = [&](Vec3 p) {
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
    EXPECT_TRUE(camera.project({p.x, p.y, p.z}, x, y, depth));
    return x;
  };
  update(holding("D"));
  // The direction scaled to 100 units must land more than 30 pixels right of the projected origin,
  // which checks the D axis against the real camera rather than against kPictureRight alone.
  EXPECT_GT(pictureX(commands.at(0).direction * 100.0f), pictureX({}) + 30.0);
  update(holding("A"));
  EXPECT_LT(pictureX(commands.at(0).direction * 100.0f), pictureX({}) - 30.0);
}

TEST_F(ModernInputTest, WalkingTowardsANearExitTakesIt) {
  const Vec3 goal = world->room->findExit(kit::kTurnedExit)->walkTarget;
  // Puts the hero the given distance behind the exit's walk target along the forward axis, so W
  // points straight at the target and S straight away from it.
  const auto standBack = [&](float distance) {
    hero->position = {goal.x - kForward.x * distance, 0.0f, goal.z - kForward.z * distance};
  };
  struct Case {
    const char* what;
    float distance;
    bool open;
    const char* keys;
    bool shift;
    Texts expected;
  };
  // The exit is taken only within a reach that lies between 89.5 and 90.5 of the walk target, only
  // while its flag is open, and only when the move points partly towards it: WD, about 15° off,
  // still counts, but S does not. The exit command follows the direction command in the same frame
  // and is also marked running.
  const std::vector<Case> cases = {
      {"towards it", 80, true, "W", false, {"Richtung 0.50 0.87", "Ausgang 3"}},
      {"running", 80, true, "W", true, {"Richtung 0.50 0.87 laufend", "Ausgang 3 laufend"}},
      {"barred", 80, false, "W", false, {"Richtung 0.50 0.87"}},
      {"away from it", 80, true, "S", false, {"Richtung -0.50 -0.87"}},
      {"partly towards it", 80, true, "WD", false, {"Richtung 0.97 0.26", "Ausgang 3"}},
      {"too far", 90.5f, true, "W", false, {"Richtung 0.50 0.87"}},
      {"still near", 89.5f, true, "W", false, {"Richtung 0.50 0.87", "Ausgang 3"}},
  };
  for (const Case& c : cases) {
    standBack(c.distance);
    // The exit's flag word sits in the room's store at kFirstExitFlagKey plus four per exit index,
    // and 0 bars the exit. It is written in every case so that a barred case does not carry over
    // into the next one.
    world->variables.setRoomWord(world->room->name, kFirstExitFlagKey + 4 * kit::kTurnedExit, c.open ? kExitOpen : 0);
    EXPECT_EQ(update(holding(c.keys, c.shift)), c.expected) << c.what;
  }
}

TEST_F(ModernInputTest, TheTargetIsTheNearestEnemyInFrontAndTCyclesByDistance) {
  const InputFrame idle = frameAt();
  InputFrame cycle = frameAt();
  // A frame with a T press that cycles the target once for each update it is fed to.
  cycle.keyPressed['T'] = true;
  // Returns currentTarget after one update, so the target the scheme keeps carries over from one
  // call to the next.
  const auto targetAfter = [&](const InputFrame& frame) {
    update(frame);
    return scheme.currentTarget;
  };

  // Two in front, both 300 away: the lower id first.
  place(7, {0, 0, 300});
  // Character 4 at (180, 0, 240) is also 300 away (180² + 240² = 300²), so the tie with 7 is
  // broken by the lower id.
  place(4, {180, 0, 240});
  place(12, {0, 0, 150}, false);  // no foe
  EXPECT_EQ(targetAfter(idle), 4);
  // Once a target is chosen, the pointer state shows it.
  EXPECT_EQ(scheme.pointerState().kind, kPointerTarget);
  EXPECT_EQ(scheme.pointerState().target, 4);
  EXPECT_EQ(targetAfter(cycle), 7);
  EXPECT_EQ(targetAfter(idle), 7);  // kept
  EXPECT_EQ(targetAfter(cycle), 4);

  // Far in front and behind: only T reaches them, nearest first.
  world->findCharacter(7)->removed = 1;
  world->findCharacter(4)->dead = 1;
  // The removed 7 and the dead 4 are no longer candidates, either for the automatic choice or for
  // T.
  place(9, {0, 0, 800});
  place(11, {0, 0, -600});
  EXPECT_EQ(targetAfter(idle), 0);
  EXPECT_EQ(scheme.pointerState().kind, kPointerNothing);
  // T goes by distance: 11 at 600 before 9 at 800, and then wraps back to 11.
  EXPECT_EQ(targetAfter(cycle), 11);
  EXPECT_EQ(targetAfter(cycle), 9);
  EXPECT_EQ(targetAfter(cycle), 11);

  // The heading turns the front: facing −z, 11 is in front.
  scheme.currentTarget = 0;
  // A facing of 180 turns the front to −z, where 11 stands 600 away. currentTarget was cleared, so
  // the automatic choice runs again.
  hero->facing = 180.0f;
  EXPECT_EQ(targetAfter(idle), 11);

  // Kept up to 1400 away, dropped beyond and replaced by the nearest in
  // front, or by none.
  world->findCharacter(11)->position = {0, 0, -1400};
  // A kept target survives at exactly 1400 and is dropped at 1401. After that, 14, about 510 away
  // in front, takes over.
  EXPECT_EQ(targetAfter(idle), 11);
  world->findCharacter(11)->position = {0, 0, -1401};
  place(14, {100, 0, -500});
  EXPECT_EQ(targetAfter(idle), 14);
  world->findCharacter(14)->position = {0, 0, -1401};
  EXPECT_EQ(targetAfter(idle), 0);
}

TEST_F(ModernInputTest, LetterKeysFightTheTargetAndEGuardsWhileHeld) {
  place(7, {0, 0, 300});
  InputFrame frame = frameAt();
  for (const char key : std::string("JUOIKLF E")) frame.keyPressed[static_cast<std::size_t>(key)] = true;
  frame.keyDown['E'] = true;
  // Every fighting command names the current target, 7, and carries no point, as the loop below
  // checks.
  EXPECT_EQ(update(frame), (Texts{"Aktion 1 Ziel 7", "Aktion 2 Ziel 7", "Aktion 3 Ziel 7", "Aktion 4 Ziel 7",
                                  "Aktion 5 Ziel 7", "Aktion 6 Ziel 7", "Aktion 10 Ziel 7", "Aktion 7 Ziel 7",
                                  "Aktion 8 Ziel 7"}));
  for (const PlayerCommand& command : commands) EXPECT_FALSE(command.hasPoint);
  InputFrame guarding = frameAt();
  guarding.keyDown['E'] = true;
  // Holding E with no press repeats the guard action on every frame, not only on the first.
  EXPECT_EQ(update(guarding), Texts{"Aktion 8 Ziel 7"});
  EXPECT_EQ(update(guarding), Texts{"Aktion 8 Ziel 7"});
  // Without a target the strikes go at nobody.
  world->findCharacter(7)->removed = 1;
  InputFrame strike = frameAt();
  strike.keyPressed['J'] = true;
  // With 7 removed there is no target, yet the strike still goes out, with target 0.
  EXPECT_EQ(update(strike), Texts{"Aktion 1 Ziel 0"});
}

TEST_F(ModernInputTest, WithoutAHeroOnlyTheClassicKeysAnswer) {
  place(7, {0, 0, 300});
  // An empty party means no hero: movement and strikes give nothing and no target is chosen, while
  // the digit key still selects hero 2.
  world->party.clear();
  InputFrame frame = holding("W");
  frame.keyPressed['2'] = true;
  frame.keyPressed['J'] = true;
  EXPECT_EQ(update(frame), Texts{"Held 2"});
  EXPECT_EQ(scheme.currentTarget, 0);
}

}  // namespace
}  // namespace halvex::game::test
