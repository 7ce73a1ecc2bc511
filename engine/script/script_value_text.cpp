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

std::string ScriptVm::formatValue(std::int32_t v) const {
  const std::int64_t offset = dataOffset(v);
  if (offset < 0) {
    const std::int64_t function = std::int64_t{v} - kScriptFunctionBase;
    if (function >= 0 && function < kScriptFunctionCount) return "fn:" + std::to_string(function);
    return std::to_string(v);
  }
  const std::string_view string = stringAt(v).substr(0, kLongestQuotedString + 1);
  if (isShownAsString(string)) return '"' + krv::latin1ToUtf8(string) + '"';
  std::string text = "&" + std::to_string(offset / 4);
  if (offset % 4 != 0) text += "+" + std::to_string(offset % 4);
  return text;
}

}  // namespace halvex
