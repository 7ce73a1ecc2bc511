#pragma once
// The launcher's Save into an existing halvex.ini: it owns the keys the
// settings writer puts out and nothing else. Every other line (keys of the
// player's own, comments, lines the engine cannot read, whole sections)
// stays as it was, line ends included.

#include <string>

#include "common/settings.h"

namespace halvex::launcher {

struct MergedSettingsText {
  std::string text;
  // A line of one of the launcher's keys held a value the settings reader
  // cannot read: it now holds the launcher's value, and the old text is
  // worth keeping.
  bool replacedUnreadable = false;
};

// writeSettingsText's text for the settings merged into the old text: each
// line of a key the writer puts out (compared as the reader compares keys,
// in whatever section it stands) gets the writer's line for that key; the
// writer's keys the old text lacks go to the end of their section, and a
// missing section with its keys and comments to the end of the text. The
// lines it adds end as the old text's first line does (CR LF or LF), and a
// replaced line keeps its own end. An empty old text gives the writer's
// text, whose lines end in CR LF.
MergedSettingsText mergeSettingsText(const std::string& oldText, const Settings& settings);

}  // namespace halvex::launcher
