#include <optional>
#include <vector>

#include "engine/film/room_animation_scan.h"
#include "engine/script/script_call_walk.h"
#include "engine/script/sct_file.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/sct_mend.h"

namespace halvex {

namespace {

void readSct(const std::vector<std::uint8_t>& bytes) {
  std::optional<SctFile> file;
  if (!readerAccepts({"SCT: "}, [&] { file = loadSct(viewOf(bytes)); })) return;
  for (std::uint32_t n = 0; n < file->dataWordCount(); ++n) {
    readerAccepts({"SCT: "}, [&] { file->dataString(n); });
  }
  readerAccepts({"SCT: "}, [&] { walkScriptCalls(*file, [](const ScriptCallRef&) {}); });
  // The room animations the film player finds in a room script.
  std::vector<RoomAnimationDecl> animations;
  if (readerAccepts({"SCT: "}, [&] { animations = findRoomAnimations(*file); })) {
    for (const RoomAnimationDecl& animation : animations) {
      expectResult(animation.script >= 0 && std::size_t(animation.script) < file->scripts.size(),
                   "SCT: Raumanimation in keinem Skript");
    }
  }
}

}  // namespace

int fuzzSct(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> given(data, data + size);
  readSct(given);
  // Mutated files seldom keep their end offset and checksum: with both put
  // right the parser and the walk are reached.
  const std::vector<std::uint8_t> mended = mendSct(data, size);
  if (mended != given) readSct(mended);
  return 0;
}

}  // namespace halvex
