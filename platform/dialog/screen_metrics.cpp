/*
 * Connects the toolkit to the X display through FLTK and measures the screen and the controls'
 * font for layouts.
 */
#include "platform/dialog/screen_metrics.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cmath>
#include <cstdlib>

namespace krv::platform {

int mulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // The product is taken in 64 bits, so values near the int range do not overflow before the
  // division.
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = std::llabs(static_cast<long long>(denominator)) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  // Adding half the divisor before dividing rounds the magnitude: mulDiv(5, 3, 2) gives (15 + 1) /
  // 2 = 8, and mulDiv(-5, 3, 2) gives -8.
  const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

bool openDisplay() {
  if (fl_display != nullptr) return true;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  fl_open_display(display);
  return true;
}

int screenDpi() {
  float horizontal = 96.0f;
  float vertical = 96.0f;
  Fl::screen_dpi(horizontal, vertical, 0);
  const int dpi = static_cast<int>(std::lround(horizontal));
  return dpi > 0 ? dpi : 96;
}

ScreenArea screenWorkArea() {
  int x = 0;
  int y = 0;
  ScreenArea area;
  Fl::screen_work_area(x, y, area.width, area.height, 0);
  return area;
}

FontCell fontCell(int fontSize) {
  fl_font(FL_HELVETICA, fontSize);
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const double width = fl_width(letters);
  // The width is the letters' total width divided by 52: 364 pixels gives a cell 7 wide.
  return {static_cast<int>(std::lround(width / 52.0)), fl_height()};
}

}  // namespace krv::platform
