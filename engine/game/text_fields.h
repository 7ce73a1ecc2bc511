#pragma once

#include <string>
#include <vector>

namespace halvex::game {

// The pieces of the text between separators. An empty piece between two
// separators, or before the first, counts; nothing after a trailing
// separator does, so "" gives no piece and "3," only "3".
std::vector<std::string> splitFields(const std::string& text, char separator);

}  // namespace halvex::game
