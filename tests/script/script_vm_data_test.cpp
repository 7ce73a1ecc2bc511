// The script VM's data memory: loading with relocation and the appended
// names, the accessors for hosts, value text for traces, and what a call
// hands to the api and the observer.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/script/engine_globals.h"
#include "engine/script/script_function_table.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/script/script_vm_rig.h"

namespace halvex {
namespace {

using vmtest::VmRig;

// Extremes of a 32-bit word, used below as addresses and indexes that lie far outside the data,
// where adding them may wrap.
constexpr std::int32_t kDataMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kDataMin = std::numeric_limits<std::int32_t>::min();

// In the file a pointer word holds a word index, so p holds 1 and r holds 0. Loading rewrites each
// one to kDataBase + 4 * index: p becomes kDataBase + 4 and r becomes kDataBase.
TEST(ScriptVmLoad, PointersBecomeDataAddressesOnce) {
  kit::SctModule module = kit::assembleSct(R"(
    script {}
    data {
      p: pointer q
      q: word 5
      r: pointer p
    }
  )");
  // p listed a second time: a word is a pointer or it is not.
  module.references.push_back(kit::kSctDataReference | module.dataLabel("p"));
  // The written file lists p twice, and loadSct keeps all three references. The relocated value of
  // p then shows that a duplicate does not move the word a second time.
  const std::vector<std::uint8_t> bytes = kit::writeSct(module);
  const SctFile file = loadSct(viewOf(bytes));
  ASSERT_EQ(file.dataRefs.size(), 3u);

  NullApi api;
  GameVariables variables;
  ScriptVm vm(api, variables);
  // The first name is the room path and the second is the level name. Neither changes the three
  // file words checked below.
  vm.load(file, "gebiet/raum", "gebiet");
  EXPECT_EQ(vm.dataWord(0), vmtest::kDataBase + 4 * 1);
  EXPECT_EQ(vm.dataWord(1), 5);
  EXPECT_EQ(vm.dataWord(2), vmtest::kDataBase + 4 * 0);
  EXPECT_EQ(file.dataWord(0), 1);  // the file itself is not changed
}

// One room path and level name, with the room name and the data size the VM should produce after
// loading.
struct NameCase {
  const char* roomPath;
  const char* levelName;
  const char* roomName;
  std::uint32_t words;  // of the data after loading; the file has 3
};

// The names are appended as NUL-terminated bytes, rounded up to whole words after the file's three
// words. The level name comes first, at kDataBase + 12. The room name is the room path after its
// first slash, or the whole path if it has none. For example, "gebiet" is 6 bytes plus a NUL, so 2
// words, and "raum" is 4 plus a NUL, so 2 more: 3 + 2 + 2.
TEST(ScriptVmLoad, AppendsTheLevelAndRoomNames) {
  const NameCase cases[] = {
      {"gebiet/raum", "gebiet", "raum", 3 + 2 + 2},  // each name gets at least one NUL
      {"halle", "demo", "halle", 3 + 2 + 2},
      {"a/b/c", "a", "b/c", 3 + 1 + 1},
      {"/x", "", "x", 3 + 1 + 1},
      {"", "", "", 3 + 1 + 1},
  };
  const SctFile file = vmtest::loadText("script {}  data { word 1 2 3 }");
  for (const NameCase& test : cases) {
    SCOPED_TRACE(test.roomPath);
    NullApi api;
    GameVariables variables;
    ScriptVm vm(api, variables);
    vm.load(file, test.roomPath, test.levelName);
    EXPECT_EQ(vm.dataWordCount(), test.words);
    // The level global holds the byte address of the level name, which is the word right after the
    // three file words.
    EXPECT_EQ(variables.globals[kGlobalCurrentLevel], vmtest::kDataBase + 12);
    EXPECT_EQ(vm.stringAt(variables.globals[kGlobalCurrentLevel]), test.levelName);
    EXPECT_EQ(vm.stringAt(variables.globals[kGlobalCurrentScene]), test.roomName);
    // The words are little-endian, so the top byte of the last word is the last byte in the data.
    // For "b/c" that is its NUL.
    EXPECT_EQ(static_cast<std::uint32_t>(vm.dataWord(test.words - 1)) >> 24, 0u);  // the room name ends in a NUL
  }
}

// load resets the data words to the file's values, but the counters from earlier runs survive it.
TEST(ScriptVmLoad, LoadingAgainResetsTheDataAndKeepsTheCounters) {
  VmRig rig("script { word(x) = 4 }  data { x: word 1 }");
  EXPECT_EQ(rig.vm.runInit(), kRunDone);
  EXPECT_EQ(rig.word("x"), 4);
  rig.vm.load(rig.file, "gebiet/raum", "gebiet");
  EXPECT_EQ(rig.word("x"), 1);
  EXPECT_EQ(rig.vm.dataWordCount(), 1u + 2u + 2u);  // the names are appended once, not twice
  EXPECT_EQ(rig.vm.counters().runs, 1u);
  EXPECT_EQ(rig.vm.counters().statementsExecuted, 1u);
}

// With room "r" and level "l", each name takes one word after the two file words, so the data has
// 4 words.
TEST(ScriptVmData, AccessorsCountWhatLiesOutside) {
  VmRig rig("script {}  data { first: word 0x44332211 0x88776655 }", "r", "l");
  ScriptVm& vm = rig.vm;
  // end is one byte past the data, which is where isDataAddress stops accepting.
  const std::int32_t end = vmtest::kDataBase + 4 * static_cast<std::int32_t>(vm.dataWordCount());  // 4 words
  ASSERT_EQ(end, vmtest::kDataBase + 16);

  EXPECT_TRUE(vm.isDataAddress(vmtest::kDataBase));
  EXPECT_TRUE(vm.isDataAddress(end - 1));
  EXPECT_FALSE(vm.isDataAddress(vmtest::kDataBase - 1));
  EXPECT_FALSE(vm.isDataAddress(end));
  EXPECT_FALSE(vm.isDataAddress(kDataMin));

  // Words at any byte offset, little-endian.
  EXPECT_EQ(vm.wordAt(vmtest::kDataBase, 1), static_cast<std::int32_t>(0x88776655));
  // From kDataBase + 1 the bytes are 22 33 44 55, read as 0x55443322.
  EXPECT_EQ(vm.wordAt(vmtest::kDataBase + 1, 0), 0x55443322);
  EXPECT_EQ(vm.wordAt(vmtest::kDataBase - 4, 1), 0x44332211);  // only the offset counts
  EXPECT_EQ(vm.counters().dataOutside, 0u);
  // Each pair is read and then written. In each case some byte of the addressed word lies outside
  // the data: end - 3 runs one byte past the end, and the extreme pairs wrap when added. A read
  // gives 0, and the read and the write are each counted.
  const std::pair<std::int32_t, std::int32_t> outside[] = {
      {end - 3, 0}, {vmtest::kDataBase, -1}, {vmtest::kDataBase, 4}, {kDataMax, kDataMax}, {kDataMin, kDataMin}, {vmtest::kDataBase - 1, 0}};
  std::uint64_t counted = 0;
  for (const auto& [address, index] : outside) {
    EXPECT_EQ(vm.wordAt(address, index), 0) << address << " " << index;
    vm.setWordAt(address, index, -1);
    counted += 2;
    EXPECT_EQ(vm.counters().dataOutside, counted);
  }
  // The bytes 0D 0C 0B 0A go to byte offsets 2 to 5, so they straddle words 0 and 1.
  vm.setWordAt(vmtest::kDataBase + 2, 0, 0x0A0B0C0D);
  EXPECT_EQ(vm.dataWord(0), 0x0C0D2211);
  EXPECT_EQ(vm.dataWord(1), static_cast<std::int32_t>(0x88770A0B));

  // Word 4 is one past the data. The read and both writes each count one miss, including the index
  // 0xFFFFFFFF.
  EXPECT_EQ(vm.dataWord(4), 0);
  vm.setDataWord(4, 9);
  vm.setDataWord(0xFFFFFFFF, 9);
  EXPECT_EQ(vm.counters().dataOutside, counted + 3);
  // Without a NUL, stringAt reads up to the end of the data.
  vm.setDataWord(3, 0x64636261);  // the room name's word, now without a NUL
  EXPECT_EQ(vm.stringAt(vmtest::kDataBase + 12), "abcd");
  EXPECT_EQ(vm.stringAt(vmtest::kDataBase + 14), "cd");
  EXPECT_EQ(vm.stringAt(end), "");
  EXPECT_EQ(vm.stringAt(5), "");
}

// A value is shown as fn:n for 0x0F000000 + n with n up to 312. A data address is shown as a
// quoted string when its bytes are printable and end in a NUL within 64 characters. Any other data
// address is shown as &word or &word+byte offset, and every other value is shown as plain decimal.
TEST(ScriptVmData, FormatValue) {
  const std::string text = R"(
    script {}
    data {
      unprintable: word 0x41414141 1
      town:        string "Halle"
      door:        string "T\xFCr"
      del:         string "a\x7F"
      control:     string "a\x1F"
      longest:     string ")" + std::string(64, 'x') + R"("
      tooLong:     string ")" + std::string(65, 'y') + R"("
    }
  )";
  VmRig rig(text, "r", "l");
  // Turns a label's word index into its byte address, plus a byte offset.
  const auto address = [&rig](const char* label, std::int32_t plus = 0) {
    return vmtest::kDataBase + 4 * static_cast<std::int32_t>(rig.module.dataLabel(label)) + plus;
  };
  const std::pair<std::int32_t, std::string> cases[] = {
      {0x0F000005, "fn:5"},
      {0x0F000000, "fn:0"},
      {0x0F000138, "fn:312"},
      {0x0F000139, "251658553"},
      {0x0EFFFFFF, "251658239"},
      {0, "0"},
      {-5, "-5"},
      {kDataMin, "-2147483648"},
      {vmtest::kDataBase - 1, "228589567"},
      {address("unprintable", 6), "&1+2"},  // an empty string
      {address("unprintable", 4), "&1"},    // a control character
      {address("unprintable"), "&0"},       // "AAAA" runs on into the 0x01
      {address("town"), "\"Halle\""},
      {address("town", 1), "\"alle\""},
      {address("door"), "\"T\xC3\xBCr\""},  // game text, shown in UTF-8
      {address("del"), "&" + std::to_string(rig.module.dataLabel("del"))},
      {address("control"), "&" + std::to_string(rig.module.dataLabel("control"))},
      {address("longest"), '"' + std::string(64, 'x') + '"'},
      {address("tooLong"), "&" + std::to_string(rig.module.dataLabel("tooLong"))},
      {address("tooLong", 1), '"' + std::string(64, 'y') + '"'},
  };
  // Streaming the value adds it to any failure message, so a failing case can be identified.
  for (const auto& [value, expected] : cases) EXPECT_EQ(rig.vm.formatValue(value), expected) << value;
}

// Records the VM that is current while a call is answered.
class CurrentVmApi : public NullApi {
 public:
  // One entry for each call the api answers.
  std::vector<const ScriptVm*> vmDuringCall;
  // Records currentVm while the call is in progress, then answers as NullApi does.
  std::int32_t callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) override {
    vmDuringCall.push_back(currentVm);
    return NullApi::callGeneric(function, arguments, count);
  }
};

// One call as the observer reports it. The arguments are copied out of the trace's pointer and
// count.
struct Seen {
  std::uint32_t function;
  std::vector<std::int32_t> arguments;
  std::int32_t result;
  std::int32_t script;
  bool operator==(const Seen&) const = default;
};

// The observer receives each call after the api returns, with its arguments, its result and a
// script number. A call inside an if condition reports the script of the latest statement-level
// call, so the first get_vemur_char in script 1 still reports 0. During each call, currentVm names
// the VM that makes it. Afterwards currentVm goes back to whatever it held before.
TEST(ScriptVmCalls, ObserverAndCurrentVm) {
  kit::SctModule module;
  const SctFile file = vmtest::loadText(R"(
    script {
      word(h) = call create_char(addr(spot), addr(name), 90, 1)
      call log_string(addr(name))
      if (call is_char_standing(word(h))) {}
      call fn_5()
      call 500(1, 2, 3)
    }
    script {
      if (call get_vemur_char()) {}      # a call in a condition keeps the script of the latest statement call
      word(h) = 0
      call get_vemur_char()
    }
    data { h: word 0  spot: word 1 2 3  name: string "held" }
  )",
                                        &module);
  CurrentVmApi api;
  GameVariables variables;
  ScriptVm vm(api, variables);
  // This VM is never loaded or run. It only serves as the value currentVm must return to after
  // each call.
  ScriptVm other(api, variables);
  vm.load(file, "gebiet/raum", "gebiet");
  std::vector<Seen> seen;
  vm.setObserver([&](const ScriptVm::CallTrace& call) {
    seen.push_back({call.function, {call.arguments, call.arguments + call.count}, call.result, call.script});
    EXPECT_EQ(api.currentVm, &other);  // restored as soon as the call returns
  });
  api.currentVm = &other;
  EXPECT_EQ(vm.currentScript(), -1);
  EXPECT_EQ(vm.runInit(), kRunDone);
  EXPECT_EQ(vm.runScript(1), kRunDone);
  EXPECT_EQ(api.currentVm, &other);

  const std::int32_t spot = vmtest::kDataBase + 4 * static_cast<std::int32_t>(module.dataLabel("spot"));
  const std::int32_t name = vmtest::kDataBase + 4 * static_cast<std::int32_t>(module.dataLabel("name"));
  const std::vector<Seen> expected = {
      {ScriptFn::create_char, {spot, name, 90, 1}, 0xA00010, 0},
      {ScriptFn::log_string, {name}, 0, 0},
      {ScriptFn::is_char_standing, {0xA00010}, 1, 0},
      {ScriptFn::fn_5, {}, 0, 0},
      {500, {1, 2, 3}, 0, 0},
      {ScriptFn::get_vemur_char, {}, 0xA00000, 0},
      {ScriptFn::get_vemur_char, {}, 0xA00000, 1},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(api.vmDuringCall, std::vector<const ScriptVm*>(7, &vm));
  EXPECT_EQ(vm.currentScript(), 1);

  EXPECT_EQ(vm.counters().callsMade, 7u);
  // The counts are keyed by function number, and get_vemur_char is counted twice under one key.
  // The api counts the same calls as the VM.
  const std::map<std::uint32_t, std::uint64_t> counts = {{5, 1}, {37, 1}, {112, 2}, {147, 1}, {205, 1}, {500, 1}};
  EXPECT_EQ(vm.callCounts(), counts);
  EXPECT_EQ(api.callCounts, counts);
  const std::map<std::uint32_t, std::map<std::uint32_t, std::uint64_t>> byCount = {
      {5, {{0, 1}}}, {37, {{1, 1}}}, {112, {{0, 2}}}, {147, {{4, 1}}}, {205, {{1, 1}}}, {500, {{3, 1}}}};
  EXPECT_EQ(vm.callCountsByArgc(), byCount);
}

// Script 0 resets the local timer. Each tick(1) then advances the script time and runs script 1,
// which compares the timer with 2.
TEST(ScriptVmCalls, TheLocalTimerRunsOnTheCallingVmsClock) {
  VmRig rig(R"(
    script { call reset_local_timer() }
    script { if (call is_local_timer_greater_than(2)) { word(late) ++ } }
    data { late: word 0 }
  )");
  rig.vm.runInit();
  for (int t = 0; t < 5; ++t) rig.vm.tick(1);
  // The api's currentVm starts out null here and is null again once the runs end.
  EXPECT_EQ(rig.word("late"), 3);  // at script times 3, 4 and 5
  EXPECT_EQ(rig.api.currentVm, nullptr);
}

// A script function that tries to start the calling VM again.
class ReenteringApi : public NullApi {
 public:
  // The results of the four runs started from inside the call.
  std::vector<int> nestedResults;
  // When set, the call first loads this file into the VM that is calling.
  const SctFile* reload = nullptr;
  std::int32_t callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) override {
    if (reload) currentVm->load(*reload, "x/y", "x");
    // Each of these runs targets the VM whose call is in progress.
    nestedResults = {currentVm->runInit(), currentVm->tick(5), currentVm->runScript2(), currentVm->runScript(0)};
    return NullApi::callGeneric(function, arguments, count);
  }
};

// While one of its calls is in progress, the VM refuses every run with kRunNoScript. Nothing is
// executed, the clock is not touched and no run is counted. The outer run then finishes normally.
TEST(ScriptVmCalls, NoRunStartsInsideACallOfTheSameVm) {
  const SctFile file = vmtest::loadText(R"(
    script { word(n) ++; call get_vemur_char(); word(n) ++ }
    script { word(n) = 100 }
    script { word(n) = 200 }
    data { n: word 0 }
  )");
  ReenteringApi api;
  GameVariables variables;
  ScriptVm vm(api, variables);
  vm.load(file, "gebiet/raum", "gebiet");
  // Starting at 0 makes any nested tick(5) visible as 5 afterwards.
  variables.globals[kGlobalScriptTime] = 0;
  EXPECT_EQ(vm.runInit(), kRunDone);
  EXPECT_EQ(api.nestedResults, std::vector<int>(4, kRunNoScript));
  EXPECT_EQ(vm.dataWord(0), 2);
  EXPECT_EQ(variables.globals[kGlobalScriptTime], 0);
  EXPECT_EQ(vm.counters().runs, 1u);

  // Loading another file under a running script is a fault of the host.
  api.reload = &file;
  // Loading during a call throws rather than being refused. The VM still runs afterwards, as the
  // next run shows.
  EXPECT_THROW(vm.runInit(), std::logic_error);
  api.reload = nullptr;
  EXPECT_EQ(vm.runScript(1), kRunDone);
  EXPECT_EQ(vm.dataWord(0), 100);
}

}  // namespace
}  // namespace halvex
