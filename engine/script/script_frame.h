#pragma once
// The frames of a running script: one per statement list being executed.

#include <cstdint>
#include <vector>

#include "engine/script/sct_file.h"

namespace halvex {

enum class ScriptFrameKind : std::uint8_t {
  Script = 0,  // a script's top block
  Block = 1,   // a nested block
  IfBody = 2,  // the block of an if or an else
  While = 3,   // a while body; its end tests the condition again
  Switch = 4,  // a switch block, entered at a case
};

// lastIf of a frame that has seen no if yet, or whose if an else consumed.
inline constexpr std::uint8_t kNoIf = 0xFF;

struct ScriptFrame {
  const SctStatement* statements = nullptr;  // the list being executed
  std::uint32_t count = 0;                   // its length
  std::uint32_t next = 0;                    // index of the next statement
  ScriptFrameKind kind = ScriptFrameKind::Script;
  std::uint8_t lastIf = kNoIf;                   // 1 true, 0 false, kNoIf none
  const SctStatement* whileStatement = nullptr;  // While frames
  std::uint32_t round = 0;                       // While frames: 1 on entry, +1 per repetition
  std::int32_t script = -1;                      // Script frames: the script index
};

// The frames of one run and the number of script frames among them. The
// vector keeps its storage between runs, so a run allocates only when it
// nests deeper than every run before it.
struct ScriptFrameStack {
  std::vector<ScriptFrame> frames;
  std::uint32_t depth = 0;

  bool empty() const { return frames.empty(); }
  void clear() {
    frames.clear();
    depth = 0;
  }
};

}  // namespace halvex
