/*
 * Shows a launcher message through the open window's own box, or, before there is a window,
 * through the platform's warning or error box, chosen by the icon.
 */
#include "launcher/launcher_message.h"

#include "platform/dialog/message_box.h"

namespace halvex::launcher {

namespace {
constexpr const char* kCaption = "korvel";
}  // namespace

void showLauncherMessage(const LauncherState& state, krv::platform::BoxIcon icon, const std::string& text) {
  if (state.window) {
    krv::platform::writeErrorText(kCaption, text);
    state.window->messageBox({kCaption, text, icon, {"OK"}, 0});
  } else if (icon == krv::platform::BoxIcon::Warning) {
    krv::platform::showWarningBox(kCaption, text);
  } else {
    krv::platform::showErrorBox(kCaption, text);
  }
}

}  // namespace halvex::launcher
