#pragma once
// Lists the script-function calls written in a parsed SCT file without
// running anything, with a short summary of each argument: a constant, a
// string of the data area, or anything else.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/script/sct_file.h"

namespace halvex {

enum class ScriptCallArgKind : std::uint8_t {
  Other = 0,
  Constant = 1,    // an expression of one constant term
  DataString = 2,  // an expression of one data-address operand without not flag
};

struct ScriptCallArg {
  ScriptCallArgKind kind = ScriptCallArgKind::Other;
  std::int32_t value = 0;  // the constant, or the data word index of the string
  std::string text;        // the string of a DataString argument
};

struct ScriptCallRef {
  std::uint32_t function = 0;
  std::vector<ScriptCallArg> arguments;  // one per argument expression, in order
};

// Calls the callback for every call of the top-level scripts, in script
// table order and code order, a call before the calls inside its
// arguments. The record lives only during the callback. Script calls are
// no function calls and report nothing. A string argument outside the data
// or without its NUL throws the errors of SctFile::dataString.
void walkScriptCalls(const SctFile& file, const std::function<void(const ScriptCallRef&)>& callback);

}  // namespace halvex
