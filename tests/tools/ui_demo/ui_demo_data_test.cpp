// The UI demo's made-up party and inventory, against their tables, and the
// input it makes of the window's mouse and keys.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tools/ui_demo/ui_demo_data.h"
#include "engine/tools/ui_demo/ui_demo_input.h"
#include "tests/window/fake_window_backend.h"

namespace halvex {
namespace {

// inGroup and current go through int{} so that they print as numbers whatever their narrow type.
std::string describe(const HudHeroRow& r) {
  std::ostringstream text;
  text << r.name << " " << r.portrait << " " << r.hitPoints << "/" << r.maxHitPoints << " " << r.magicPoints << "/"
       << r.maxMagicPoints << " " << r.shieldHitsLeft << "/" << r.shieldHitsMax << " group " << int{r.inGroup}
       << " current " << int{r.current} << " spell " << r.spellIcon << " orb " << r.orb << " level " << r.level
       << " stats " << r.strength << "," << r.dexterity << "," << r.rangedSkill << "," << r.constitution << ","
       << r.wisdom << "," << r.armourClass;
  return text.str();
}

// id set image name, then what differs from the defaults.
std::string describe(const InventoryViewItem& e) {
  std::ostringstream text;
  text << e.itemId << " " << e.symbolSet << " " << e.symbolImage << " " << e.name;
  // Only fields that differ from their defaults are written: -1 for count, reserved, gauge and
  // slot, and 0 for equipped and level. The three label fields together add the single word
  // "label".
  if (e.count != -1) text << " count " << e.count;
  if (e.equipped != 0) text << " equipped";
  if (e.reserved != -1) text << " reserved " << e.reserved;
  if (e.gauge != -1) text << " gauge " << e.gauge;
  if (e.itemLevel != 0) text << " level " << e.itemLevel;
  if (e.slot != -1) text << " slot " << e.slot;
  if (e.slotPosition != 0 || !e.label.empty() || e.labelValue != 0) text << " label";
  return text.str();
}

// Turning a whole list into lines lets one EXPECT_EQ compare it, and a mismatch then prints every
// entry.
std::vector<std::string> described(const std::vector<InventoryViewItem>& list) {
  std::vector<std::string> lines;
  for (const InventoryViewItem& entry : list) lines.push_back(describe(entry));
  return lines;
}

TEST(UiDemoHudModel, PartyAndCounters) {
  const HudModel model = makeDemoHudModel();
  std::vector<std::string> rows;
  for (const HudHeroRow& row : model.heroes) rows.push_back(describe(row));
  // Each row is name, portrait, hit, magic and shield points as current/max, the group and current
  // flags, spell, orb, level and six stats. Only Vemur's row has stats that are not zero.
  EXPECT_EQ(rows, std::vector<std::string>({
                      "Vemur 2 46/50 21/30 30/40 group 1 current 1 spell -1 orb 0 level 4 stats 18,14,9,16,11,6",
                      "Ismera 3 21/45 27/30 0/0 group 1 current 0 spell 5 orb -1 level 1 stats 0,0,0,0,0,0",
                      "Mub 4 9/60 2/20 5/30 group 0 current 0 spell -1 orb -1 level 1 stats 0,0,0,0,0,0",
                  }));
  EXPECT_EQ(model.selectedHero, 0);
  EXPECT_EQ(model.money, 137);
  EXPECT_EQ(model.arrows, 24);
  EXPECT_EQ(model.fire, 0);
  EXPECT_EQ(model.worldMapAvailable, 1);
  EXPECT_EQ(model.showGauges, 1);
  EXPECT_EQ(model.noticeSymbolSet, "p_pack");
  EXPECT_EQ(model.noticeSymbolImage, 16);
  EXPECT_EQ(model.noticeText, "");
  EXPECT_EQ(model.mainMarker, 1);
}

TEST(UiDemoHudModel, ItemLists) {
  const HudModel model = makeDemoHudModel();
  // One expected list per index from 0 to 10, and list 7 must be empty.
  const std::vector<std::vector<std::string>> lists = {
      {"1 p_main 17 S_SWORD equipped", "2 p_main 40 B_SWORD", "3 p_main 20 BAT_AXE", "4 p_main 34 WAR_HAM"},
      {"9 p_main 16 CATAPULT count 1", "10 p_main 19 SHORTBOW count 2 reserved 3 gauge 70"},
      // The orbs: fire, ice, earth, life, time and acid, by the orb table.
      {"20 p_main 8 F_MAGIC equipped level 1", "21 p_main 12 I_MAGIC level 2", "22 p_main 9 E_MAGIC level 3",
       "23 p_main 10 LF_MAGIC level 1", "24 p_main 15 T_MAGIC level 2", "25 p_main 13 A_MAGIC level 3"},
      {"30 p_misc 8 M_HORN gauge 35", "31 p_main 28 R_O_SEE"},
      {"40 p_pack 24 W_SHIELD equipped", "41 p_pack 27 S_SHIELD"},
      {"50 p_main 7 BERSERK gauge 100"},
      {"60 p_pack 16 APPLE count 3", "61 p_pack 18 BREAD count 1", "62 p_pack 19 CHEESE count 2"},
      {},
      {"70 p_pack 8 H_POTION count 2", "71 p_pack 9 M_POTION count 1"},
      {"80 p_pack 32 GOLD_KEY", "81 p_pack 33 HALV_KEY"},
      {"90 p_misc 4 T_BEAR"},
  };
  // The index printed on a mismatch names the list that differs.
  for (std::size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(described(model.itemLists[i]), lists[i]) << "list " << i;
}

// The equipment view: every entry of the lists 2, 1, 3, 10, 4, 0, 5, 8, 6
// and 9 in this order, its slot the position of its list.
TEST(UiDemoHudModel, EquipmentView) {
  const HudModel model = makeDemoHudModel();
  // Each entry is copied, so the model stays as it was, and its slot is set to the position of its
  // list in this order. The six orbs of list 2 get slot 0 and list 1 gets slot 1. Summed over the
  // order that makes 6+2+2+1+2+4+1+2+3+2=25 entries, and the empty list 7 adds none.
  const std::size_t order[] = {2, 1, 3, 10, 4, 0, 5, 8, 6, 9};
  std::vector<std::string> expected;
  for (std::size_t slot = 0; slot < std::size(order); ++slot) {
    for (InventoryViewItem entry : model.itemLists[order[slot]]) {
      entry.slot = static_cast<std::int32_t>(slot);
      expected.push_back(describe(entry));
    }
  }
  EXPECT_EQ(described(model.itemLists[kHudEquipmentList]), expected);
  EXPECT_EQ(expected.size(), 25u);
}

// The backend is created first and handed to the window's unique_ptr, which then owns it; the raw
// pointer is only for looking. The state carries over from one call of next to the next, and that
// is what lets it find edges.
struct WindowInput {
  fake::FakeWindowBackend* backend = new fake::FakeWindowBackend();
  GameWindow window{std::unique_ptr<fake::FakeWindowBackend>(backend), "t", 640, 480};
  DemoInputState state;
  game::InputFrame frame;

  // Every frame is made for a 640x480 screen; the seconds become the frame's time.
  game::InputFrame next(const UiDemoOptions& options = {}, double seconds = 0.0) {
    makeDemoInput(state, frame, window, 640, 480, options, seconds);
    return frame;
  }
};

// A pressed or released flag is true only on the call where that button differs from the call
// before it. The held state is reported on every call.
TEST(UiDemoInput, ButtonEdgesComeOnce) {
  WindowInput input;
  struct Step {
    bool left, right;
    bool leftPressed, leftReleased, rightPressed, rightReleased;
  };
  const Step steps[] = {
      {true, false, true, false, false, false},   // pressed
      {true, false, false, false, false, false},  // held
      {true, true, false, false, true, false},    // the right one too
      {false, true, false, true, false, false},   // the left let go
      {false, false, false, false, false, true},
      {false, false, false, false, false, false},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    input.window.leftButton = s.left;
    input.window.rightButton = s.right;
    const game::InputFrame frame = input.next();
    EXPECT_EQ(frame.leftDown, s.left) << i;
    EXPECT_EQ(frame.rightDown, s.right) << i;
    EXPECT_EQ(frame.leftPressed, s.leftPressed) << i;
    EXPECT_EQ(frame.leftReleased, s.leftReleased) << i;
    EXPECT_EQ(frame.rightPressed, s.rightPressed) << i;
    EXPECT_EQ(frame.rightReleased, s.rightReleased) << i;
  }
}

TEST(UiDemoInput, KeyEdgesFromOneOn) {
  WindowInput input;
  // All keys are down from the start, yet key 0 is never reported as pressed, while keys 1 to 255
  // are. On the next call they are only held, so none of them is pressed.
  input.window.keys.fill(true);
  game::InputFrame frame = input.next({}, 2.5);
  EXPECT_FALSE(frame.keyPressed[0]);
  for (std::size_t k = 1; k < 256; ++k) EXPECT_TRUE(frame.keyPressed[k]) << k;
  EXPECT_EQ(frame.time, 2.5);
  frame = input.next();
  for (std::size_t k = 0; k < 256; ++k) EXPECT_FALSE(frame.keyPressed[k]) << "held " << k;
  input.window.keys.fill(false);
  // One call with all keys up clears the held state, so that 'M' is a fresh press.
  input.next();
  input.window.keys['M'] = true;
  frame = input.next();
  for (std::size_t k = 0; k < 256; ++k) EXPECT_EQ(frame.keyPressed[k], k == 'M') << k;
}

TEST(UiDemoInput, PointerWithoutAndWithTheMouse) {
  WindowInput input;
  UiDemoOptions options;
  // Until the window has seen the mouse, the pointer comes from the options, which start at the
  // centre 320,240 of 640x480. An axis set to -1 falls back to the centre on that axis only.
  game::InputFrame frame = input.next(options);
  EXPECT_EQ(frame.mouseX, 320);
  EXPECT_EQ(frame.mouseY, 240);
  options.mouseX = 100;
  options.mouseY = 200;
  frame = input.next(options);
  EXPECT_EQ(frame.mouseX, 100);
  EXPECT_EQ(frame.mouseY, 200);
  options.mouseY = -1;
  frame = input.next(options);
  EXPECT_EQ(frame.mouseX, 100);
  EXPECT_EQ(frame.mouseY, 240);
  // Once the window has seen the mouse, it is where the window says.
  input.window.mouseSeen = true;
  // Once the mouse has been seen, the window's coordinates win over the options, even though
  // mouseX is still set there.
  input.window.mouseX = 17;
  input.window.mouseY = 33;
  frame = input.next(options);
  EXPECT_EQ(frame.mouseX, 17);
  EXPECT_EQ(frame.mouseY, 33);
}

}  // namespace
}  // namespace halvex
