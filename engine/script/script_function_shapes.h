#pragma once
// Parameter lists of the script-function operations by argument count, for
// the rows of script_functions.def: KRV_SCRIPT_PARAMS_##arguments. A fixed
// count takes that many words in order; 255 takes the caller's array and
// count.

#include <cstdint>

#define KRV_SCRIPT_PARAMS_0 ()
#define KRV_SCRIPT_PARAMS_1 (std::int32_t a0)
#define KRV_SCRIPT_PARAMS_2 (std::int32_t a0, std::int32_t a1)
#define KRV_SCRIPT_PARAMS_3 (std::int32_t a0, std::int32_t a1, std::int32_t a2)
#define KRV_SCRIPT_PARAMS_4 (std::int32_t a0, std::int32_t a1, std::int32_t a2, std::int32_t a3)
#define KRV_SCRIPT_PARAMS_255 (const std::int32_t* arguments, std::uint32_t count)
