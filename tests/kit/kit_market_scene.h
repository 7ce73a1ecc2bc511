#pragma once
// The scene of the kit game's market (tessival/markt): what its room script
// does beyond its room films (kit_room_films.h), generators
// (kit_market_script.h) and command lists (kit_market_lists.h), written at
// the end of its initial and tick scripts.
//
// The initial script, in this order:
//   fn_153(1, addr(zones)): a teleport pair, gate (on the ground) <-> stage
//     (on the island), radius zoneRadius;
//   save_pos_to_room_memory(rememberedId, remembered), then
//     load_pos_from_room_memory(rememberedId, addr(rememberedAt)) (4 words);
//   play_bgm(music); word(soundHandle) = play_loaded_sound(sound, -1,
//     soundSet, addr(soundAt)): a looping sound;
//   word(islandEnemy) = create_enemy(the kit enemy type, islandHandle,
//     addr(islandEnemyAt), 90): an enemy on the island, who runs over to
//     the party at once; word(doorEnemy) = create_enemy_through_door(
//     doorEnemyType, 0, doorEnemyDoor, 180): a type without template
//     ("gegner" + number) walking in through the door;
//   word(effectId) = play_3d_fx(effect, addr(effectAt), 0, effectTicks);
//   the effects: play_3d_fx("bolt", addr(boltPoints) (boltFrom, boltTo),
//     0, 0); play_3d_fx("rain", addr(rainFrom), addr(rainTo), 0);
//     play_3d_fx("sjet", addr(sjetAt), addr(sjetTarget), sjetTicks);
//     word(teleportId) = play_tele_effect_at_pos(addr(teleportAt), 0), then
//     remove_effect(word(teleportId)); set_door_particle_effect(particleDoor,
//     particleIntensity, particleType, -1) (endless); word(heroId) =
//     get_char_handle(the hero's handle), then apply_effect_on_char(
//     heroFxHandle, heroFxEntry, 0, word(heroId));
//   fn_264(dialogName); fn_219().
// The tick script: once the data word "leaveNow" is set (a test sets it with
// World::toolSetRoomDataWord), it is cleared and fn_230(leaveRoom,
// addr(leaveAt), leaveState) asks for a room change.
//
// Data labels (kitMarketScript().dataLabel): rememberedAt, soundHandle,
// islandEnemy, doorEnemy, effectId, teleportId, heroId, leaveNow.

#include <cstdint>
#include <string>

#include "tests/kit/point3.h"

namespace kit {

struct KitMarketScene {
  Point3 gate;           // teleport zone centres
  Point3 stage;
  std::int32_t zoneRadius = 0;
  std::int32_t rememberedId = 0;
  Point3 remembered;
  std::string music;
  std::int32_t sound = 0;
  std::int32_t soundSet = 0;
  Point3 soundAt;
  Point3 islandEnemyAt;
  std::int32_t islandHandle = 0;  // create_enemy's handle offset
  std::int32_t doorEnemyType = 0;
  std::int32_t doorEnemyDoor = 0;
  std::string effect;  // written in lower case: play_3d_fx raises it
  Point3 effectAt;
  std::int32_t effectTicks = 0;
  Point3 boltFrom;
  Point3 boltTo;
  Point3 rainFrom;
  Point3 rainTo;
  Point3 sjetAt;
  Point3 sjetTarget;
  std::int32_t sjetTicks = 0;
  Point3 teleportAt;
  std::int32_t particleDoor = 0;
  std::int32_t particleIntensity = 0;
  std::int32_t particleType = 0;
  std::int32_t heroFxHandle = 0;  // of an effect-script table
  std::int32_t heroFxEntry = 0;
  std::string dialogName;
  std::string leaveArea;  // fn_230's room, as two strings
  std::string leaveRoom;
  Point3 leaveAt;
  std::int32_t leaveState = 0;
};

const KitMarketScene& kitMarketScene();

// The statements and data items the scene adds to markt's script.
std::string kitMarketSceneInit();
std::string kitMarketSceneTick();
std::string kitMarketSceneData();

}  // namespace kit
