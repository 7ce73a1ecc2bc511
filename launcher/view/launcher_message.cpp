/*
 * Shows the launcher's warnings and errors captioned "korvel", and packs that into a ShowMessage
 * callable for the model.
 */
#include "launcher/view/launcher_message.h"

#include "platform/dialog/message_box.h"

namespace halvex::launcher {

namespace {
constexpr const char* kCaption = "korvel";
}  // namespace

void showLauncherMessage(const LauncherView& view, MessageKind kind, const std::string& text) {
  const bool warning = kind == MessageKind::Warning;
  // With a window, the text also goes to standard error and the box has a single OK button.
  if (view.window) {
    krv::platform::writeErrorText(kCaption, text);
    const auto icon = warning ? krv::platform::BoxIcon::Warning : krv::platform::BoxIcon::Error;
    view.window->messageBox({kCaption, text, icon, {"OK"}, 0});
  } else if (warning) {
    krv::platform::showWarningBox(kCaption, text);
  } else {
    krv::platform::showErrorBoxOnScreen(kCaption, text);
  }
}

ShowMessage launcherMessages(const LauncherView& view) {
  // Captures the view by reference; the view must outlive the callable.
  return [&view](MessageKind kind, const std::string& text) { showLauncherMessage(view, kind, text); };
}

}  // namespace halvex::launcher
