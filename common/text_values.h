#pragma once
// Reading single values from lines of text (settings files, option texts).
// Numbers are read as the C library reads them in the "C" locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace halvex {

// The text without leading and trailing blanks, tabs and carriage returns;
// other control characters stay.
std::string trimBlanks(std::string_view text);
// The same part of the text, without a copy.
std::string_view trimBlanksView(std::string_view text);

// "1", "ja", "ein", "an", "true", "on", "yes" and "0", "nein", "aus",
// "false", "off", "no", in any ASCII case and compared whole. True when the
// text is one of them (out then holds its meaning); out stays otherwise.
bool parseYesNo(const std::string& text, bool& out);

// A decimal integer filling the whole text (leading white space and one sign
// accepted), saturated at the 32-bit limits. False, out unchanged, for an
// empty text or one with anything after the number.
bool parseWholeInt(const std::string& text, std::int32_t& out);

}  // namespace halvex
