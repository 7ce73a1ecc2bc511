#pragma once
// The free "extra" text of engine switches, as it is kept in launcher.ini.

#include <string>

namespace halvex::launcher {

// The text without the transient switches of launcherSwitches: a word equal
// to such an option (case counts) is dropped, and with a value or list
// switch the word after it too. When something was dropped the text is
// rebuilt from the words that stay, one blank between them, each through
// quoteIfNeeded (an empty word as ""); otherwise the text comes back as
// typed, its spacing and quoting included.
std::string filterExtraSwitches(const std::string& text);

}  // namespace halvex::launcher
