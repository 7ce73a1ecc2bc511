#pragma once
// The text of halvex.ini: UTF-8, CR LF line ends, key=value lines in the
// sections optionen, ton, ablauf, steuerung and anzeige. The writer puts out
// the whole file for a record; the reader takes every key in any section and
// outside all sections.

#include <optional>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "common/settings_messages.h"

namespace halvex {

// The record read from the text, starting from the defaults. Lines that
// begin with ';' or '#', and section lines ('[' first and a ']' after it),
// are passed over; a line that opens a bracket without closing it is read
// as any other line. Every line it cannot use keeps the field as it was
// and, when messages is given, adds one message, in line order, while the
// list has room (see SettingsMessages), else is counted:
//   "Zeile N: kein '='"
//   "Zeile N: unbekannter Schlüssel KEY"
//   "Zeile N: Wert 'VALUE' für KEY nicht lesbar"
// KEY and VALUE are quoted whole, NUL bytes included, up to
// kSettingsQuoteLimit bytes (never inside a UTF-8 sequence). Numbers
// outside a field's range are clamped without a message; a resolution
// outside its range is not read.
Settings parseSettingsText(std::string_view text, SettingsMessages* messages);

// How the reader sees one line, for a writer that keeps a file's other
// lines: the section a header line opens (the text between '[' and the
// first ']', trimmed and lower-cased), and the key of a line the reader
// takes as key=value (trimmed and lower-cased). Nothing for other lines.
std::optional<std::string> settingsSectionOf(std::string_view line);
std::optional<std::string> settingsKeyOf(std::string_view line);

// The whole file for the record: 30 lines, each ended by CR LF. Numbers are
// written as stored; enumeration values out of range are written as their
// first word ("klassisch", "4:3", "pixel"; "beides" for the dialogue mode).
std::string writeSettingsText(const Settings& settings);

}  // namespace halvex
