/*
 * Fills one KitMarketScene with fixed points, ids and names, and caches it in a function static.
 * Three builders read it to write text: statements for the market's initial script, a leave check
 * for its tick script, and the data items those statements address by label. Each label used in
 * Init or Tick is defined in Data, so the three strings only assemble together. Each row is
 * indented six spaces to sit among the script's other statements.
 */
#include "tests/kit/kit_market_scene.h"

#include <initializer_list>
#include <vector>

#include "tests/kit/kit_game.h"
#include "tests/kit/kit_game_sounds.h"

namespace kit {
namespace {

// get_char_handle in the initial script turns this into the hero's id, which apply_effect_on_char
// then receives.
constexpr std::int32_t kHeroHandleKitMarketScene = 0x10000;  // of the hero's folder

// Truncates the float coordinate toward zero, e.g. -60.0 gives "-60".
std::string numberKitMarketScene(float value) { return std::to_string(static_cast<std::int32_t>(value)); }
// A data item of three words, e.g. (-60, 0, 40) gives "word -60 0 40".
std::string wordsKitMarketScene(Point3 p) { return "word " + numberKitMarketScene(p.x) + " " + numberKitMarketScene(p.y) + " " + numberKitMarketScene(p.z); }
// The value goes between quotes as it stands, so it must be a plain name such as "markt".
std::string textKitMarketScene(const std::string& value) { return "string \"" + value + "\""; }

// The rows, one a line, indented as the script's other statements.
std::string linesKitMarketScene(std::initializer_list<std::string> rows) {
  std::string out;
  for (const std::string& row : rows) out += "      " + row + "\n";
  return out;
}

KitMarketScene makeScene() {
  KitMarketScene scene;
  // gate and stage become the two centres behind the zones pointer record in kitMarketSceneData,
  // and zoneRadius is the word between them.
  scene.gate = {-200, 0, 60};     // on the ground, away from the doors' ways
  scene.stage = {400, 40, -100};  // on the island
  scene.zoneRadius = 25;
  // The same id 7 is used to save and then load, so load_pos_from_room_memory reads back (120, 0,
  // -60) into rememberedAt.
  scene.rememberedId = 7;
  scene.remembered = {120, 0, -60};
  scene.music = "markt";
  scene.sound = kKitFountainSound.entry;
  scene.soundSet = kKitFountainSound.set;
  // soundAt and effectAt are the same point, so the looping sound and the funken effect come from
  // one spot.
  scene.soundAt = {-60, 0, 40};
  scene.islandEnemyAt = {370, 40, -160};
  scene.islandHandle = 5;
  scene.doorEnemyType = 9;
  scene.doorEnemyDoor = 2;
  scene.effect = "funken";
  scene.effectAt = {-60, 0, 40};
  scene.effectTicks = 45;
  scene.boltFrom = {-100, 300, -200};
  scene.boltTo = {50, 40, -100};
  // rainFrom and rainTo are opposite corners, from (-300, 600, -300) to (300, 400, 300).
  scene.rainFrom = {-300, 600, -300};
  scene.rainTo = {300, 400, 300};
  scene.sjetAt = {-150, 0, -150};
  scene.sjetTarget = {-150, 200, -150};
  scene.sjetTicks = 20;
  scene.teleportAt = {100, 0, 0};
  scene.particleDoor = 2;
  scene.particleIntensity = 3;
  scene.particleType = 1;
  scene.heroFxHandle = 0xB80007;  // misc_fx_scripts
  scene.heroFxEntry = 2;          // light 5, sounds at ticks 2 and 5
  scene.dialogName = "markt";
  scene.leaveArea = "Tessival";
  scene.leaveRoom = "Dockside";
  scene.leaveAt = {100, 0, -50};
  scene.leaveState = 3;
  return scene;
}

}  // namespace

const KitMarketScene& kitMarketScene() {
  static const KitMarketScene scene = makeScene();
  return scene;
}

std::string kitMarketSceneInit() {
  const KitMarketScene& s = kitMarketScene();
  // n formats the int fields; coordinates go through numberKitMarketScene because Point3 holds
  // floats.
  const auto n = [](std::int32_t value) { return std::to_string(value); };
  // The order matters: save comes before load so the load finds the saved point, teleportId is
  // filled before remove_effect reads it, and heroId is fetched before apply_effect_on_char uses
  // it.
  return linesKitMarketScene({
      "call fn_153(1, addr(zones))",
      "call save_pos_to_room_memory(" + n(s.rememberedId) + ", " + numberKitMarketScene(s.remembered.x) + ", " +
          numberKitMarketScene(s.remembered.y) + ", " + numberKitMarketScene(s.remembered.z) + ")",
      "call load_pos_from_room_memory(" + n(s.rememberedId) + ", addr(rememberedAt))",
      "call play_bgm(addr(music))",
      "word(soundHandle) = call play_loaded_sound(" + n(s.sound) + ", -1, " + n(s.soundSet) + ", addr(soundAt))",
      "word(islandEnemy) = call create_enemy(" + n(kitGame().enemyType) + ", " + n(s.islandHandle) +
          ", addr(islandEnemyAt), 90)",
      "word(doorEnemy) = call create_enemy_through_door(" + n(s.doorEnemyType) + ", 0, " + n(s.doorEnemyDoor) +
          ", 180)",
      "word(effectId) = call play_3d_fx(addr(effectName), addr(effectAt), 0, " + n(s.effectTicks) + ")",
      "call play_3d_fx(addr(boltName), addr(boltPoints), 0, 0)",
      "call play_3d_fx(addr(rainName), addr(rainFrom), addr(rainTo), 0)",
      "call play_3d_fx(addr(sjetName), addr(sjetAt), addr(sjetTarget), " + n(s.sjetTicks) + ")",
      "word(teleportId) = call play_tele_effect_at_pos(addr(teleportAt), 0)",
      "call remove_effect(word(teleportId))",
      "call set_door_particle_effect(" + n(s.particleDoor) + ", " + n(s.particleIntensity) + ", " +
          n(s.particleType) + ", -1)",
      "word(heroId) = call get_char_handle(" + n(kHeroHandleKitMarketScene) + ")",
      "call apply_effect_on_char(" + n(s.heroFxHandle) + ", " + n(s.heroFxEntry) + ", 0, word(heroId))",
      "call fn_264(addr(dialogName))",
      "call fn_219()",
  });
}

// The word is cleared before fn_230 is called, so setting it once asks for one room change; left
// set, every tick would ask again.
std::string kitMarketSceneTick() {
  return linesKitMarketScene({
      "if (word(leaveNow)) {",
      "  word(leaveNow) = 0",
      "  call fn_230(addr(leaveArea), addr(leaveRoom), addr(leaveAt), " + std::to_string(kitMarketScene().leaveState) +
          ")",
      "}",
  });
}

std::string kitMarketSceneData() {
  const KitMarketScene& s = kitMarketScene();
  // zones is a pointer, a radius word and a pointer, in that layout. boltPoints is two pointers
  // ended by a 0 word. rememberedAt reserves the four words that the load writes. The id and
  // handle words start at 0 until the initial script's calls store their results.
  return linesKitMarketScene({
      "zones: pointer gate",
      "  word " + std::to_string(s.zoneRadius),
      "  pointer stage",
      "gate: " + wordsKitMarketScene(s.gate),
      "stage: " + wordsKitMarketScene(s.stage),
      "rememberedAt: word 0 0 0 0",
      "music: " + textKitMarketScene(s.music),
      "soundHandle: word 0",
      "soundAt: " + wordsKitMarketScene(s.soundAt),
      "islandEnemy: word 0",
      "islandEnemyAt: " + wordsKitMarketScene(s.islandEnemyAt),
      "doorEnemy: word 0",
      "effectId: word 0",
      "effectName: " + textKitMarketScene(s.effect),
      "effectAt: " + wordsKitMarketScene(s.effectAt),
      "boltName: " + textKitMarketScene("bolt"),
      "boltPoints: pointer boltFrom",
      "  pointer boltTo",
      "  word 0",
      "boltFrom: " + wordsKitMarketScene(s.boltFrom),
      "boltTo: " + wordsKitMarketScene(s.boltTo),
      "rainName: " + textKitMarketScene("rain"),
      "rainFrom: " + wordsKitMarketScene(s.rainFrom),
      "rainTo: " + wordsKitMarketScene(s.rainTo),
      "sjetName: " + textKitMarketScene("sjet"),
      "sjetAt: " + wordsKitMarketScene(s.sjetAt),
      "sjetTarget: " + wordsKitMarketScene(s.sjetTarget),
      "teleportAt: " + wordsKitMarketScene(s.teleportAt),
      "teleportId: word 0",
      "heroId: word 0",
      "dialogName: " + textKitMarketScene(s.dialogName),
      "leaveNow: word 0",
      "leaveArea: " + textKitMarketScene(s.leaveArea),
      "leaveRoom: " + textKitMarketScene(s.leaveRoom),
      "leaveAt: " + wordsKitMarketScene(s.leaveAt),
  });
}

}  // namespace kit
