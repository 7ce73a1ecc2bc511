#include "tests/kit/kit_soak_sequence.h"

#include <algorithm>
#include <string_view>

#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_room_scripts.h"

namespace kit {

namespace {

constexpr std::int64_t kWorldStart = 3;  // runKitSoakSequence tick of World tick 0
// The pointer over the title menu's START and over its LOAD, and over the
// game menu's SAVE and LOAD.
constexpr const char* kStartButton = "320,353";
constexpr const char* kLoadButton = "320,383";
constexpr const char* kSaveMenuButton = "320,174";
constexpr const char* kLoadMenuButton = "320,212";

// The runKitSoakSequence tick of a World tick.
constexpr std::int64_t runKitSoakSequence(std::int64_t worldTick) { return worldTick + kWorldStart; }
constexpr std::int64_t kMenuTicks = 8;   // the save and what follows it
constexpr std::int64_t kEndRunTick = 3003 + kWorldStart;

std::string var(std::uint32_t word, int value) {
  return "var," + std::to_string(word) + "," + std::to_string(value);
}

std::string snapshotAt(std::int64_t worldTick) {
  std::string number = std::to_string(worldTick);
  number.insert(0, 4 - number.size(), '0');
  return "snapshot,s" + number + ".sav";
}

// "ticks,N;" from runKitSoakSequence tick t to `at`, when that lies ahead.
void waitUntil(std::string& text, std::int64_t& t, std::int64_t at) {
  if (at > t) text += "ticks," + std::to_string(at - t) + ";";
  t = std::max(t, at);
}

// The events as text, each moved by `shift`, from runKitSoakSequence tick t on; t ends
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
    // START on the title menu: pressed at runKitSoakSequence tick 1, released (the
    // click) at 2.
    std::vector<KitSoakEvent> list = {
        {1, std::string("down,") + kStartButton},
        {2, "up"},
        {runKitSoakSequence(10), var(kKitScriptTalk, 1)},
        {runKitSoakSequence(300), snapshotAt(300)},
        {runKitSoakSequence(400), "goto,ovlen/lager"},
        {runKitSoakSequence(405), "exit,0"},
        {runKitSoakSequence(410), var(kKitStoreErrandWord, 1)},
        {runKitSoakSequence(500), snapshotAt(500)},
        {runKitSoakSequence(510), "exit,0"},
        {runKitSoakSequence(610), "exit,0"},
        {runKitSoakSequence(640), var(kKitArenaReinforceWord, 1)},
    };
    // The hero's fire, selected and cast.
    for (const std::int64_t tick : {699, 707, 736, 750, 764, 791}) {
      list.push_back({runKitSoakSequence(tick), "key,1"});
      list.push_back({runKitSoakSequence(tick) + 1, "key,q"});
    }
    list.push_back({runKitSoakSequence(759), var(kKitArenaGuardWord, 1)});
    list.push_back({runKitSoakSequence(851), snapshotAt(850)});
    list.push_back({runKitSoakSequence(900), "goto,ovlen/halle"});
    list.push_back({runKitSoakSequence(1001), snapshotAt(1000)});
    list.push_back({runKitSoakSequence(1290), "goto,ovlen/h_camptp"});
    for (const std::int64_t tick : {1500, 2000, 2500, 3000}) list.push_back({runKitSoakSequence(tick + 1), snapshotAt(tick)});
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
  text += std::string("key,esc;click,") + kSaveMenuButton + ";type," + kKitSoakSaveName + ";key,return;";
  text += loadAtOnce ? std::string("click,") + kLoadMenuButton + ";key,return;" : std::string("ticks,2;key,esc;");
  t = save + kMenuTicks;
  text += routeText(split(true), t, kMenuTicks);
  return finished(text, t, kEndRunTick + kMenuTicks);
}

std::string kitSoakFromSlotText() {
  // LOAD clicked on the title menu at runKitSoakSequence ticks 1 and 2 opens the load
  // page, Return at 3 loads slot 1; the game goes on at runKitSoakSequence tick 4 as the
  // saving runs go on after their menus.
  constexpr std::int64_t kResume = 4;
  const std::int64_t shift = kResume - kitSoakSaveRunTick();
  std::int64_t t = kResume;
  std::string text = std::string("ticks,1;click,") + kLoadButton + ";key,return;" + routeText(split(true), t, shift);
  return finished(text, t, kEndRunTick + shift);
}

}  // namespace kit
