/*
 * Serialises a StoryPart field by field through a ByteWriter, following the layout in the header.
 * Strings go through one helper that writes their length first. A given count is written in place
 * of the list's own length. The end setting cuts the part short after the request or after the
 * history names, and the extra bytes follow whichever end was chosen.
 */
#include "tests/kit/story_part_writer.h"

namespace kit {
namespace {

// The length is the byte count of the string, followed by its raw chars with no terminator.
void string(ByteWriter& out, const std::string& text) {
  out.u32(static_cast<std::uint32_t>(text.size()));
  for (const char c : text) out.u8(static_cast<std::uint8_t>(c));
}

// A given count is written as it is, even when it differs from the list's length; the caller still
// writes the whole list.
std::uint32_t countOfStoryPartWriter(const std::optional<std::uint32_t>& given, std::size_t length) {
  return given.value_or(static_cast<std::uint32_t>(length));
}

}  // namespace

Bytes storyPartBytes(const StoryPart& part) {
  ByteWriter out;
  out.i32(part.arrivalDoor);
  out.u32(countOfStoryPartWriter(part.visitedCount, part.visited.size()));
  for (const std::string& room : part.visited) string(out, room);
  out.u8(part.mapUnlocked);
  out.u8(part.gameEnded);
  out.u32(countOfStoryPartWriter(part.oldRecordCount, part.oldRecords.size()));
  for (const StoryPartOldRecord& record : part.oldRecords) {
    string(out, record.text);
    out.i32(record.first);
    out.i32(record.second);
  }
  out.i32(part.sentCharacter);
  const StoryPartRequest& request = part.prepared;
  string(out, request.name);
  out.u8(request.hasPosition);
  out.f32(request.position.x);
  out.f32(request.position.y);
  out.f32(request.position.z);
  out.i32(request.door);
  out.i32(request.arrivalDoor);
  out.u8(request.setState);
  out.i32(request.stateValue);
  string(out, request.reason);
  // AfterRequest leaves out the whole history, and AfterNames writes the count and names but no
  // handles.
  if (part.end != StoryPartEnd::AfterRequest) {
    out.u32(countOfStoryPartWriter(part.historyCount, part.history.size()));
    for (const StoryPartHistory& entry : part.history) string(out, entry.name);
    if (part.end != StoryPartEnd::AfterNames) {
      for (const StoryPartHistory& entry : part.history) out.i32(entry.handle);
    }
  }
  out.bytes(part.extra);
  return out.take();
}

}  // namespace kit
