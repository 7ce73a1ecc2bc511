#pragma once
// Reads values from a Wine registry file (a prefix's system.reg or
// user.reg), where Wine keeps what Windows keeps in its registry: the line
// "WINE REGISTRY Version 2", then blocks that each begin with a "[key]"
// line and hold one value a line, "name"=value or @=value for the default
// value. Names and string values are quoted with C-like escapes.

#include <optional>
#include <string>
#include <string_view>

namespace krv::platform {

// The value name of the key when it is a plain string (REG_SZ, written
// "name"="text"), as UTF-8; nothing when the text is not a Wine registry
// file, the key or the value is missing, or the value is of another type
// (str(2): and the other typed forms, dword:, hex:). The key is given
// relative to the file's root with single backslashes; keys and names
// match without regard to ASCII case, as the registry's do. A text that
// holds a zero ends there.
std::optional<std::string> wineRegistryString(std::string_view fileText, std::string_view key,
                                              std::string_view name);

}  // namespace krv::platform
