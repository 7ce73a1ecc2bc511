#include "tests/kit/kit_characters.h"

#include <cctype>
#include <string>

#include "tests/kit/anm_writer.h"
#include "tests/kit/box_model.h"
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

// A kind the reader does not take: loop word 2.
AnmAnimation rigid() {
  AnmAnimation animation = bobbing(9, 50.0f);
  animation.loop = 2;
  return animation;
}

ChrModel figureWithHead(float width, float height, float depth) {
  const float w = width / 2.0f;
  const float d = depth / 2.0f;
  return boxModel({
      {-1, {0, 0, 0}, {-w, 0, -d}, {w, height, d}},
      {0, {0, height, 0}, {-10, 0, -10}, {10, 24, 10}},
  });
}

ChrModel chestModel() {
  return boxModel({
      {-1, {0, 0, 0}, {-40, 0, -25}, {40, 40, 25}},
      {0, {0, 40, 25}, {-40, 0, -50}, {40, 10, 0}},  // the lid, hinged at the back
  });
}

std::string capitalised(std::string name) {
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

DataTableScript characterScript(const KitCharacter& character, std::int64_t level) {
  DataTableScript script;
  script.setTypedWord(3, 4, level).setTypedWord(3, 28, character.hitPoints).setTypedWord(3, 32, character.magic);
  script.setGlobal("override_movement_anims_table", "movement_table");
  script.block("movement_table", {ptr("movement_rows")});
  std::vector<TableCell> rows;
  for (const auto& [slot, name] : character.overrides) {
    rows.push_back(str(capitalised(name)));
    rows.push_back(words({slot, 0, 0, 0, 0}));
  }
  rows.push_back(zeros(6));
  script.block("movement_rows", rows);
  return script;
}

std::int64_t levelOf(const KitCharacter& character) {
  const KitGame& kit = kitGame();
  if (&character == &kit.hero) return 3;
  if (&character == &kit.chest) return 1;
  return 2;
}

std::vector<DataFile> characterFiles() {
  const KitGame& kit = kitGame();
  std::vector<DataFile> files = {
      {kit.hero.model, writeChr(figureModel({12, 6, 2}))},
      {kit.hero.idle.path, writeAnm(bobbing(29, 3.0f))},
      {kit.companion.model, writeChr(figureWithHead(30, 150, 16))},
      {kit.companion.run.path, writeAnm(strideAnimation(15, {0.0f, 375.0f}))},
      {kit.enemy.model, writeChr(figureWithHead(50, 130, 24))},
      {kit.enemy.walk.path, writeAnm(strideAnimation(10, {0.0f, 200.0f}))},
      {kit.chest.model, writeChr(chestModel())},
      {kit.chest.idle.path, writeAnm(rattlingLid())},
      {"chars/anims/ustand.anm", writeAnm(bobbing(29, 2.0f))},
      {kKitHopAnimation, writeAnm(hop())},
      {kKitRigidAnimation, writeAnm(rigid())},
  };
  for (const KitCharacter* character : kit.characters()) {
    files.push_back({character->script, kitCharacterScript(*character).bytes()});
  }
  return files;
}

}  // namespace

DataTableScript kitCharacterScript(const KitCharacter& character) {
  return characterScript(character, levelOf(character));
}

void addKitCharacters(MinimalGameFolder& game) {
  static const std::vector<DataFile> files = characterFiles();
  addDataFiles(game, files);
}

}  // namespace kit
