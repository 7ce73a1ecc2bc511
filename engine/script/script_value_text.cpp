// ScriptVm::formatValue: a script value as a trace shows it.

#include <string>

#include "engine/core/text_encoding.h"
#include "engine/script/script_function_table.h"
#include "engine/script/script_vm.h"

namespace halvex {
namespace {

constexpr std::size_t kLongestQuotedString = 64;

// 1 to 64 bytes, none a control character.
bool isShownAsString(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > kLongestQuotedString) return false;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace

// Built by appending: g++ 12 at -O3 warns falsely about "literal" + string.
std::string ScriptVm::formatValue(std::int32_t v) const {
  std::string text;
  const std::int64_t offset = dataOffset(v);
  if (offset < 0) {
    const std::int64_t function = std::int64_t{v} - kScriptFunctionBase;
    if (function >= 0 && function < kScriptFunctionCount) {
      text = "fn:";
      text += std::to_string(function);
    } else {
      text = std::to_string(v);
    }
    return text;
  }
  const std::string_view string = stringAt(v).substr(0, kLongestQuotedString + 1);
  if (isShownAsString(string)) {
    text = '"';
    text += krv::latin1ToUtf8(string);
    text += '"';
    return text;
  }
  text = '&';
  text += std::to_string(offset / 4);
  if (offset % 4 != 0) {
    text += '+';
    text += std::to_string(offset % 4);
  }
  return text;
}

}  // namespace halvex
