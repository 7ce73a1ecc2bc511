#pragma once

#include <cstdint>

namespace halvex {

class GameApi;

// Calls script function `number` of api with `count` words at `arguments`:
// its own operation when the table has the number and the count fits the
// function, else api.callGeneric with everything unchanged.
std::int32_t dispatchScriptCall(GameApi& api, std::uint32_t number, const std::int32_t* arguments,
                                std::uint32_t count);

}  // namespace halvex
