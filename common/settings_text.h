#pragma once
// The text of halvex.ini: UTF-8, CR LF line ends, key=value lines in the
// sections optionen, ton, ablauf, steuerung and anzeige. The writer puts out
// the whole file for a record; the reader takes every key in any section and
// outside all sections.

#include <string>
#include <vector>

#include "common/settings.h"

namespace halvex {

// The record read from the text, starting from the defaults. Every line it
// cannot use keeps the field as it was and adds one message, in line order,
// when messages is given:
//   "Zeile N: kein '='"
//   "Zeile N: unbekannter Schlüssel KEY"
//   "Zeile N: Wert 'VALUE' für KEY nicht lesbar"
// Numbers outside a field's range are clamped without a message; a
// resolution outside its range is not read.
Settings parseSettingsText(const std::string& text, std::vector<std::string>* messages);

// The whole file for the record: 30 lines, each ended by CR LF. Numbers are
// written as stored; enumeration values out of range are written as their
// first word ("klassisch", "4:3", "pixel"; "beides" for the dialogue mode).
std::string writeSettingsText(const Settings& settings);

}  // namespace halvex
