#include "tests/kit/kit_demo_story.h"

#include "tests/kit/kit_items.h"

namespace kit {

const std::string& kitStoryRewardText() {
  static const std::string text = "Lohn: " + std::to_string(kKitStoryReward) + " Gold";
  return text;
}

KitStartRoomPart kitDemoStoryPart() {
  // The reward goes to the hero as a stack of money: add_item_to_char
  // takes the count from the high half of its third word.
  const std::string reward = std::to_string(kKitStoryReward << 16);
  const std::string tick = R"(
      if (word(sceneSet)) {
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
          }
        }
      }
)";
  const std::string data = "      storyPaid: word 0\n      storyMap: word 0\n      storyReward: string \"" +
                           kitStoryRewardText() + "\"\n";
  return {"", data, tick};
}

}  // namespace kit
