/*
 * Builds the demo characters' files: a general animation table script, per-character scripts that
 * set stats and tables, box-shaped models and simple animations. Everything is written under
 * "halvex/" and listed in game.files. Animations come from strideAnimation, which spaces node 0's
 * z translation keys evenly over the frames and adds a rotation track on node 1. The table scripts
 * use DataTableScript so that script 0 points engine globals at the movement and attack blocks.
 */
#include "tests/kit/demo_characters.h"

#include <map>
#include <string>

#include "tests/kit/box_people.h"
#include "tests/kit/demo_tables.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

using namespace cells;

constexpr std::uint32_t kMovementRows = 165;
constexpr std::uint32_t kAttackWords = 140;

std::vector<TableCell> attackEntry(std::int64_t code, const std::string& name, std::int64_t word4,
                                   std::int64_t hitFrame, std::int64_t word6) {
  // Each attack entry is ten words: the code, a pointer to the name, 2 and 3, word4, the hit
  // frame, word6, then 7, 8 and 9.
  return {word(code), str(name), words({2, 3, word4, hitFrame, word6, 7, 8, 9})};
}

void add(MinimalGameFolder& game, const std::string& relative, const Bytes& bytes) {
  writeFileAt(game.folder + "/halvex/" + relative, bytes);
  game.files.push_back("halvex/" + relative);
}

// A turn of node 1, so that the root track is not the only one.
AnmRotationTrack swayingTorso(std::uint32_t lastFrame) {
  AnmRotationTrack torso;
  torso.node = 1;
  AnmRotationKey first;
  AnmRotationKey last;
  last.time = lastFrame;
  // The first key keeps AnmRotationKey's defaults, while the last key, at lastFrame, holds these
  // components, so the node-1 track changes over the animation.
  last.q = {0.0f, 0.0998f, 0.0f, 0.995f};
  torso.keys = {first, last};
  return torso;
}

DataTableScript demoWacheScript() {
  DataTableScript script;
  // Kind 3 words at byte offsets 4, 8 and 28 get 2, 10 and 20.
  script.setTypedWord(3, 4, 2).setTypedWord(3, 8, 10).setTypedWord(3, 28, 20);
  return script;
}

}  // namespace

DataTableScript demoGenAnimScript() {
  const std::map<std::uint32_t, const char*> names = {
      {0, "Stand"},     {2, "Walk"}, {3, "Losgehen"}, {8, "Run"}, {38, "Tod"}, {53, "DrehLinks"},
      {kDemoCastSlot, "Zaubern"}, {kDemoAreaCastSlot, "Flaechenzauber"}, {164, "Gruss"}};
  std::vector<TableCell> moves;
  // Each of the 165 movement rows is five words: a pointer to its name, or 0 for an unnamed row,
  // then four zero words. For example, row 2 points to "Walk", and a single zero word follows row
  // 164.
  for (std::uint32_t r = 0; r < kMovementRows; ++r) {
    const auto named = names.find(r);
    moves.push_back(named == names.end() ? word(0) : str(named->second));
    moves.push_back(zeros(4));
  }
  moves.push_back(word(0));

  // The 140-word attack table is indexed as five groups of 28: index 38 is slot 10 of the second
  // group and 139 is slot 27 of the fifth. Unset words stay 0, and set ones point to entry blocks,
  // so "hieb" is shared by two slots.
  std::vector<TableCell> attacks(kAttackWords, word(0));
  attacks[0] = ptr("hieb");
  attacks[6] = ptr("drehhieb");
  attacks[28 + 10] = ptr("ausfall");
  attacks[56 + 0] = ptr("klingenhieb");
  attacks[56 + 1] = ptr("hieb");
  attacks[84 + 0] = ptr("axthieb");
  attacks[112 + 27] = ptr("wirbel");

  DataTableScript script;
  script.setGlobal("general_movement_anims_table_p", "moves").setGlobal("attack_anims_table_pp", "attacks");
  script.block("moves", moves);
  script.block("attacks", attacks);
  script.block("hieb", attackEntry(0, "Hieb", 30, 12, 5));
  script.block("drehhieb", attackEntry(6, "Drehhieb", 31, 15, 6));
  script.block("ausfall", attackEntry(0x1000A, "Ausfall", 32, 9, 0));
  script.block("wirbel", attackEntry(0x4001B, "Wirbel", -1, 20, 1));
  script.block("klingenhieb", attackEntry(0x20000, "Klingenhieb", 33, 10, 0));
  script.block("axthieb", attackEntry(0x30000, "Axthieb", 34, 14, 0));
  return script;
}

DataTableScript demoHeldScript() {
  DataTableScript script;
  // Beside the kind-3 stats, kind 1 offset 0 gets 2, kind 12 offset 60 gets -1 and kind 5 offset
  // 252 gets 99.
  script.setTypedWord(3, 4, 5).setTypedWord(3, 8, 14).setTypedWord(3, 12, 11).setTypedWord(3, 28, 40);
  script.setTypedWord(3, 44, 3).setTypedWord(3, 52, 9).setTypedWord(1, 0, 2).setTypedWord(12, 60, -1);
  script.setTypedWord(5, 252, 99);
  // The inventory block holds the words 2, 3, 0, -1, and the selected weapon global is the plain
  // number 2.
  script.setGlobal("global_inventory_p", "inventory").setGlobalValue("global_selected_weapon", 2);
  script.setGlobal("override_movement_anims_table", "movement_table");
  script.setGlobal("override_attack_anims_table", "attacks");
  script.block("inventory", {words({2, 3, 0, -1})});
  // The movement override is one pointer to the rows, so the rows are reached through two
  // indirections. Each row is a name pointer and five words starting with a movement slot (38,
  // 164), and six zero words, one row's width, end the list.
  script.block("movement_table", {ptr("movement_rows")});
  script.block("movement_rows", {str("Sterben"), words({38, 0, 0, 0, 0}), str("Winken"), words({164, 0, 0, 0, 0}),
                                 zeros(6)});
  // Two attack entries back to back, then ten zero words, one entry's width, as the end.
  std::vector<TableCell> attacks = attackEntry(0x10000, "Schlag", 40, 11, 2);
  for (TableCell& cell : attackEntry(0x20010, "Schwung", 41, 14, 3)) attacks.push_back(cell);
  attacks.push_back(zeros(10));
  script.block("attacks", attacks);
  return script;
}

ChrModel demoWacheModel() {
  const Clothes mail{kFigureGrey, kFigureBlue, kFigureBrown};
  BoxPart body{-1, {0, 0, 0}, {-20, 0, -10}, {20, 100, 10}};
  body.pieces = personBody(body.min, body.max, mail);
  BoxPart head{0, {0, 100, 0}, {-10, 0, -10}, {10, 20, 10}};
  head.pieces = personHead(head.min, head.max, mail);
  return boxModel({body, head});
}

ChrModel demoGolemModel() {
  return boxModel({
      {-1, {0, 50, 0}, {-20, -50, -10}, {20, 0, 10}, kFigureGrey},
      {0, {0, 40, 0}, {-10, 0, -10}, {10, 20, 10}, kFigureOchre},
  });
}

AnmAnimation strideAnimation(std::uint32_t lastFrame, const std::vector<float>& zs) {
  AnmAnimation animation;
  animation.lastFrame = lastFrame;
  animation.loop = 1;
  AnmVectorTrack root;
  root.node = 0;
  for (std::size_t k = 0; k < zs.size(); ++k) {
    // Key times are spread from 0 to lastFrame with truncating integer division: lastFrame 23 with
    // three z values gives times 0, 11 and 23. A single z value gets time 0, which avoids dividing
    // by zero.
    const std::uint32_t time = zs.size() < 2 ? 0 : static_cast<std::uint32_t>(lastFrame * k / (zs.size() - 1));
    root.keys.push_back({time, 0.0f, 0.0f, zs[k]});
  }
  animation.translation.push_back(root);
  animation.rotation.push_back(swayingTorso(lastFrame));
  return animation;
}

void addDemoGenAnim(MinimalGameFolder& game) { demoGenAnimScript().writeTo(game, kDemoGenAnim); }

void addDemoCharacters(MinimalGameFolder& game) {
  AnmAnimation generalWalk = strideAnimation(20, {0.0f, 50.0f});
  // The general walk ends up with two node-0 translation tracks, one ending at z 50 and one at z
  // 100.
  generalWalk.translation.push_back(strideAnimation(20, {0.0f, 100.0f}).translation[0]);
  add(game, "chars/anims/stand.anm", writeAnm(strideAnimation(0, {0.0f})));
  add(game, "chars/anims/walk.anm", writeAnm(generalWalk));
  add(game, "chars/anims/run.anm", writeAnm(strideAnimation(11, {10.0f, 210.0f})));
  add(game, "chars/anims/hieb.anm", writeAnm(strideAnimation(12, {0.0f, 0.0f})));
  add(game, "chars/anims/klingenhieb.anm", writeAnm(strideAnimation(15, {0.0f, 0.0f})));
  add(game, "chars/anims/axthieb.anm", writeAnm(strideAnimation(20, {0.0f, 0.0f})));
  add(game, kDemoCastAnimation, writeAnm(strideAnimation(kDemoCastLastFrame, {0.0f, 0.0f})));
  add(game, kDemoAreaCastAnimation, writeAnm(strideAnimation(kDemoAreaCastLastFrame, {0.0f, 0.0f})));

  AnmAnimation heldWalk = strideAnimation(23, {0.0f, 60.0f, 120.0f});
  AnmVectorTrack torso;
  torso.node = 1;
  // Adds a node-1 translation of 500 along z over 23 frames, on top of the rotation that
  // strideAnimation already gave node 1.
  torso.keys = {{0, 0.0f, 0.0f, 0.0f}, {23, 0.0f, 0.0f, 500.0f}};
  heldWalk.translation.push_back(torso);
  demoHeldScript().writeTo(game, "chars/held/held.sct");
  add(game, "chars/held/walk.anm", writeAnm(heldWalk));
  add(game, "chars/held/run.anm", writeAnm(strideAnimation(15, {0.0f, 250.0f})));
  // These three share one still animation of 20 frames with both z keys at 0.
  for (const char* name : {"jubeln", "sterben", "schlag"}) {
    add(game, std::string("chars/held/") + name + ".anm", writeAnm(strideAnimation(20, {0.0f, 0.0f})));
  }

  add(game, "chars/wache/wache.chr", writeChr(demoWacheModel()));
  demoWacheScript().writeTo(game, "chars/wache/wache.sct");
  add(game, "chars/wache/walk.an2", writeAnm(strideAnimation(31, {0.0f, 90.0f})));
  add(game, "chars/wache/jubeln.an2", writeAnm(strideAnimation(20, {0.0f, 0.0f})));
  add(game, "chars/wache/ausfall.anm", writeAnm(strideAnimation(9, {0.0f, 40.0f})));

  add(game, "chars/golem/golem.chr", writeChr(demoGolemModel()));
}

// Writes the general animation table along with the demo character, item and item-text tables.
void addCatalogueTables(MinimalGameFolder& game) {
  addDemoGenAnim(game);
  addDemoCharacterTables(game);
  addDemoItemTables(game);
  addDemoItemTexts(game);
}

}  // namespace kit
