#include "tests/kit/kit_soak_sequence.h"

#include <algorithm>

#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_room_scripts.h"

namespace kit {

namespace {

constexpr std::int64_t kWorldStart = 2;  // run tick of World tick 0
constexpr std::int64_t kMenuTicks = 6;   // the save and what follows it
constexpr std::int64_t kEndRunTick = 3003 + kWorldStart;

std::string var(std::uint32_t word, int value) {
  return "var," + std::to_string(word) + "," + std::to_string(value);
}

std::string snapshotAt(std::int64_t worldTick) {
  std::string number = std::to_string(worldTick);
  number.insert(0, 4 - number.size(), '0');
  return "snapshot,s" + number + ".sav";
}

// The events as text from run tick `from` on, each moved by `shift`, then
// the ticks to `end` and quit.
std::string routeText(const std::vector<KitSoakEvent>& events, std::int64_t& t, std::int64_t shift) {
  std::string text;
  for (const KitSoakEvent& event : events) {
    const std::int64_t at = event.runTick + shift;
    if (at > t) text += "ticks," + std::to_string(at - t) + ";";
    text += event.command + ";";
    t = std::max(t, at) + 1;
  }
  return text;
}

std::vector<KitSoakEvent> split(bool afterSave) {
  std::vector<KitSoakEvent> part;
  for (const KitSoakEvent& event : kitSoakEvents()) {
    if ((event.runTick >= kitSoakSaveRunTick()) == afterSave) part.push_back(event);
  }
  return part;
}

std::string finished(std::string text, std::int64_t t, std::int64_t end) {
  if (end > t) text += "ticks," + std::to_string(end - t) + ";";
  return text + "quit";
}

}  // namespace

const std::vector<KitSoakEvent>& kitSoakEvents() {
  static const std::vector<KitSoakEvent> events = [] {
    std::vector<KitSoakEvent> list = {
        {1, "key,return"},
        {12, var(kKitScriptTalk, 1)},
        {302, snapshotAt(300)},
        {402, "goto,ovlen/lager"},
        {407, "exit,0"},
        {412, var(kKitStoreErrandWord, 1)},
        {502, snapshotAt(500)},
        {512, "exit,0"},
        {612, "exit,0"},
        {642, var(kKitArenaReinforceWord, 1)},
    };
    // The hero's fire, selected and cast.
    for (const std::int64_t tick : {701, 709, 738, 752, 766, 793}) {
      list.push_back({tick, "key,1"});
      list.push_back({tick + 1, "key,q"});
    }
    list.push_back({761, var(kKitArenaGuardWord, 1)});
    list.push_back({853, snapshotAt(850)});
    list.push_back({902, "goto,ovlen/halle"});
    list.push_back({1003, snapshotAt(1000)});
    list.push_back({1292, "goto,ovlen/h_camptp"});
    for (const std::int64_t tick : {1500, 2000, 2500, 3000}) list.push_back({tick + 3, snapshotAt(tick)});
    std::stable_sort(list.begin(), list.end(),
                     [](const KitSoakEvent& a, const KitSoakEvent& b) { return a.runTick < b.runTick; });
    return list;
  }();
  return events;
}

std::int64_t kitSoakSaveRunTick() { return kKitSoakSaveTick + kWorldStart; }

const std::vector<std::string>& kitSoakSnapshots() {
  static const std::vector<std::string> names = {"s0850.sav", "s1000.sav", "s1500.sav",
                                                 "s2000.sav", "s2500.sav", "s3000.sav"};
  return names;
}

std::string kitSoakSavingText(bool loadAtOnce) {
  std::int64_t t = 0;
  std::string text = routeText(split(false), t, 0);
  const std::int64_t save = kitSoakSaveRunTick();
  if (save > t) text += "ticks," + std::to_string(save - t) + ";";
  text += std::string("key,esc;key,s;type,") + kKitSoakSaveName + ";key,return;";
  text += loadAtOnce ? "key,l;key,return;" : "ticks,1;key,esc;";
  t = save + kMenuTicks;
  text += routeText(split(true), t, kMenuTicks);
  return finished(text, t, kEndRunTick + kMenuTicks);
}

std::string kitSoakFromSlotText() {
  // The game goes on at run tick 3 as the saving runs go on after their
  // menus.
  constexpr std::int64_t kResume = 3;
  const std::int64_t shift = kResume - kitSoakSaveRunTick();
  std::int64_t t = 3;
  std::string text = "ticks,1;key,l;key,return;" + routeText(split(true), t, shift);
  return finished(text, t, kEndRunTick + shift);
}

}  // namespace kit
