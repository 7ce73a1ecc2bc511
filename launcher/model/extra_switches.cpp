/*
 * Strips the transient launcher switches out of the free extra text before it is kept. The text is
 * split into words by the platform's command-line rules, and each word is looked up in
 * launcherSwitches. The words that stay are requoted and joined.
 */
#include "launcher/model/extra_switches.h"

#include <vector>

#include "launcher/model/argument_quoting.h"
#include "launcher/model/launcher_switches.h"
#include "platform/command_line.h"

namespace halvex::launcher {

namespace {

// This is a linear search. A non-transient switch with the same option is passed over, so only
// transient options are dropped.
const LauncherSwitch* transientSwitch(const std::string& word) {
  for (const LauncherSwitch& candidate : launcherSwitches) {
    if (candidate.transient && candidate.option == word) return &candidate;
  }
  return nullptr;
}

}  // namespace

std::string filterExtraSwitches(const std::string& text) {
  if (text.empty()) return text;
  const std::vector<std::string> words = krv::platform::splitCommandLine(text);
  std::string kept;
  bool dropped = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (const LauncherSwitch* transient = transientSwitch(words[i])) {
      dropped = true;
      // A value or list switch also takes the next word as its value. If it is the last word, the
      // extra ++i just ends the loop.
      if (transient->kind != SwitchKind::Flag) ++i;
      continue;
    }
    if (!kept.empty()) kept += ' ';
    // An empty word would vanish when joined, so it is always quoted.
    kept += words[i].empty() ? quoteArgument(words[i]) : quoteIfNeeded(words[i]);
  }
  return dropped ? kept : text;
}

}  // namespace halvex::launcher
