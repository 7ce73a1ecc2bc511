/*
 * dispatchScriptCall expands the function table into one switch. A case calls the named GameApi
 * method when the count equals the function's fixed argument count, and always when that count is
 * 255. An unknown number, or a count that does not match, falls through to callGeneric.
 */
#include "engine/script/script_dispatch.h"

#include "engine/script/game_api.h"

namespace halvex {

// One case per function: a fixed count must match, any count always fits.
#define KRV_DISPATCH_0(name) \
  if (count == 0) return api.name();
#define KRV_DISPATCH_1(name) \
  if (count == 1) return api.name(arguments[0]);
#define KRV_DISPATCH_2(name) \
  if (count == 2) return api.name(arguments[0], arguments[1]);
#define KRV_DISPATCH_3(name) \
  if (count == 3) return api.name(arguments[0], arguments[1], arguments[2]);
#define KRV_DISPATCH_4(name) \
  if (count == 4) return api.name(arguments[0], arguments[1], arguments[2], arguments[3]);
// Argc 255 hands the pointer and count over unchanged.
#define KRV_DISPATCH_255(name) return api.name(arguments, count);

std::int32_t dispatchScriptCall(GameApi& api, std::uint32_t number, const std::int32_t* arguments,
                                std::uint32_t count) {
  switch (number) {
#define KRV_SCRIPT_FUNCTION(n, name, argc, ...) \
  case n:                                       \
    KRV_DISPATCH_##argc(name) break;
#include "engine/script/script_functions.def"
    default:
      break;
  }
  // A one-argument function called with two words ends here, with its number and both words.
  return api.callGeneric(number, arguments, count);
}

}  // namespace halvex
