#pragma once
// Modal error box with an OK button and no owner window.

#include <string_view>

namespace krv::platform {

// Shows the box and returns when it was confirmed. Without a display the
// text goes to standard error as "caption: text".
void showErrorBox(std::string_view caption, std::string_view text);

}  // namespace krv::platform
