#pragma once
// How the model has its messages shown: Save and Play report what failed,
// and the view decides where the box appears.

#include <functional>
#include <string>

namespace halvex::launcher {

enum class MessageKind { Warning, Error };

// Shows the text in a box captioned "korvel".
using ShowMessage = std::function<void(MessageKind kind, const std::string& text)>;

}  // namespace halvex::launcher
