#pragma once
// The script interpreter. It walks the parse tree of a loaded SCT file,
// keeps a copy of the file's data area as the scripts' memory, reaches the
// game variables through a GameVariables set and sends every script-function
// call through the dispatcher to a NullApi (or the World's implementation,
// which derives from it).
//
// A run never throws and never logs: every fault inside it (a data index
// outside the data, a bad script number, a division by zero, a stray break
// or else, a refused game variable, scripts nested too deep) is counted and
// skipped. Only the step limit ends a run early. Every run finishes before
// it returns, so no frame survives between runs.
//
// Arithmetic wraps in 32 bits; data addresses and offsets are computed in 64
// bits. The interpreter allocates nothing per statement or expression: the
// frames live in stacks that keep their storage from run to run, and call
// arguments in an array on the machine stack.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/script_flat_terms.h"
#include "engine/script/script_frame.h"
#include "engine/script/sct_file.h"

namespace halvex {

class NullApi;
struct GameVariables;

// Script values with a meaning of their own.
inline constexpr std::uint32_t kScriptDataBase = 0x0DA00000u;      // + byte offset into the data words
inline constexpr std::uint32_t kScriptFunctionBase = 0x0F000000u;  // + script-function number

// Results of a run.
inline constexpr int kRunDone = 0;
inline constexpr int kRunAborted = 2;  // the step limit was reached
inline constexpr int kRunNoScript = 3;

inline constexpr std::uint32_t kRunStepLimit = 1'000'000;  // statements executed plus frames ended
inline constexpr std::uint32_t kWhileRoundLimit = 1000;    // passes of a while body per entry
inline constexpr std::uint32_t kScriptNestingLimit = 32;   // script frames on one stack

struct ScriptVmCounters {
  std::uint64_t runs = 0;
  std::uint64_t statementsExecuted = 0;
  std::uint64_t callsMade = 0;
  std::uint64_t whileLimitHits = 0;     // while loops ended by the round limit
  std::uint64_t stepLimitAborts = 0;    // runs ended by the step limit
  std::uint64_t depthOverflows = 0;     // script frames refused at the nesting limit
  std::uint64_t badScriptIndexes = 0;   // script calls and runs of a number outside the file
  std::uint64_t dataOutside = 0;        // data reads and writes outside the data words
  std::uint64_t divisionsByZero = 0;
  std::uint64_t strayBreaks = 0;        // breaks with no loop or switch in their script
  std::uint64_t strayElses = 0;         // elses with no if before them in their frame
  std::uint64_t variableMisses = 0;     // game-variable reads and writes that were refused
};

class ScriptVm {
 public:
  // One script-function call, handed to the observer after it returned.
  // arguments points at count values that live only during the observer.
  struct CallTrace {
    std::uint32_t function = 0;
    const std::int32_t* arguments = nullptr;
    std::uint32_t count = 0;
    std::int32_t result = 0;
    std::int32_t script = -1;  // currentScript of the call
  };
  using Observer = std::function<void(const CallTrace&)>;

  // Neither the api nor the variables are owned; both must outlive the VM.
  ScriptVm(NullApi& api, GameVariables& variables);
  ScriptVm(const ScriptVm&) = delete;
  ScriptVm& operator=(const ScriptVm&) = delete;

  // Takes the file (not owned; it must outlive the VM or the next load),
  // copies its data area, turns every data-referenced word into a data
  // address and appends the level name and the room name (the part of
  // roomPath after its first '/', or all of it) as strings, whose addresses
  // go to the globals CURRENT_LEVEL and CURRENT_SCENE. Clears the VM's own
  // frames; the counters and call statistics stay. Throws std::logic_error
  // when called from inside a run of this VM.
  void load(const SctFile& file, std::string roomPath, std::string levelName);

  // The runs; each answers kRunDone, kRunAborted or kRunNoScript. A run
  // asked for while a run of this VM executes (from inside a script
  // function) is refused with kRunNoScript and changes nothing.
  //
  // Script 0 on the own frames, after script_time is set to 0.
  int runInit();
  // Adds dt to script_time, then script 1 on the own frames.
  int tick(std::int32_t dt);
  // Script 2 on a fresh stack; script_time is 0 afterwards.
  int runScript2();
  // Script n on a fresh stack; a number outside the file is counted and
  // the run ends at once with kRunDone.
  int runScript(std::uint32_t n);

  // Data memory for script functions and hosts. The word accessors count an
  // access outside the data in dataOutside, then read 0 or write nothing.
  bool isDataAddress(std::int32_t v) const;
  // The bytes from data address v up to the first NUL or the end of the
  // data; empty when v is no data address.
  std::string_view stringAt(std::int32_t v) const;
  // The little-endian word at byte offset address - kScriptDataBase + 4 i.
  std::int32_t wordAt(std::int32_t address, std::int32_t i);
  // Whether all four bytes of wordAt's word lie inside the data.
  bool holdsWordAt(std::int32_t address, std::int32_t i) const { return wordOffset(address, i) >= 0; }
  void setWordAt(std::int32_t address, std::int32_t i, std::int32_t value);
  std::int32_t dataWord(std::uint32_t i);
  void setDataWord(std::uint32_t i, std::int32_t value);
  std::uint32_t dataWordCount() const { return static_cast<std::uint32_t>(data_.size()); }

  // A value as a trace shows it: "fn:<n>" for a function reference, the
  // quoted string at a data address that holds 1 to 64 printable bytes
  // (game text, converted from Latin-1 to UTF-8), "&<word>[+<byte>]" for
  // any other data address, else the signed number.
  std::string formatValue(std::int32_t v) const;

  // Receives every call after it returned; empty for none.
  void setObserver(Observer observer) { observer_ = std::move(observer); }

  NullApi& api() const { return api_; }
  GameVariables& variables() const { return variables_; }
  const SctFile* file() const { return file_; }
  const std::string& roomPath() const { return roomPath_; }
  const std::string& levelName() const { return levelName_; }
  const ScriptVmCounters& counters() const { return counters_; }
  const std::map<std::uint32_t, std::uint64_t>& callCounts() const { return callCounts_; }
  const std::map<std::uint32_t, std::map<std::uint32_t, std::uint64_t>>& callCountsByArgc() const {
    return callCountsByArgc_;
  }
  // The script of the innermost script frame when the latest call or
  // assignment statement began; -1 before the first.
  std::int32_t currentScript() const { return currentScript_; }
  // The frames of the initial run and of ticks; empty between runs.
  const ScriptFrameStack& frames() const { return frames_; }

 private:
  int startRun(ScriptFrameStack& stack, std::uint32_t n);
  void pushScript(ScriptFrameStack& stack, std::uint32_t n);
  int run(ScriptFrameStack& stack);
  void endFrame(ScriptFrameStack& stack);
  void returnFromScript(ScriptFrameStack& stack);
  void breakOut(ScriptFrameStack& stack);
  void enterSwitch(ScriptFrameStack& stack, const SctStatement& statement);
  void updateScriptOf(const ScriptFrameStack& stack);

  std::int32_t evaluate(const SctExpression& expression);
  std::int32_t evaluateTerms(const SctExpression& expression);
  std::int32_t operandValue(const SctOperand& operand);
  std::int32_t read(const SctOperand& operand);
  std::int32_t call(const SctOperand& operand);
  void assign(const SctStatement& statement);
  // An assignment to data word `word`, known to lie inside the data.
  void assignWord(std::uint32_t word, const SctStatement& statement);
  // The index of the data word an operand of kind 5 or 6 names (its index
  // expression evaluated), -1 with dataOutside counted when it lies outside
  // the data.
  std::int64_t dataTarget(const SctOperand& operand);
  // The pending operator of an expression applied to accumulator and value.
  std::int32_t combine(std::int32_t op, std::int32_t left, std::int32_t right);
  // The byte offset of a data address, -1 when v is none.
  std::int64_t dataOffset(std::int32_t v) const;
  // The byte offset of wordAt's word, -1 when its four bytes are not all
  // inside the data.
  std::int64_t wordOffset(std::int32_t address, std::int32_t i) const;

  NullApi& api_;
  GameVariables& variables_;
  const SctFile* file_ = nullptr;
  std::string roomPath_;
  std::string levelName_;
  std::vector<std::uint32_t> data_;
  std::vector<FlatTerm> flatTerms_;       // the file's terms as evaluate walks them
  std::vector<std::int32_t> plainTargets_;  // per statement: plainTargets
  ScriptFrameStack frames_;
  ScriptFrameStack spareFrames_;  // the fresh stack of runScript and runScript2
  std::int32_t currentScript_ = -1;
  std::int32_t activeScript_ = -1;  // script of the innermost script frame of the running stack
  bool running_ = false;
  ScriptVmCounters counters_;
  std::map<std::uint32_t, std::uint64_t> callCounts_;
  std::map<std::uint32_t, std::map<std::uint32_t, std::uint64_t>> callCountsByArgc_;
  Observer observer_;
};

}  // namespace halvex
