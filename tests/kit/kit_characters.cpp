/*
 * Builds the bytes of every character file of the kit game: models from the box and figure
 * builders, animations from small keyframe helpers, and a character script for each kit character
 * and for each townsperson with hit points. characterFiles puts the whole list together, and
 * addKitCharacters keeps it in a static and hands it to addDataFiles, so the files are built only
 * on the first call. levelOf decides a character's level by comparing its address with the members
 * of kitGame(). Only those exact objects get level 3 or 1; a copy of the hero or the chest gets 2.
 */
#include "tests/kit/kit_characters.h"

#include <string>

#include "common/files.h"
#include "tests/kit/anm_writer.h"
#include "tests/kit/box_people.h"
#include "tests/kit/chr_writer.h"
#include "tests/kit/demo_characters.h"
#include "tests/kit/kit_figure.h"

namespace kit {
namespace {

using namespace cells;

// The root (node 0) bobbing up and down by `height` over the frames 0 to
// lastFrame, looping.
AnmAnimation bobbing(std::uint32_t lastFrame, float height) {
  AnmAnimation animation;
  animation.lastFrame = lastFrame;
  animation.loop = 1;
  AnmVectorTrack root;
  root.node = 0;
  // The peak key sits at lastFrame / 2 in integer division, so bobbing(29, …) rises to its height
  // at frame 14 and is back down at frame 29.
  root.keys = {{0, 0.0f, 0.0f, 0.0f}, {lastFrame / 2, 0.0f, height, 0.0f}, {lastFrame, 0.0f, 0.0f, 0.0f}};
  animation.translation.push_back(root);
  return animation;
}

// The chest's lid (node 1) tipping open a little and falling shut, once.
AnmAnimation rattlingLid() {
  AnmAnimation animation;
  animation.lastFrame = 9;
  animation.loop = 0;
  AnmRotationTrack lid;
  lid.node = 1;
  // shut and shutAgain keep AnmRotationKey's default rotation, so the lid leaves that pose at
  // frame 0 and returns to it at frame 9, tipped only at frame 4.
  AnmRotationKey shut;
  AnmRotationKey tipped;
  tipped.time = 4;
  tipped.q = {0.0872f, 0.0f, 0.0f, 0.9962f};
  AnmRotationKey shutAgain;
  shutAgain.time = 9;
  lid.keys = {shut, tipped, shutAgain};
  animation.rotation.push_back(lid);
  return animation;
}

// The root hopping forward, sideways and up: (0, 0, 0) at frame 0 to
// (30, 12, 60) at frame 10.
AnmAnimation hop() {
  AnmAnimation animation;
  animation.lastFrame = 10;
  animation.loop = 1;
  AnmVectorTrack root;
  root.node = 0;
  root.keys = {{0, 0.0f, 0.0f, 0.0f}, {10, 30.0f, 12.0f, 60.0f}};
  animation.translation.push_back(root);
  return animation;
}

// A death: the root (node 0) tipping over sideways about the z axis by 90
// degrees over its kKitDeathFrames frames, once, and rising (or, negative, sinking) by
// `lift`, so that the fallen body lies on the floor.
AnmAnimation falling(float lift) {
  // With kKitDeathFrames 15 the keys sit at frames 0 and 14, so the turn and the lift are both
  // complete on the last frame.
  constexpr std::uint32_t kLastFrame = kKitDeathFrames - 1;
  AnmAnimation animation;
  animation.lastFrame = kLastFrame;
  animation.loop = 0;
  AnmVectorTrack root;
  root.node = 0;
  root.keys = {{0, 0.0f, 0.0f, 0.0f}, {kLastFrame, 0.0f, lift, 0.0f}};
  animation.translation.push_back(root);
  AnmRotationTrack turn;
  turn.node = 0;
  turn.keys = {anmTurnKey(0, 0.0), anmTurnKey(kLastFrame, 90.0)};
  animation.rotation.push_back(turn);
  return animation;
}

// A kind the reader does not take: loop word 2.
AnmAnimation rigid() {
  // A copy of bobbing(9, 50) with only the loop word changed, so it keeps 10 frames and the
  // 50-unit rise.
  AnmAnimation animation = bobbing(9, 50.0f);
  animation.loop = 2;
  return animation;
}

ChrModel chestModel() {
  BoxPart chest{-1, {0, 0, 0}, {-40, 0, -25}, {40, 40, 25}};
  chest.pieces = chestBoards(chest.min, chest.max);
  // The lid is the second part given to boxModel, and rattlingLid turns node 1.
  BoxPart lid{0, {0, 40, 25}, {-40, 0, -50}, {40, 10, 0}};  // hinged at the back
  lid.pieces = chestBoards(lid.min, lid.max);
  return boxModel({chest, lid});
}

std::string capitalised(std::string name) {
  // Only the first byte is raised, passed through unsigned char so that Latin-1 bytes above 127
  // never reach toupper as negative values; "liegen" becomes "Liegen".
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

DataTableScript characterScript(const KitCharacter& character, std::int64_t level) {
  DataTableScript script;
  // setTypedWord returns the script, so the three kind-3 words at offsets 4, 28 and 32 are chained
  // onto one script.
  script.setTypedWord(3, 4, level).setTypedWord(3, 28, character.hitPoints).setTypedWord(3, 32, character.magic);
  // A dexterity of 0 writes nothing, which leaves offset 12 unset instead of holding an explicit
  // zero.
  if (character.dexterity != 0) script.setTypedWord(3, 12, character.dexterity);
  script.setGlobal("override_movement_anims_table", "movement_table");
  // The global names a block whose single cell points at the rows block, which adds one level of
  // indirection before the rows.
  script.block("movement_table", {ptr("movement_rows")});
  std::vector<TableCell> rows;
  for (const auto& [slot, name] : character.overrides) {
    rows.push_back(str(capitalised(name)));
    // Each override gives one row of six cells: the capitalised name, then the slot and four
    // zeros. The death override of the hero becomes "Liegen", {38, 0, 0, 0, 0}.
    rows.push_back(words({slot, 0, 0, 0, 0}));
  }
  rows.push_back(zeros(6));
  script.block("movement_rows", rows);
  // Characters without attacks get neither the attack table nor its global.
  if (!character.attacks.empty()) {
    script.setGlobal("override_attack_anims_table", "attacks");
    std::vector<TableCell> attacks;
    for (const KitAttack& attack : character.attacks) {
      // Each attack row holds ten cells: code, name, then eight words with the hit frame fourth.
      // zeros(10) after the loop closes the table with a row of the same width.
      attacks.insert(attacks.end(), {word(attack.code), str(attack.name), words({2, 3, 40, attack.hitFrame, 0, 7, 8, 9})});
    }
    attacks.push_back(zeros(10));
    script.block("attacks", attacks);
  }
  return script;
}

std::int64_t levelOf(const KitCharacter& character) {
  const KitGame& kit = kitGame();
  // The comparison is by address, so it matches only the objects held by kitGame().
  if (&character == &kit.hero) return 3;
  if (&character == &kit.chest) return 1;
  return 2;
}

std::vector<DataFile> characterFiles() {
  const KitGame& kit = kitGame();
  std::vector<DataFile> files = {
      {kit.hero.model, writeChr(figureModel({12, 6, 2, true}))},
      {kit.hero.idle.path, writeAnm(bobbing(29, 3.0f))},
      {kit.companion.model, writeChr(boxPerson(30, 150, 16, kKitCompanionClothes))},
      {kit.companion.run.path, writeAnm(strideAnimation(15, {0.0f, 375.0f}))},
      {kit.enemy.model, writeChr(boxPerson(50, 130, 24, kKitRobberClothes))},
      {kit.enemy.walk.path, writeAnm(strideAnimation(10, {0.0f, 200.0f}))},
      {kit.chest.model, writeChr(chestModel())},
      {kit.thief.model, writeChr(boxPerson(42, 125, 22, kKitThiefClothes))},
      {kit.chest.idle.path, writeAnm(rattlingLid())},
      {"chars/anims/ustand.anm", writeAnm(bobbing(29, 2.0f))},
      {kKitDeathAnimation, writeAnm(falling(kKitDeathLift))},
      {"chars/" + kit.hero.folder + "/" + kit.hero.overrides.at(kKitDeathSlot) + ".anm",
       writeAnm(falling(kKitHeroDeathLift))},
      {kKitHopAnimation, writeAnm(hop())},
      {kKitRigidAnimation, writeAnm(rigid())},
  };
  // Every character gets its script file. Each of its attacks also gets an animation named by the
  // lowercased attack name, built from a zero-length stride, so the root does not move.
  for (const KitCharacter* character : kit.characters()) {
    files.push_back({character->script, kitCharacterScript(*character).bytes()});
    for (const KitAttack& attack : character->attacks) {
      files.push_back({"chars/" + character->folder + "/" + halvex::toLower(attack.name) + ".anm",
                       writeAnm(strideAnimation(attack.lastFrame, {0.0f, 0.0f}))});
    }
  }
  for (const KitTownsperson& person : kitTownsfolk()) {
    files.push_back({"chars/" + person.folder + "/" + person.folder + ".chr",
                     writeChr(boxPerson(person.width, person.height, person.depth, person.clothes))});
    // Townsfolk left at 0 hit points, such as the last two entries of kitTownsfolk, get a model
    // but no script.
    if (person.hitPoints == 0) continue;
    DataTableScript script;
    // Townsfolk scripts set only level 1 and hit points, with no magic or movement table.
    script.setTypedWord(3, 4, 1).setTypedWord(3, 28, person.hitPoints);
    files.push_back({"chars/" + person.folder + "/" + person.folder + ".sct", script.bytes()});
  }
  return files;
}

}  // namespace

const std::vector<KitTownsperson>& kitTownsfolk() {
  // The last two entries stop before the hit points, so they keep the default 0.
  static const std::vector<KitTownsperson> folk = {
      {"nHaendler", "haendler", 44, 140, 26, {kFigureOchre, kFigureBlue, kFigureGrey}, 120},
      {"nMagd", "magd", 32, 135, 18, {kFigureGrey, kFigureRed, kFigureOchre}, 120},
      {"nkaro", "karo", 38, 145, 20, {kFigureBrown, kFigureGreen, kFigureGrey}},
      {"nKraemer", "kraemer", 46, 138, 24, {kFigureGreen, kFigureOchre, kFigureBrown}},
  };
  return folk;
}

DataTableScript kitCharacterScript(const KitCharacter& character) {
  return characterScript(character, levelOf(character));
}

void addKitCharacters(MinimalGameFolder& game) {
  // The static is filled on the first call, and later game folders reuse the same bytes.
  static const std::vector<DataFile> files = characterFiles();
  addDataFiles(game, files);
}

}  // namespace kit
