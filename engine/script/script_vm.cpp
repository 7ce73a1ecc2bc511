/*
 * Sets up ScriptVm and starts its runs, and gives hosts checked access to its data memory. load
 * copies the file's data words and turns the listed pointer words into data addresses. It then
 * appends the level and scene names, and only after that builds the flat terms and plain targets,
 * sized to the final data. Each run entry refuses to start while running_ is set, then pushes the
 * chosen script onto a frame stack and hands that stack to run. The accessors turn data addresses
 * into byte offsets, check them in 64 bits and count every access that falls outside the data.
 */
#include "engine/script/script_vm.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "engine/script/engine_globals.h"
#include "engine/script/game_variables.h"
#include "engine/script/script_flat_terms.h"

namespace halvex {
namespace {

static_assert(std::endian::native == std::endian::little, "the data words are read as little-endian bytes");

// Frames deep enough for ordinary scripts, reserved once per stack.
constexpr std::size_t kReservedFrames = 64;

// Sets the flag for the lifetime of a run.
class RunningFlag {
 public:
  // The run entries check running_ to refuse nested runs; clearing it when startRun returns lets
  // later runs start again.
  explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RunningFlag() { flag_ = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

 private:
  bool& flag_;
};

std::uint32_t addressOfWord(std::size_t word) {
  // Word 3 maps to kScriptDataBase + 12; the product is formed in 64 bits and then narrowed to 32.
  return static_cast<std::uint32_t>(kScriptDataBase + 4 * static_cast<std::uint64_t>(word));
}

}  // namespace

ScriptVm::ScriptVm(NullApi& api, GameVariables& variables) : api_(api), variables_(variables) {
  frames_.frames.reserve(kReservedFrames);
  spareFrames_.frames.reserve(kReservedFrames);
}

void ScriptVm::load(const SctFile& file, std::string roomPath, std::string levelName) {
  if (running_) throw std::logic_error("ScriptVm::load während eines Laufs");
  file_ = &file;
  roomPath_ = std::move(roomPath);
  levelName_ = std::move(levelName);
  frames_.clear();

  data_.assign(file.dataWordCount(), 0);
  if (!data_.empty()) std::memcpy(data_.data(), file.data.data(), data_.size() * 4);
  // The list is sorted; a word listed twice is relocated once, for a word
  // is a pointer or it is not.
  const std::vector<std::uint32_t>& pointers = file.dataRefs;
  for (std::size_t i = 0; i < pointers.size(); ++i) {
    const std::uint32_t word = pointers[i];
    // Word indexes past the copied data are skipped as well as repeats.
    if ((i > 0 && word == pointers[i - 1]) || word >= data_.size()) continue;
    // The stored value is taken as a word index, so a word holding 5 becomes kScriptDataBase + 20.
    data_[word] = addressOfWord(data_[word]);
  }

  const auto append = [this](std::string_view name) {
    const std::size_t n = data_.size();
    // A 7-byte name takes 7/4+1 = 2 words and an 8-byte name takes 3, so the zero-filled resize
    // always leaves a NUL after the name.
    data_.resize(n + name.size() / 4 + 1, 0);
    std::memcpy(data_.data() + n, name.data(), name.size());
    return static_cast<std::int32_t>(addressOfWord(n));
  };
  variables_.globals[kGlobalCurrentLevel] = append(levelName_);
  const std::size_t slash = roomPath_.find('/');
  const std::string_view path = roomPath_;
  // The path "a/b/c" gives the scene name "b/c".
  variables_.globals[kGlobalCurrentScene] = append(slash == std::string::npos ? path : path.substr(slash + 1));
  // Last: the flat terms read the data words they name without a check.
  flatTerms_ = flattenTerms(file, data_.size());
  plainTargets_ = plainTargets(file, data_.size());
}

int ScriptVm::runInit() {
  // Checked before frames_ is cleared, so a request made from inside a run changes nothing.
  if (running_) return kRunNoScript;
  frames_.clear();
  variables_.globals[kGlobalScriptTime] = 0;
  if (!file_ || file_->scripts.empty()) return kRunNoScript;
  return startRun(frames_, 0);
}

int ScriptVm::tick(std::int32_t dt) {
  if (running_) return kRunNoScript;
  std::int32_t& time = variables_.globals[kGlobalScriptTime];
  time = static_cast<std::int32_t>(static_cast<std::uint32_t>(time) + static_cast<std::uint32_t>(dt));
  // frames_ is not cleared here; startRun clears it.
  if (!file_ || file_->scripts.size() < 2) return kRunNoScript;
  return startRun(frames_, 1);
}

int ScriptVm::runScript2() {
  if (running_) return kRunNoScript;
  frames_.clear();
  // frames_ is emptied even though the run uses spareFrames_, and script_time is reset only after
  // the run.
  const int result = file_ && file_->scripts.size() >= 3 ? startRun(spareFrames_, 2) : kRunNoScript;
  variables_.globals[kGlobalScriptTime] = 0;
  return result;
}

int ScriptVm::runScript(std::uint32_t n) {
  if (running_ || !file_) return kRunNoScript;
  return startRun(spareFrames_, n);
}

int ScriptVm::startRun(ScriptFrameStack& stack, std::uint32_t n) {
  const RunningFlag running(running_);
  stack.clear();
  ++counters_.runs;
  pushScript(stack, n);
  return run(stack);
}

void ScriptVm::pushScript(ScriptFrameStack& stack, std::uint32_t n) {
  // No frame is pushed, so a run started this way ends at once with kRunDone.
  if (n >= file_->scripts.size()) {
    ++counters_.badScriptIndexes;
    return;
  }
  // depth counts only script frames, not blocks or loops.
  if (stack.depth >= kScriptNestingLimit) {
    ++counters_.depthOverflows;
    return;
  }
  const SctRange list = file_->scripts[n].statements;
  ScriptFrame frame;
  frame.statements = file_->statements.data() + list.first;
  frame.count = list.count;
  frame.kind = ScriptFrameKind::Script;
  frame.script = static_cast<std::int32_t>(n);
  stack.frames.push_back(frame);
  ++stack.depth;
  activeScript_ = frame.script;
}

std::int64_t ScriptVm::dataOffset(std::int32_t v) const {
  const std::int64_t offset = std::int64_t{v} - kScriptDataBase;
  // With 10 data words, kScriptDataBase + 39 is offset 39, while kScriptDataBase + 40 gives -1.
  return offset >= 0 && offset < static_cast<std::int64_t>(data_.size()) * 4 ? offset : -1;
}

bool ScriptVm::isDataAddress(std::int32_t v) const { return dataOffset(v) >= 0; }

std::string_view ScriptVm::stringAt(std::int32_t v) const {
  const std::int64_t offset = dataOffset(v);
  if (offset < 0) return {};
  const char* bytes = reinterpret_cast<const char*>(data_.data());
  const std::size_t size = data_.size() * 4;
  const std::size_t from = static_cast<std::size_t>(offset);
  // The search is bounded by the end of the data, so a string without a NUL runs to the last byte.
  const void* nul = std::memchr(bytes + from, 0, size - from);
  const std::size_t end = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : size;
  return {bytes + from, end - from};
}

std::int64_t ScriptVm::wordOffset(std::int32_t address, std::int32_t i) const {
  const std::int64_t offset = std::int64_t{address} - kScriptDataBase + 4 * std::int64_t{i};
  // With 10 words, address kScriptDataBase + 36 fits at i = 0 (36 + 4 = 40), but + 37 does not; 4
  // i is formed in 64 bits, so a large i cannot wrap.
  return offset >= 0 && offset + 4 <= static_cast<std::int64_t>(data_.size()) * 4 ? offset : -1;
}

std::int32_t ScriptVm::wordAt(std::int32_t address, std::int32_t i) {
  const std::int64_t offset = wordOffset(address, i);
  if (offset < 0) {
    ++counters_.dataOutside;
    return 0;
  }
  std::int32_t word;
  // memcpy because the offset need not be a multiple of 4.
  std::memcpy(&word, reinterpret_cast<const std::uint8_t*>(data_.data()) + offset, 4);
  return word;
}

void ScriptVm::setWordAt(std::int32_t address, std::int32_t i, std::int32_t value) {
  const std::int64_t offset = wordOffset(address, i);
  if (offset < 0) {
    ++counters_.dataOutside;
    return;
  }
  std::memcpy(reinterpret_cast<std::uint8_t*>(data_.data()) + offset, &value, 4);
}

std::int32_t ScriptVm::dataWord(std::uint32_t i) {
  // Unlike wordAt, this takes a word index, not an address.
  if (i >= data_.size()) {
    ++counters_.dataOutside;
    return 0;
  }
  return static_cast<std::int32_t>(data_[i]);
}

void ScriptVm::setDataWord(std::uint32_t i, std::int32_t value) {
  if (i >= data_.size()) {
    ++counters_.dataOutside;
    return;
  }
  data_[i] = static_cast<std::uint32_t>(value);
}

}  // namespace halvex
