#include "tests/kit/kit_soak_sequence.h"

#include <algorithm>
#include <string_view>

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

// "ticks,N;" from run tick t to `at`, when that lies ahead.
void waitUntil(std::string& text, std::int64_t& t, std::int64_t at) {
  if (at > t) text += "ticks," + std::to_string(at - t) + ";";
  t = std::max(t, at);
}

// The events as text, each moved by `shift`, from run tick t on; t ends
// after the last.
std::string routeText(const std::vector<KitSoakEvent>& events, std::int64_t& t, std::int64_t shift) {
  std::string text;
  for (const KitSoakEvent& event : events) {
    waitUntil(text, t, event.runTick + shift);
    text += event.command + ";";
    ++t;
  }
  return text;
}

// The events before the save or those from it on.
std::vector<KitSoakEvent> split(bool afterSave) {
  std::vector<KitSoakEvent> part;
  for (const KitSoakEvent& event : kitSoakEvents()) {
    if ((event.runTick >= kitSoakSaveRunTick()) == afterSave) part.push_back(event);
  }
  return part;
}

std::string finished(std::string text, std::int64_t t, std::int64_t end) {
  waitUntil(text, t, end);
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
  static const std::vector<std::string> names = [] {
    constexpr std::string_view kSnapshot = "snapshot,";
    std::vector<std::string> list;
    for (const KitSoakEvent& event : split(true)) {
      if (event.command.starts_with(kSnapshot)) list.push_back(event.command.substr(kSnapshot.size()));
    }
    return list;
  }();
  return names;
}

std::string kitSoakSavingText(bool loadAtOnce) {
  std::int64_t t = 0;
  std::string text = routeText(split(false), t, 0);
  const std::int64_t save = kitSoakSaveRunTick();
  waitUntil(text, t, save);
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
  std::int64_t t = kResume;
  std::string text = "ticks,1;key,l;key,return;" + routeText(split(true), t, shift);
  return finished(text, t, kEndRunTick + shift);
}

}  // namespace kit
