// The dialog window's timers on an X server of the test's own: a timer's
// first notice comes a period after it was started, also when another
// timer came late just before.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/dialog/dialog_window.h"
#include "tests/platform/dialog/dialog_screen.h"

namespace {

using krv::platform::DialogEvent;
using krv::platform::DialogNotice;
using krv::platform::DialogWindow;
using Clock = std::chrono::steady_clock;

constexpr int kLateTimer = 1;
constexpr int kSecondTimer = 2;

using DialogTimer = DialogScreenTest;

// The first timer comes 300 ms after it was due: meanwhile the window's
// loop does not run, as in a program held up by a busy machine. The second
// is started after it, from the loop or in the first one's notice.
TEST_F(DialogTimer, ComesAPeriodAfterItsStartAfterAnotherCameLate) {
  for (const bool inTheNotice : {false, true}) {
    SCOPED_TRACE(inTheNotice ? "started in the late timer's notice" : "started from the loop");
    Clock::time_point started;
    Clock::time_point came;
    Clock::time_point lateCameAt;
    bool lateCame = false;
    bool secondCame = false;
    krv::platform::DialogWindowSpec spec;
    spec.title = "timers";
    spec.windowClass = "KorvelTest";
    spec.clientWidth = 200;
    spec.clientHeight = 100;
    DialogWindow window(spec, [&](DialogWindow& w, const DialogNotice& notice) {
      if (notice.event != DialogEvent::Timer) return;
      w.stopTimer(notice.id);
      if (notice.id == kLateTimer) {
        lateCame = true;
        lateCameAt = Clock::now();
        if (inTheNotice) {
          started = Clock::now();
          w.startTimer(kSecondTimer, 400);
        }
      } else {
        came = Clock::now();
        secondCame = true;
      }
    });
    window.show();
    const Clock::time_point lateStarted = Clock::now();
    window.startTimer(kLateTimer, 10);
    // The hold-up itself: the loop stays still until the timer is 300 ms
    // overdue, however long the machine took to get here.
    const Clock::time_point overdue = lateStarted + std::chrono::milliseconds(310);
    std::this_thread::sleep_until(overdue);
    const auto end = Clock::now() + std::chrono::seconds(120);
    while (!lateCame && Clock::now() < end) window.processEvents(0.05);
    ASSERT_TRUE(lateCame);
    ASSERT_GE(lateCameAt, overdue) << "the first timer did not come late";
    if (!inTheNotice) {
      started = Clock::now();
      window.startTimer(kSecondTimer, 400);
    }
    while (!secondCame && Clock::now() < end) window.processEvents(0.05);
    ASSERT_TRUE(secondCame);
    EXPECT_GE(came - started, std::chrono::milliseconds(400));
  }
}

}  // namespace
