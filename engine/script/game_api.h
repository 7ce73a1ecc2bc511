#pragma once
// The script-function interface: one virtual operation per script function,
// answered by NullApi and by the World's implementation.

#include <cstdint>

#include "engine/script/script_function_shapes.h"

namespace halvex {

class GameApi {
 public:
  virtual ~GameApi() = default;

  // The call of function `function` by number with `count` words at
  // `arguments` (null when count is 0). The dispatcher sends here every call
  // whose argument count does not fit the function, and every number outside
  // the table.
  virtual std::int32_t callGeneric(std::uint32_t function, const std::int32_t* arguments,
                                   std::uint32_t count) = 0;

  // The 313 script functions, by category, then by number.
#define KRV_SCRIPT_FUNCTION(n, name, argc, ...) virtual std::int32_t name KRV_SCRIPT_PARAMS_##argc = 0;
#include "engine/script/script_functions.def"
};

}  // namespace halvex
