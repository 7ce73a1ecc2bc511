/*
 * Assembles the kit game's room scripts as script text. A common frame of init, tick, leave and
 * data counts entries and ticks. On it the dockside start room adds its scene of hero, companion,
 * chest, room item and villager, together with the dialogue state machine and the play_2d_anim
 * starts of a room's films. The scene and dialogue pieces are built once and shared. The start
 * room text splices extra parts into its new-game branch, data and tick, and is then assembled and
 * written into the game folder together with the market script.
 */
#include "tests/kit/kit_room_scripts.h"

#include "tests/kit/byte_writer.h"
#include "tests/kit/kit_demo_story.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_game_sounds.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_orbs.h"
#include "tests/kit/kit_market_lists.h"
#include "tests/kit/kit_room_films.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace kit {

// The extra strings go verbatim at the end of init, tick and data, so they must be script text in
// the same syntax, and moreData labels must not reuse entries, ticks or left. init resets the
// local timer on every entry, and the start room's timer test counts from that reset.
std::string kitRoomScriptText(const std::string& moreInit, const std::string& moreData, const std::string& moreTick) {
  return R"(
    script init {
      word(entries) += 1
      call reset_local_timer()
)" + moreInit + R"(
    }
    script tick {
      word(ticks) += 1
)" + moreTick + R"(
    }
    script leave {
      word(left) = 1
    }
    data {
      entries: word 0
      ticks:   word 0
      left:    word 0
)" + moreData + R"(
    }
  )";
}

namespace {

// Writes "word", then each (type, flags) pair, then a closing -1 0 pair: {{3, 0}, {7, 32}} gives
// "word 3 0 7 32 -1 0".
std::string inventory(const KitStartScene& scene) {
  std::string words = "word";
  for (const auto& [type, flags] : scene.chestItems) words += " " + std::to_string(type) + " " + std::to_string(flags);
  return words + " -1 0";
}

KitStartScene makeStartScene() {
  const KitGame& game = kitGame();
  KitStartScene scene;
  scene.heroSpot = {0, 0, -100};
  scene.heroDirection = 0;
  scene.companionName = game.companion.name;
  scene.companionSpot = {80, 0, -120};
  scene.companionDirection = 90;
  scene.chestName = game.chest.name;
  scene.chestSpot = {-80, 0, -220};
  scene.chestDirection = 180;
  // chestState is passed to create_char as the fourth argument, where every other character passes
  // 0.
  scene.chestState = 3;
  // The key, the light orb (not given), the sabre, the leather shield, the
  // salve and 60 pieces of gold (the pieces in the flag word's upper half).
  scene.chestItems = {{kKitHallKey, 0}, {kKitLightOrb, 0x20}, {kKitSword, 0}, {kKitChestShield, 0}, {kKitBeltPotion, 0},
                      {halvex::kMoneyItem, kKitChestGold << 16}};
  scene.roomItemName = "iLaterne";
  scene.roomItemSpot = {200, 0, 40};
  scene.villagerName = kitDialogue().villager;
  scene.villagerSpot = {160, 0, -120};
  scene.villagerDirection = 270;
  scene.gathering = {-100, 0, -150};
  scene.greeting = "Neues Spiel am Hafen";
  scene.timerText = "Der Hafen wartet";
  scene.timerTick = 30;
  return scene;
}

std::string makeStartRoomScriptText(const std::string& newGame, const std::string& moreData,
                                    const std::string& moreTick) {
  const KitStartScene& scene = kitStartScene();
  // The characters are created only when get_vemur_char() returns 0; otherwise the branch is
  // skipped and sceneSet is not set by it. global_inventory_p is set right before the chest's
  // create_char and again right before the villager's, so at each creation it points at that
  // character's own list.
  const std::string init = R"(
      call play_bgm(addr(music))
      if (call get_vemur_char() == 0) {
        word(hero) = call create_char(addr(heroSpot), addr(heroName), )" +
                           std::to_string(scene.heroDirection) + R"(, 0)
        word(companion) = call create_char(addr(companionSpot), addr(companionName), )" +
                           std::to_string(scene.companionDirection) + R"(, 0)
        var(global_inventory_p) = addr(chestItems)
        word(chest) = call create_char(addr(chestSpot), addr(chestName), )" +
                           std::to_string(scene.chestDirection) + ", " + std::to_string(scene.chestState) + R"()
        word(item) = call create_char(addr(itemSpot), addr(itemName), 0, 0)
)" + kitDocksideTraderLines().init + R"(        word(list) = call alloc_space_in_general_heap()
        call fn_4(word(list), word(hero))
        call fn_4(word(list), word(companion))
        call fn_99(word(list), addr(gathering))
        call log_string(addr(greeting))
        var(global_inventory_p) = addr(villagerGoods)
        word(villager) = call create_char(addr(villagerSpot), addr(villagerName), )" +
                           std::to_string(scene.villagerDirection) + R"(, 0)
        word(sceneSet) = 1
)" + newGame + R"(      }
)";
  // With both bounds equal to scene.timerTick, is_local_timer_between tests the one timer value
  // since the entry's reset.
  const std::string tick = R"(
      if (word(sceneSet)) {
        if (call is_local_timer_between()" +
                           std::to_string(scene.timerTick) + ", " + std::to_string(scene.timerTick) + R"()) {
          call log_string(addr(timerText))
        }
      }
)" + kitDialogueScript().tick + moreTick;
  // The dialogue tick reads companion, villager, talk and the spot and name labels defined here,
  // so these labels must stay; moreData comes last and must not repeat any of them.
  const std::string data = R"(
      hero:      word 0
      companion: word 0
      chest:     word 0
      item:      word 0
      list:      word 0
      sceneSet:  word 0
      talk:      word 0
      villager:  word 0
)" + kitDialogueScript().data + R"(
      heroSpot:      )" + spotWords(scene.heroSpot) + R"(
      companionSpot: )" + spotWords(scene.companionSpot) + R"(
      chestSpot:     )" + spotWords(scene.chestSpot) + R"(
      itemSpot:      )" + spotWords(scene.roomItemSpot) + R"(
      gathering:     )" + spotWords(scene.gathering) + R"(
      chestItems:    )" + inventory(scene) + R"(
      heroName:      string ")" + kitGame().hero.name + R"("
      companionName: string ")" + scene.companionName + R"("
      chestName:     string ")" + scene.chestName + R"("
      itemName:      string ")" + scene.roomItemName + R"("
      greeting:      string ")" + scene.greeting + R"("
      timerText:     string ")" + scene.timerText + R"("
      villagerSpot:  )" + spotWords(scene.villagerSpot) + R"(
      villagerName:  string ")" + scene.villagerName + R"("
      music:         string ")" + kKitDocksideMusic + R"("
)" + kitDocksideTraderLines().data + moreData;
  return kitRoomScriptText(init, data, tick);
}

// The villager's goods as an inventory list: (item type, flags 0) pairs.
std::string villagerGoods() {
  // Gives only the pairs, and the dialogue data adds "word" and the closing -1 0: goods {5, 9}
  // give "5 0 9 0", and no goods give "".
  std::string words;
  for (const std::int32_t type : kitDialogue().villagerGoods) words += (words.empty() ? "" : " ") + std::to_string(type) + " 0";
  return words;
}

KitDialogueScript makeDialogueScript() {
  const KitDialogue& d = kitDialogue();
  KitDialogueScript script;
  // The same number is both the fn_109() value counted as a pause tick and the count of such ticks
  // before resume_conversation is called.
  script.resumeAfter = d.pauseTicks;
  // 1: the companion and the villager when there are none yet (a game
  // started in the room has only the hero), the names, the topic index, the global event and,
  // over it, the villager's conversation. 2: while it runs, the pause is resumed after
  // its ticks and a "ja" is noted; its end leads to 3: the next topic,
  // the villager's own dialogue name, and the global event started and
  // broken off at once, the input system put back by hand.
  script.tick = R"(
      if (word(meet) == 1) {
        word(meet) = 2
        if (word(companion) == 0) {
          word(companion) = call create_char(addr(companionSpot), addr(companionName), )" +
                std::to_string(kitStartScene().companionDirection) + R"(, 0)
        }
        if (word(villager) == 0) {
          var(global_inventory_p) = addr(villagerGoods)
          word(villager) = call create_char(addr(villagerSpot), addr(villagerName), )" +
                std::to_string(kitStartScene().villagerDirection) + R"(, 0)
        }
      }
      if (word(meet) == 2) {
        if (call fn_109() != 0) {
          word(meet) = 3
          word(talk) = 2
        }
      }
      if (word(talk) == 1) {
        word(talk) = 2
        if (word(companion) == 0) {
          word(companion) = call create_char(addr(companionSpot), addr(companionName), )" +
                  std::to_string(kitStartScene().companionDirection) + R"(, 0)
        }
        if (word(villager) == 0) {
          word(villager) = call create_char(addr(villagerSpot), addr(villagerName), )" +
                  std::to_string(kitStartScene().villagerDirection) + R"(, 0)
        }
        call fn_264(addr(qualifier))
        call load_dialog_by_number(addr(event), addr(qualifier), 0)
        call start_dialog(addr(globalEvent), addr(noQualifier))
        call start_dialog(addr(event), addr(qualifier))
      }
      if (word(talk) == 2) {
        if (call fn_109() == )" + std::to_string(d.pauseTicks) + R"() {
          word(paused) += 1
          if (word(paused) >= )" + std::to_string(script.resumeAfter) + R"() {
            call resume_conversation()
          }
        }
        if (call fn_74() == 1) {
          word(answered) = 1
          call fn_219()
        }
        if (call fn_109() == 0) {
          word(talk) = 3
        }
      }
      if (word(talk) == 3) {
        word(talk) = 4
        word(topic) = call load_next_dialog(addr(event), addr(qualifier))
        call fn_268(word(villager), addr(ownQualifier))
        call start_dialog(addr(globalEvent), addr(noQualifier))
        call fn_210()
        call set_input_system(1)
      }
)";
  // No branch handles talk 4, so the machine rests there until talk is set again; meet 2 goes
  // straight to talk 2 and skips the dialogue loading done in talk 1.
  script.data = R"(
      paused:       word 0
      answered:     word 0
      topic:        word 0
      meet:         word 0
      villagerGoods: word )" + villagerGoods() + R"( -1 0
      event:        string ")" + d.event + R"("
      qualifier:    string ")" + d.qualifier + R"("
      ownQualifier: string ")" + d.ownQualifier + R"("
      globalEvent:  string ")" + d.globalEvent + R"("
      noQualifier:  string ""
)";
  return script;
}

}  // namespace

const KitDialogueScript& kitDialogueScript() {
  // Built on the first call and shared afterwards, as is the scene below.
  static const KitDialogueScript script = makeDialogueScript();
  return script;
}

const KitStartScene& kitStartScene() {
  static const KitStartScene scene = makeStartScene();
  return scene;
}

const std::string& kitStartRoomScriptText() {
  // The cached text holds only the demo story part; other parts need the vector overload, which
  // builds the text anew on every call.
  static const std::string text = kitStartRoomScriptText({kitDemoStoryPart()});
  return text;
}

std::string kitStartRoomScriptText(const std::string& newGame, const std::string& moreData,
                                   const std::string& moreTick) {
  return makeStartRoomScriptText(newGame, moreData, moreTick);
}

std::string kitStartRoomScriptText(const std::vector<KitStartRoomPart>& parts) {
  // Parts are joined in vector order into one new-game, one data and one tick string; an empty
  // vector gives the bare scene.
  KitStartRoomPart all;
  for (const KitStartRoomPart& part : parts) {
    all.newGame += part.newGame;
    all.data += part.data;
    all.tick += part.tick;
  }
  return makeStartRoomScriptText(all.newGame, all.data, all.tick);
}

KitScriptLines kitRoomFilmStarts(const std::string& room) {
  KitScriptLines lines;
  int n = 0;
  for (const KitRoomFilm& film : kitRoomFilms(room)) {
    // Labels count film0, film1 and on in kitRoomFilms order. For the market, Tauben comes second
    // and gives "call play_2d_anim(addr(film1), 0, 0, addr(taubenPlay))" with the data line
    // "taubenPlay: word 1 0". A film without a play word passes 0 in place of an address.
    const std::string label = "film" + std::to_string(n++);
    // SMACKER_X and SMACKER_Y are set just before each play_2d_anim call, so each start carries
    // its own film's place.
    lines.init += "      var(SMACKER_X) = " + std::to_string(film.x) + "\n";
    lines.init += "      var(SMACKER_Y) = " + std::to_string(film.y) + "\n";
    const std::string playWord = film.playWord.empty() ? "0" : "addr(" + film.playWord + ")";
    lines.init += "      call play_2d_anim(addr(" + label + "), " + std::to_string(film.onRepeat) + ", 0, " + playWord +
                  ")\n";
    lines.data += "      " + label + ": string \"" + film.name + "\"\n";
    if (!film.playWord.empty()) lines.data += "      " + film.playWord + ": word 1 0\n";
  }
  return lines;
}

void addKitRoomScripts(MinimalGameFolder& game) {
  const KitGame& kit = kitGame();
  // Both scripts are assembled once per process: the start room text through sctBytes with
  // scriptNames, and the market script through writeSct.
  static const Bytes start = sctBytes(kitStartRoomScriptText(), scriptNames());
  static const Bytes market = writeSct(kitMarketScript());
  addDataFiles(game, {{kit.dockside.script, start}, {kit.markt.script, market}});
}

}  // namespace kit
