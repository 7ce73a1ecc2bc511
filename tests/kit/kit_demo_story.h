#pragma once
// The demo's story in the harbour (tessival/dockside), a part of the
// harbour's room script that only the plain kit game gets; its variants
// keep their own scripts. It plays in a game whose new-game scene was set
// (kit_room_scripts.h), not in one started in the room:
//   - a conversation the player starts by clicking the villager is looked
//     after as the room's own (kitDialogueScript): its pause goes on after
//     its ticks, a "ja" is noted and its end gives the villager its own
//     dialogue name, whose topic offers the wares again (kit_dialogues.h);
//   - a "ja" to the villager's question pays the party kKitStoryReward gold
//     (add_item_to_char with money) and logs kitStoryRewardText;
//   - the conversation's end hands over the world map (show_map, which
//     also opens it); the map's places are those the party has visited;
//   - the harbour keeps its state under the remembered position
//     kKitHarbourMark of the room (save_pos_to_room_memory, x the state):
//     a new game sets kKitHarbourPeopleSet, the end of the first
//     conversation kKitHarbourVillagerTalked. A party that comes back (by
//     the map or the door, the room's first tick) finds the villager and
//     the trader with their goods again; once the villager has talked he
//     has his own dialogue name at once, so talking to him offers his
//     wares, and neither the reward nor the map is given again.

#include <cstdint>
#include <string>

#include "tests/kit/kit_room_scripts.h"

namespace kit {

// The gold the villager pays for a "ja".
inline constexpr std::int32_t kKitStoryReward = 50;
// The number the harbour's state is remembered under, and its states.
inline constexpr std::int32_t kKitHarbourMark = 1;
inline constexpr std::int32_t kKitHarbourPeopleSet = 1;
inline constexpr std::int32_t kKitHarbourVillagerTalked = 2;
// What the room script logs with it.
const std::string& kitStoryRewardText();

// The harbour's part of the story, for kitStartRoomScriptText.
KitStartRoomPart kitDemoStoryPart();

}  // namespace kit
