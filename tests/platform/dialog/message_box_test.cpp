// The message boxes: without a display only the standard-error line, and
// FLTK's box on an X server of the test's own: every button shown and
// pressed, and a box that closes with the window it was opened over.

#include "platform/dialog/message_box.h"

#include <gtest/gtest.h>

#include "platform/dialog/dialog_window.h"
#include "platform/dialog/screen_metrics.h"
#include "tests/kit/hang_guard.h"
#include "tests/kit/scoped_env.h"
#include "tests/platform/dialog/dialog_screen.h"

// FLTK's fonts come through fontconfig, whose caches live until the end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using krv::platform::BoxIcon;
using krv::platform::DialogEvent;
using krv::platform::DialogNotice;
using krv::platform::DialogWindow;
using krv::platform::MessageBoxRequest;

TEST(MessageBoxLine, WithoutADisplayOnlyTheLineIsWritten) {
  kit::ScopedEnv env;
  env.unset("DISPLAY").unset("WAYLAND_DISPLAY");
  ::testing::internal::CaptureStderr();
  krv::platform::showErrorBox("halvex.exe", "Fenster ließ sich nicht anlegen");
  krv::platform::writeErrorText("halvex.exe", "zweite Zeile");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "halvex.exe: Fenster ließ sich nicht anlegen\nhalvex.exe: zweite Zeile\n");
}

class MessageBox : public DialogScreenTest {
 protected:
  // A shown window whose timer hands the open box, once there is one, to
  // the action.
  std::unique_ptr<DialogWindow> windowActingOnTheBox(const std::function<void(DialogWindow&)>& action) {
    krv::platform::DialogWindowSpec spec;
    spec.title = "owner";
    spec.windowClass = "KorvelTest";
    spec.clientWidth = 200;
    spec.clientHeight = 100;
    auto window = std::make_unique<DialogWindow>(spec, [action](DialogWindow& w, const DialogNotice& notice) {
      if (notice.event != DialogEvent::Timer || krv::platform::openMessageBoxButtons().empty()) return;
      w.stopTimer(1);
      action(w);
    });
    window->show();
    window->startTimer(1, 20);
    return window;
  }
};

// A box showed only the buttons up to its default one: "Remove korvel?"
// offered Yes alone.
TEST_F(MessageBox, ShowsEveryButtonAndAnswersTheOnePressed) {
  struct Case {
    std::vector<std::string> buttons;
    int defaultButton;
    int pressed;
  };
  const Case cases[] = {
      {{"Yes", "No"}, 0, 1}, {{"Yes", "No"}, 1, 1}, {{"Yes", "No"}, 0, 0}, {{"OK"}, 0, 0},
      {{"Yes", "No", "Cancel"}, 0, 2},
  };
  const kit::HangGuard guard(120);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.buttons) + " default " + std::to_string(c.defaultButton));
    std::vector<std::string> shown;
    const auto window = windowActingOnTheBox([&](DialogWindow&) {
      shown = krv::platform::openMessageBoxButtons();
      if (!krv::platform::pressMessageBoxButton(c.pressed)) krv::platform::pressMessageBoxButton(0);
    });
    const int answer = krv::platform::showMessageBox(
        {"korvel Setup", "Remove korvel?", BoxIcon::Question, c.buttons, c.defaultButton});
    EXPECT_EQ(shown, c.buttons);
    EXPECT_EQ(answer, c.pressed);
    EXPECT_TRUE(krv::platform::openMessageBoxButtons().empty());
  }
}

// Closing the window closes the box open over it, without an answer, and
// every box asked of it afterwards: the second of two messages waited for
// ever once the first had gone with the window.
TEST_F(MessageBox, ClosesWithTheWindowItWasOpenedOver) {
  const kit::HangGuard guard(120);
  const auto window = windowActingOnTheBox([](DialogWindow& w) { w.close(); });
  const int answer = krv::platform::showMessageBox({"korvel", "The start room must look like pyk/boilarea.",
                                                         BoxIcon::Warning, {"OK"}, 0});
  EXPECT_EQ(answer, -1);
  EXPECT_FALSE(window->shown());
  EXPECT_TRUE(krv::platform::openMessageBoxButtons().empty());
  EXPECT_EQ(window->messageBox({"korvel", "korvel was not found next to the launcher.", BoxIcon::Error, {"OK"}, 0}),
            -1);
}

}  // namespace
