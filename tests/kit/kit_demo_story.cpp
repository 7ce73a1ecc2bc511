/*
 * Builds the harbour's story part as three pieces of script source: a new-game line, the tick code
 * and its data words, returned in that order as newGame, data, tick. The tick code begins with the
 * return check, so a party's return is restored in the room's first tick. The reward and map
 * checks run after it in the same tick. storyPaid and storyMap make the reward and the map happen
 * once, and a restore after the villager has talked sets both, so neither is given again.
 */
#include "tests/kit/kit_demo_story.h"

#include "tests/kit/kit_items.h"
#include "tests/kit/kit_room_scripts.h"

namespace kit {

const std::string& kitStoryRewardText() {
  static const std::string text = "Lohn: " + std::to_string(kKitStoryReward) + " Gold";
  return text;
}

KitStartRoomPart kitDemoStoryPart() {
  // The reward goes to the hero as a stack of money: add_item_to_char
  // takes the count from the high half of its third word.
  const std::string reward = std::to_string(kKitStoryReward << 16);
  const std::string mark = std::to_string(kKitHarbourMark);
  // A new game records kKitHarbourPeopleSet under kKitHarbourMark, with 0 for the two other words.
  const std::string newGame = "        call save_pos_to_room_memory(" + mark + ", " +
                              std::to_string(kKitHarbourPeopleSet) + ", 0, 0)\n";
  // A party that comes back finds the villager and the trader with their
  // goods again; a villager who has talked before offers his wares.
  const std::string back = R"(
      if (word(sceneSet) == 0) {
        if (word(returned) == 0) {
          word(returned) = 1
          if (call load_pos_from_room_memory()" + mark + R"(, addr(harbourMark))) {
            word(sceneBack) = 1
            var(global_inventory_p) = addr(villagerGoods)
            word(villager) = call create_char(addr(villagerSpot), addr(villagerName), )" +
                           std::to_string(kitStartScene().villagerDirection) + R"(, 0)
)" + kitDocksideTraderLines().init + R"(            if (word(harbourState) == )" +
                           std::to_string(kKitHarbourVillagerTalked) + R"() {
              call fn_268(word(villager), addr(ownQualifier))
              word(storyPaid) = 1
              word(storyMap) = 1
            }
          }
        }
      }
)";
  // The return check runs only while sceneSet is 0 and only once, because returned is set before
  // loading. sceneBack then stands in for sceneSet in the guard of the talk checks.
  const std::string tick = back + R"(
      if (word(sceneSet) + word(sceneBack)) {
        if (word(talk) == 0) {
          if (call fn_109() != 0) {
            word(talk) = 2
          }
        }
        if (word(answered) == 1) {
          if (word(storyPaid) == 0) {
            word(storyPaid) = 1
            call add_item_to_char(call get_vemur_char(), )" +
                           std::to_string(halvex::kMoneyItem) + ", " + reward + R"(, 0)
            call log_string(addr(storyReward))
          }
        }
        if (word(talk) == 4) {
          if (word(storyMap) == 0) {
            word(storyMap) = 1
            call fn_11()
            call save_pos_to_room_memory()" + mark + ", " + std::to_string(kKitHarbourVillagerTalked) + R"(, 0, 0)
          }
        }
      }
)";
  // harbourState lies right after harbourMark, and the tick compares it with
  // kKitHarbourVillagerTalked after loading at addr(harbourMark).
  const std::string data = "      storyPaid: word 0\n      storyMap: word 0\n      storyReward: string \"" +
                           kitStoryRewardText() +
                           "\"\n      returned: word 0\n      sceneBack: word 0\n"
                           "      harbourMark: word 0\n      harbourState: word 0 0 0\n";
  return {newGame, data, tick};
}

}  // namespace kit
