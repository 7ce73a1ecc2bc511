#pragma once
// The variables the scripts reach besides their own data memory: the engine
// globals, words of typed objects, of rooms and of levels.

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/script/engine_globals.h"

namespace halvex {

// Variable types of a game-variable address (type, kind, index).
inline constexpr std::uint32_t kVariableGlobal = 2;  // kind 0, index = global number
inline constexpr std::uint32_t kVariableTyped = 4;   // kind = typed pointer kind, index = byte offset

// Typed pointer kinds with a storage of their own; every other kind belongs
// to the owner in script_object.
inline constexpr std::uint32_t kKindShared = 2;      // words of owner 0
inline constexpr std::uint32_t kKindLevelInfo = 8;   // level_info_p: words of the current level
inline constexpr std::uint32_t kKindSceneInfo = 9;   // scene_info_p: words of the current room

// Per-room words by their key (the byte offset in the game's room record).
inline constexpr std::int32_t kRoomVariantKey = 4;
inline constexpr std::int32_t kRoomStateKey = 8;       // room_state
inline constexpr std::int32_t kFirstExitFlagKey = 12;  // + 4n for exit n = 0 to 7
inline constexpr std::int32_t kRoomClearedKey = 44;    // is_room_cleared

struct ObjectWordKey {
  std::int32_t owner = 0;
  std::uint32_t kind = 0;
  std::uint32_t index = 0;
  auto operator<=>(const ObjectWordKey&) const = default;
};

// (room path or level name, index) as stored, ordered by name, then index.
struct NamedWordKey {
  std::string name;
  std::int32_t index = 0;
};

// Orders NamedWordKeys and finds them by (name view, index) without a copy.
struct NamedWordOrder {
  using is_transparent = void;
  using View = std::pair<std::string_view, std::int32_t>;
  static View view(const NamedWordKey& key) { return {key.name, key.index}; }
  static View view(const View& key) { return key; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return view(a) < view(b);
  }
};

using NamedWords = std::map<NamedWordKey, std::int32_t, NamedWordOrder>;

// Map entries are made on first write and never removed; an absent entry
// reads as 0.
struct GameVariables {
  std::array<std::int32_t, kEngineGlobalCount> globals{};
  std::map<ObjectWordKey, std::int32_t> objectWords;
  NamedWords roomWords;
  NamedWords levelWords;

  // The word at a script's variable address; false (and out 0) for a type
  // other than 2 and 4, and for type 2 with a kind other than 0 or an index
  // above 101. Room and level words are those of roomPath and levelName.
  bool get(std::uint32_t type, std::uint32_t kind, std::uint32_t index, std::string_view roomPath,
           std::string_view levelName, std::int32_t& out) const;
  // Writes the same word; false where get is.
  bool set(std::uint32_t type, std::uint32_t kind, std::uint32_t index, std::string_view roomPath,
           std::string_view levelName, std::int32_t value);

  // Typed words of an explicit owner (a character's handle).
  std::int32_t getObjectWord(std::int32_t owner, std::uint32_t kind, std::uint32_t index) const;
  void setObjectWord(std::int32_t owner, std::uint32_t kind, std::uint32_t index, std::int32_t value);

  std::int32_t getRoomWord(std::string_view roomPath, std::int32_t index) const;
  void setRoomWord(std::string_view roomPath, std::int32_t index, std::int32_t value);

 private:
  struct TypedAddress {
    NamedWords GameVariables::*named = nullptr;
    std::string_view name;
    ObjectWordKey object;
  };
  static bool isGlobalAddress(std::uint32_t kind, std::uint32_t index) {
    return kind == 0 && index < kEngineGlobalCount;
  }
  TypedAddress typedAddress(std::uint32_t kind, std::uint32_t index, std::string_view roomPath,
                            std::string_view levelName) const;
};

}  // namespace halvex
