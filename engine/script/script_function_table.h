#pragma once
// The built-in table of the game's 313 script functions, by number.

#include <cstdint>
#include <string_view>

namespace halvex {

inline constexpr std::uint32_t kScriptFunctionCount = 313;

// An argument count of this value or more means "any number of arguments".
inline constexpr std::uint8_t kAnyArgumentCount = 128;

// knowledge: how much is known of a function.
inline constexpr std::uint32_t kFunctionNamed = 0;
inline constexpr std::uint32_t kFunctionUnnamedFixed = 1;
inline constexpr std::uint32_t kFunctionUnnamedAny = 2;

struct ScriptFunctionInfo {
  std::uint32_t number = 0;
  const char* name = "";
  std::uint8_t argumentCount = 0;       // 255: any number
  std::uint8_t declaredParameters = 0;  // 255 for unnamed functions
  std::uint8_t returnsValue = 0;
  std::uint8_t pad = 0;
  std::uint32_t knowledge = 0;
  std::uint32_t category = 0;  // 0 characters ... 7 system and others
  const char* signature = "";  // empty for unnamed functions and where unknown
};

// Row `number` of the table, null for a number above 312.
const ScriptFunctionInfo* scriptFunctionInfo(std::uint32_t number);

// The number of the function with exactly this name, -1 when none has it.
int scriptFunctionNumber(std::string_view name);

// The function numbers by name, for engine code that calls or answers a
// particular function: ScriptFn::create_char is 147.
struct ScriptFn {
  enum : std::uint32_t {
#define KRV_SCRIPT_FUNCTION(n, name, ...) name = n,
#include "engine/script/script_functions.def"
  };
};

}  // namespace halvex
