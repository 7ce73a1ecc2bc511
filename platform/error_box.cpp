/*
 * Falls back from showErrorBox to an FLTK box only when showErrorBox returns false and a display
 * is available.
 */
#include "platform/error_box.h"

#include <string>

#include "platform/dialog_window.h"
#include "platform/message_box.h"

namespace krv::platform {

void showErrorBoxOnScreen(std::string_view caption, std::string_view text) {
  if (showErrorBox(caption, text) || !displayAvailable()) return;
  showFltkMessageBox({std::string(caption), std::string(text), BoxIcon::Error, {"OK"}, 0});
}

}  // namespace krv::platform
