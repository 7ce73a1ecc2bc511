#pragma once
// The assembler's name lookups filled from the engine's own tables, so kit
// scripts write "call create_char(...)" and "var(script_time)".

#include "tests/kit/sct_assembler.h"

namespace kit {

// Functions by their table name ("randomize_int", "fn_5"); variables by
// the name of an engine global ("script_time" is type 2, kind 0, index 91).
SctNames scriptNames();

}  // namespace kit
