#pragma once
// The screen as the dialog toolkit lays its windows out on it: the
// connection to the display, its pixels per inch and the controls' font
// cell, and the rounding the layouts scale with.

namespace krv::platform {

// value × numerator / denominator rounded to the nearest integer, halves
// away from zero, as the Windows MulDiv rounds; -1 for a zero denominator.
int mulDiv(int value, int numerator, int denominator);

// Opens the connection to the display (DISPLAY); false when there is none.
// Every other function of the toolkit needs it open.
bool openDisplay();

// The screen's horizontal logical pixels per inch, rounded; 96 unscaled.
int screenDpi();

// The size of the first screen without the desktop's panels.
struct ScreenArea {
  int width = 0;
  int height = 0;
};
ScreenArea screenWorkArea();

// The controls' font at the size in pixels: its mean character width (of
// the 52 ASCII letters, rounded) and its line height, for layouts given in
// units of the font.
struct FontCell {
  int width = 0;
  int height = 0;
};
FontCell fontCell(int fontSize);

}  // namespace krv::platform
