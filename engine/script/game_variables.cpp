/*
 * Keeps the game variables in four stores: a globals array, room words and level words keyed by a
 * name and an index, and object words keyed by owner, kind and index. get and set dispatch on the
 * address type. Globals go straight to the array, and typed addresses go through typedAddress to
 * one of the three other stores. A word never written reads as 0 everywhere, so it cannot be told
 * apart from a stored 0.
 */
#include "engine/script/game_variables.h"

namespace halvex {
namespace {

std::int32_t find(const NamedWords& words, std::string_view name, std::int32_t index) {
  // Looks the key up through a View of the name, so a string is built only when store inserts a
  // new key.
  const auto found = words.find(NamedWordOrder::View{name, index});
  return found == words.end() ? 0 : found->second;
}

void store(NamedWords& words, std::string_view name, std::int32_t index, std::int32_t value) {
  const auto found = words.find(NamedWordOrder::View{name, index});
  if (found != words.end()) {
    found->second = value;
  } else {
    words.emplace(NamedWordKey{std::string(name), index}, value);
  }
}

}  // namespace

// Where a typed address (type 4) lives: a room or level word, else a word of
// owner 0 (kind 2) or of the owner in script_object.
GameVariables::TypedAddress GameVariables::typedAddress(std::uint32_t kind, std::uint32_t index,
                                                        std::string_view roomPath,
                                                        std::string_view levelName) const {
  // For room and level kinds, the result is a member pointer to the matching map plus the name to
  // key it by. Every other kind becomes an object word, and only kKindShared pins owner 0. The
  // remaining kinds take the owner held in script_object at the moment of the call, so changing
  // that global redirects later accesses.
  switch (kind) {
    case kKindSceneInfo:
      return {&GameVariables::roomWords, roomPath, {}};
    case kKindLevelInfo:
      return {&GameVariables::levelWords, levelName, {}};
    case kKindShared:
      return {nullptr, {}, {0, kind, index}};
    default:
      return {nullptr, {}, {globals[kGlobalScriptObject], kind, index}};
  }
}

bool GameVariables::get(std::uint32_t type, std::uint32_t kind, std::uint32_t index, std::string_view roomPath,
                        std::string_view levelName, std::int32_t& out) const {
  // out is cleared first, so it reads 0 on every failing path too.
  out = 0;
  if (type == kVariableGlobal) {
    // A global is refused unless isGlobalAddress accepts both kind and index, which guards the
    // array read.
    if (!isGlobalAddress(kind, index)) return false;
    out = globals[index];
    return true;
  }
  if (type != kVariableTyped) return false;
  const TypedAddress address = typedAddress(kind, index, roomPath, levelName);
  // this->*address.named picks roomWords or levelWords; the index is narrowed to int32 for the
  // named-word key.
  out = address.named ? find(this->*address.named, address.name, static_cast<std::int32_t>(index))
                      : getObjectWord(address.object.owner, address.object.kind, address.object.index);
  return true;
}

bool GameVariables::set(std::uint32_t type, std::uint32_t kind, std::uint32_t index, std::string_view roomPath,
                        std::string_view levelName, std::int32_t value) {
  if (type == kVariableGlobal) {
    if (!isGlobalAddress(kind, index)) return false;
    globals[index] = value;
    return true;
  }
  if (type != kVariableTyped) return false;
  const TypedAddress address = typedAddress(kind, index, roomPath, levelName);
  if (address.named) {
    store(this->*address.named, address.name, static_cast<std::int32_t>(index), value);
  } else {
    setObjectWord(address.object.owner, address.object.kind, address.object.index, value);
  }
  return true;
}

std::int32_t GameVariables::getObjectWord(std::int32_t owner, std::uint32_t kind, std::uint32_t index) const {
  // Uses find rather than operator[], so reading a missing word inserts nothing.
  const auto found = objectWords.find(ObjectWordKey{owner, kind, index});
  return found == objectWords.end() ? 0 : found->second;
}

void GameVariables::setObjectWord(std::int32_t owner, std::uint32_t kind, std::uint32_t index, std::int32_t value) {
  // operator[] creates the entry when it does not exist yet.
  objectWords[ObjectWordKey{owner, kind, index}] = value;
}

std::int32_t GameVariables::getRoomWord(std::string_view roomPath, std::int32_t index) const {
  // Reads the same map that typed kind kKindSceneInfo uses, keyed by the room path.
  return find(roomWords, roomPath, index);
}

void GameVariables::setRoomWord(std::string_view roomPath, std::int32_t index, std::int32_t value) {
  store(roomWords, roomPath, index, value);
}

}  // namespace halvex
