#pragma once

namespace halvex {

// The variable that marks a background run: the window stays off the screen
// and inactive, and sound stays silent.
inline constexpr const char* kBackgroundVariable = "HALVEX_BACKGROUND";

// True when HALVEX_BACKGROUND is set, not empty and not exactly "0".
bool isBackgroundRun();

// When a mode's loop ends by itself, apart from its window being closed.
// A positive quit time ends it once reached. A background run has no window
// that anyone could close, so it also ends as soon as nothing is left to do:
// right after the screenshot when one is wanted and no positive quit time is
// given, after the first presented frame when neither is. Times are in the
// loop's own unit (seconds of the viewers, ticks of the game).
//
//   const LoopEnd end(options.quitSeconds, !options.shotFile.empty(), isBackgroundRun());
//   while (window.pumpMessages()) {
//     ... draw, present, take the screenshot when due ...
//     if (end.reached(t, shotTaken)) break;
//   }
class LoopEnd {
 public:
  LoopEnd(double quitAt, bool screenshotWanted, bool background)
      : quitAt_(quitAt), screenshotWanted_(screenshotWanted), background_(background) {}

  // Asked once per pass, after the frame was presented and a screenshot due
  // in that pass was taken.
  bool reached(double now, bool screenshotTaken) const;
  // Whether the quit time has come (a run without one never quits so).
  bool quitDue(double now) const { return quitAt_ > 0 && now >= quitAt_; }

 private:
  double quitAt_;
  bool screenshotWanted_;
  bool background_;
};

}  // namespace halvex
