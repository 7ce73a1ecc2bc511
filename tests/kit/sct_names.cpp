/*
 * Fills SctNames from the engine's function table and global list; a negative answer from either
 * engine lookup means an unknown name and becomes nullopt.
 */
#include "tests/kit/sct_names.h"

#include <string>

#include "engine/script/engine_globals.h"
#include "engine/script/script_function_table.h"

namespace kit {

SctNames scriptNames() {
  SctNames names;
  names.function = [](std::string_view name) -> std::optional<std::uint32_t> {
    const int number = halvex::scriptFunctionNumber(name);
    if (number < 0) return std::nullopt;
    return static_cast<std::uint32_t>(number);
  };
  names.variable = [](std::string_view name) -> std::optional<SctVariable> {
    const int index = halvex::engineGlobalIndex(name);
    if (index < 0) return std::nullopt;
    // Every named variable is type 2 and kind 0, with the engine global's index.
    return SctVariable{2, 0, static_cast<std::uint32_t>(index)};
  };
  return names;
}

}  // namespace kit
