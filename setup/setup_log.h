#pragma once
// The setup's log, korvel-setup.log in the temporary folder: one line a
// message, appended and never truncated, "YYYY-MM-DD hh:mm:ss message" in
// local time, UTF-8, each ended by a line feed. A message may hold line
// breaks of its own. The folder is shared with other users, so the log is
// never reached through a link and never written when it belongs to
// someone else. A line that cannot be written is lost without a word.

#include <ctime>
#include <string>
#include <string_view>

namespace halvex::setup {

// The temporary folder + "/korvel-setup.log".
std::string setupLogPath();

// The message as the log holds it: every byte that is not part of a
// well-formed UTF-8 sequence (a path may hold any) becomes U+FFFD, and a
// line of it that begins like an entry gets a blank in front, so that it
// stays part of this message.
std::string setupLogMessage(std::string_view message);

// The line for the message at the local time, line feed included.
std::string setupLogLine(const std::tm& localTime, std::string_view message);

// The message's line, at the current local time, appended to the log
// (krv::platform::appendLogText).
void appendSetupLog(std::string_view message);

}  // namespace halvex::setup
