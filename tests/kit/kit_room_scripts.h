#pragma once
// The room scripts of the kit game (kit_game.h), written with the kit's
// assembler (names from kit::scriptNames()). Later work adds its calls here.
//
// levels/tessival/dockside/dockside.sct and levels/tessival/markt/markt.sct
// begin alike, with the data words
//   0 entries  raised by script 0 (the room's initial script)
//   1 ticks    raised by script 1 (run every tick)
//   2 left     set to 1 by script 2 (the leave script)
// Script 0 of both resets the local timer. markt's script goes on with the
// room's animations (kit_room_films.h, started with play_2d_anim, each
// after setting SMACKER_X and SMACKER_Y, with a play word where the film
// has one), the
// generators of kit_market_script.h and the command lists of
// kit_market_lists.h. h_camptp has no script.
//
// dockside's initial script asks for its music (kKitDocksideMusic,
// kit_game_sounds.h) on every entry. It also sets the scene of a new game
// (kitStartScene): when it finds no hero (get_vemur_char answers 0) it
// creates the hero, a companion, a chest with a state and an inventory
// list, and a room item; puts hero and companion into a list in the general
// heap and sends the list to a point; logs a greeting with log_string and,
// from then on, one more line when the local timer shows a given tick. A
// new game also gets the villager of the kit's conversation, holding the
// trader's goods as the meeting's villager does, and the room
// talks when asked to (kitDialogueScript). The plain kit game's harbour
// also plays the demo's story (kit_demo_story.h).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/kit/game_folder.h"

namespace kit {

// Data words of the kit room scripts.
inline constexpr std::uint32_t kKitScriptEntries = 0;
inline constexpr std::uint32_t kKitScriptTicks = 1;
inline constexpr std::uint32_t kKitScriptLeft = 2;
// dockside's, set by a new game: the ids made, the list's address and a
// flag that the scene was set.
inline constexpr std::uint32_t kKitSceneHero = 3;
inline constexpr std::uint32_t kKitSceneCompanion = 4;
inline constexpr std::uint32_t kKitSceneChest = 5;
inline constexpr std::uint32_t kKitSceneItem = 6;
inline constexpr std::uint32_t kKitSceneList = 7;
inline constexpr std::uint32_t kKitSceneSet = 8;
// dockside's conversation: set to 1 to start it (kitDialogueScript), and
// the villager made by a new game or by the conversation.
inline constexpr std::uint32_t kKitScriptTalk = 9;
inline constexpr std::uint32_t kKitSceneVillager = 10;
// Data words of the conversation after these: the ticks paused, a "ja"
// noted, the topic index that load_next_dialog gave.
inline constexpr std::uint32_t kKitScriptPaused = 11;
inline constexpr std::uint32_t kKitScriptAnswered = 12;
inline constexpr std::uint32_t kKitScriptTopic = 13;
// dockside's meeting: set to 1 and the tick script makes the companion and
// the villager, the villager holding the trader's goods of kit_dialogues.h,
// without talking; the player then talks to it, and once that conversation
// runs the script looks after it as after its own (word kKitScriptTalk 2).
inline constexpr std::uint32_t kKitScriptMeet = 14;

// The gold in the harbour chest.
inline constexpr std::int32_t kKitChestGold = 60;

// A point as script data holds it: three int words.
struct KitSpot {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
};

// The spot as an assembler data line: "word x y z".
inline std::string spotWords(const KitSpot& s) {
  return "word " + std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(s.z);
}

// What dockside's initial script creates for a new game. Every spot lies on
// dockside's ground.
struct KitStartScene {
  KitSpot heroSpot;
  std::int32_t heroDirection = 0;
  std::string companionName;  // the kit companion
  KitSpot companionSpot;
  std::int32_t companionDirection = 0;
  std::string chestName;  // the kit chest
  KitSpot chestSpot;
  std::int32_t chestDirection = 0;
  std::int32_t chestState = 0;
  // The chest's inventory list under global_inventory_p: (item type, flags)
  // pairs, ended by a negative type. Pairs with flag 0x20 are not given;
  // the flag word's upper half is the number of pieces. It holds the key
  // (4), the light orb (not given), the sabre, the leather shield and the
  // salve, which have tiles in the status screen, and kKitChestGold gold.
  std::vector<std::pair<std::int32_t, std::int32_t>> chestItems;
  std::string roomItemName;  // "i" + an item name
  KitSpot roomItemSpot;
  std::string villagerName;  // the kit villager (kit_dialogues.h), beside the companion
  KitSpot villagerSpot;
  std::int32_t villagerDirection = 0;
  KitSpot gathering;  // where the list of hero and companion is sent
  std::string greeting;  // logged by the initial script
  std::string timerText;  // logged when the local timer shows timerTick
  std::int32_t timerTick = 0;
};

const KitStartScene& kitStartScene();

// dockside's conversation, run by its tick script once kKitScriptTalk is
// 1: it creates the companion and the villager when the scene has none (a
// game started in the room), sets the default dialogue name and the topic index 0, starts the
// global event and over it the villager's conversation (VMRKAR:NULL); it
// resumes the pause when fn_109 has shown its length for resumeAfter
// ticks, notes a "ja" (fn_74, then fn_219) and, once the conversation is
// over (fn_109 gives 0), advances the topic index, gives the villager its
// own dialogue name, starts the global event and breaks it off (fn_210),
// and sets the input system back to 1.
struct KitDialogueScript {
  std::string tick;  // statements of script 1
  std::string data;  // data items after the villager's word
  std::int32_t resumeAfter = 0;  // ticks of the pause
};

const KitDialogueScript& kitDialogueScript();

// The script; a room's own statements go at the end of script 0 and of
// script 1, its own data items after the three words.
std::string kitRoomScriptText(const std::string& moreInit = "", const std::string& moreData = "",
                              const std::string& moreTick = "");
// dockside's: the shared scripts and data with the new game's scene and the
// demo's story (kit_demo_story.h); the variants leave the story out.
const std::string& kitStartRoomScriptText();
// The same with statements run last in a new game's scene, data items and
// statements at the end of the tick script of one's own.
std::string kitStartRoomScriptText(const std::string& newGame, const std::string& moreData,
                                   const std::string& moreTick);
// A variant's own part of dockside's script, as the three texts above.
struct KitStartRoomPart {
  std::string newGame;
  std::string data;
  std::string tick;
};
// dockside's script with the parts of several variants, in order.
std::string kitStartRoomScriptText(const std::vector<KitStartRoomPart>& parts);

// Statements for the initial script and data items of a room's own.
struct KitScriptLines {
  std::string init;
  std::string data;
};

// Starts the room's animations (none for a room without).
KitScriptLines kitRoomFilmStarts(const std::string& room);

// Writes the scripts into the game folder and lists them in game.files.
void addKitRoomScripts(MinimalGameFolder& game);

}  // namespace kit
