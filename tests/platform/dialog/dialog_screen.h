#pragma once
// One X server for all the dialog tests of a test program: the toolkit
// connects once.

#include "tests/kit/virtual_display.h"

inline kit::VirtualDisplay& dialogScreen() {
  static kit::VirtualDisplay display;
  return display;
}
