// The story state's part of the saved game. Integers are little-endian,
// strings a uint32 length and the bytes:
//   arrival door i32; visited count u32 and the names; map unlocked u8;
//   game ended u8; a count of old records u32 (written as 0; each a string
//   and two i32, skipped); sent character i32; the prepared request (name,
//   has position u8, position 3 × f32, door i32, arrival door i32, set
//   state u8, state value i32, reason); history count u32 and the names;
//   then the history handles i32 in the same order.
// Older saves end after the prepared request (no history) or after the
// names (every handle 0).

#include <cstring>

#include "engine/core/byte_view.h"
#include "engine/world/story_state.h"

namespace halvex::game {
namespace {

constexpr std::uint32_t kSmallestName = 4;        // its length word
constexpr std::uint32_t kSmallestOldRecord = 12;  // a length word and two words

// What a saved part holds.
struct StoryPart {
  std::int32_t arrivalDoor = -1;
  std::set<std::string> visitedRooms;
  std::uint8_t mapUnlocked = 0;
  std::uint8_t gameEnded = 0;
  std::int32_t sentCharacter = 0;
  RoomChangeRequest preparedRequest;
  std::vector<HistoryEntry> history;
};

class StoryPartWriter {
 public:
  explicit StoryPartWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  void u8(std::uint8_t value) { bytes_.push_back(value); }
  void flag(std::uint8_t value) { u8(value != 0 ? 1 : 0); }
  void u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
  void f32(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    u32(bits);
  }
  void count(std::size_t n) { u32(static_cast<std::uint32_t>(n)); }
  void string(const std::string& text) {
    count(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }

 private:
  std::vector<std::uint8_t>& bytes_;
};

class StoryPartReader {
 public:
  explicit StoryPartReader(ByteView bytes) : reader_(bytes) {}

  bool atEnd() const { return reader_.remaining() == 0; }
  std::uint8_t flag() { return reader_.readU8() != 0 ? 1 : 0; }
  std::int32_t i32() { return reader_.readI32(); }
  float f32() { return reader_.readFloat(); }
  // A count of elements of at least that many bytes each.
  std::uint32_t count(std::uint32_t smallestElement) {
    return reader_.readCount(smallestElement, [] { failSave("Handlung", "Anzahl unplausibel"); });
  }
  std::string string() {
    const std::uint32_t length = reader_.readU32();
    if (length > reader_.remaining()) failSave("Handlung", "Zeichenkette abgeschnitten");
    const ByteView text = reader_.readView(length);
    return std::string(reinterpret_cast<const char*>(text.data), text.size);
  }

 private:
  ByteReader reader_;
};

void writeRequest(StoryPartWriter& out, const RoomChangeRequest& request) {
  out.string(request.name);
  out.flag(request.hasPosition);
  out.f32(request.position.x);
  out.f32(request.position.y);
  out.f32(request.position.z);
  out.i32(request.door);
  out.i32(request.arrivalDoor);
  out.flag(request.setState);
  out.i32(request.stateValue);
  out.string(request.reason);
}

RoomChangeRequest readRequest(StoryPartReader& in) {
  RoomChangeRequest request;
  request.name = in.string();
  request.hasPosition = in.flag();
  request.position.x = in.f32();
  request.position.y = in.f32();
  request.position.z = in.f32();
  request.door = in.i32();
  request.arrivalDoor = in.i32();
  request.setState = in.flag();
  request.stateValue = in.i32();
  request.reason = in.string();
  return request;
}

StoryPart readPart(ByteView bytes) {
  StoryPartReader in(bytes);
  StoryPart part;
  part.arrivalDoor = in.i32();
  for (std::uint32_t n = in.count(kSmallestName); n > 0; --n) part.visitedRooms.insert(in.string());
  part.mapUnlocked = in.flag();
  part.gameEnded = in.flag();
  for (std::uint32_t n = in.count(kSmallestOldRecord); n > 0; --n) {
    in.string();
    in.i32();
    in.i32();
  }
  part.sentCharacter = in.i32();
  part.preparedRequest = readRequest(in);
  if (in.atEnd()) return part;
  part.history.resize(in.count(kSmallestName));
  for (HistoryEntry& entry : part.history) entry.name = in.string();
  if (in.atEnd()) return part;
  for (HistoryEntry& entry : part.history) entry.handle = in.i32();
  if (!in.atEnd()) failSave("Handlung", "Daten hinter dem Zustand");
  return part;
}

}  // namespace

void StoryState::save(std::vector<std::uint8_t>& bytes) const {
  StoryPartWriter out(bytes);
  out.i32(arrivalDoor);
  out.count(visitedRooms.size());
  for (const std::string& room : visitedRooms) out.string(room);
  out.flag(mapUnlocked);
  out.flag(gameEnded);
  out.count(0);  // old records
  out.i32(sentCharacter);
  writeRequest(out, preparedRequest);
  out.count(history.size());
  for (const HistoryEntry& entry : history) out.string(entry.name);
  for (const HistoryEntry& entry : history) out.i32(entry.handle);
}

void StoryState::load(ByteView bytes, bool apply) {
  StoryPart part = readPart(bytes);
  if (!apply) return;
  reset();
  arrivalDoor = part.arrivalDoor;
  visitedRooms = std::move(part.visitedRooms);
  mapUnlocked = part.mapUnlocked;
  gameEnded = part.gameEnded;
  sentCharacter = part.sentCharacter;
  preparedRequest = std::move(part.preparedRequest);
  history = std::move(part.history);
}

}  // namespace halvex::game
