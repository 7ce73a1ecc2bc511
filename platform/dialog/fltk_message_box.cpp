/*
 * Builds and runs FLTK's modal message box: showMessageBox sizes a window from the wrapped text,
 * an optional round symbol and a row of buttons, then spins the FLTK loop until something hides
 * it. Each button's callback writes its index into a BoxAnswer on the caller's stack, which lives
 * as long as the loop. openMessageBoxButtons and pressMessageBoxButton find the box again through
 * FLTK's modal window and act on its buttons, ordered by position.
 */
#include "platform/dialog/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/dialog/fltk_labels.h"
#include "platform/dialog/screen_metrics.h"

namespace krv::platform {

namespace {

struct BoxLook {
  const char* symbol;
  Fl_Color color;
};

BoxLook boxLook(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information:
      return {"i", FL_BLUE};
    case BoxIcon::Warning:
      return {"!", FL_DARK_YELLOW};
    case BoxIcon::Error:
      return {"X", FL_RED};
    case BoxIcon::Question:
      return {"?", FL_BLUE};
    case BoxIcon::Plain:
      break;
  }
  return {nullptr, FL_BLACK};
}

// Stays -1 unless a button's callback sets it, so closing through the close box answers -1.
struct BoxAnswer {
  int button = -1;
  Fl_Window* window = nullptr;
};

struct BoxButton {
  BoxAnswer* answer;
  int index;
};

void onBoxButton(Fl_Widget*, void* data) {
  const auto* button = static_cast<BoxButton*>(data);
  button->answer->button = button->index;
  button->answer->window->hide();
}

void onBoxClose(Fl_Widget* window, void*) { window->hide(); }

}  // namespace

int showMessageBox(const MessageBoxRequest& request) {
  if (!openDisplay()) return -1;
  const int fontSize = 14;
  const std::string text = labelText(request.text);
  // A nonzero width on input makes fl_measure wrap the text at 360 pixels and report the height of
  // the wrapped lines.
  int textWidth = 360;
  int textHeight = 0;
  fl_font(FL_HELVETICA, fontSize);
  fl_measure(text.c_str(), textWidth, textHeight, 0);
  textWidth = std::max(textWidth, 200);
  const BoxLook look = boxLook(request.icon);
  const int iconSpace = look.symbol != nullptr ? 50 : 0;
  const int buttonCount = static_cast<int>(request.buttons.size());
  // For example, an icon, 300 pixels of text and three buttons give max(10 + 50 + 300 + 10, 10 + 3
  // * 90) = 370 pixels.
  const int width = std::max(10 + iconSpace + textWidth + 10, 10 + buttonCount * 90);
  const int height = 10 + std::max(textHeight, 40) + 10 + 26 + 10;

  BoxAnswer answer;
  Fl_Window window(width, height);
  window.copy_label(labelText(request.caption).c_str());
  window.set_modal();
  window.callback(onBoxClose);
  answer.window = &window;
  if (look.symbol != nullptr) {
    auto* icon = new Fl_Box(10, 10, 40, 40, look.symbol);
    icon->box(FL_OVAL_BOX);
    icon->color(look.color);
    icon->labelcolor(FL_WHITE);
    icon->labelfont(FL_HELVETICA_BOLD);
    icon->labelsize(24);
  }
  auto* message = new Fl_Box(10 + iconSpace, 10, textWidth, std::max(textHeight, 40));
  message->copy_label(text.c_str());
  message->labelsize(fontSize);
  message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  // Sized once, before any callback takes an element's address, so those addresses stay valid
  // while the loop runs.
  std::vector<BoxButton> buttons(request.buttons.size());
  Fl_Button* defaultButton = nullptr;
  for (int i = 0; i < buttonCount; ++i) {
    // Buttons line up from the right edge, 90 apart: with width 370 and three buttons they start
    // at 100, 190 and 280, and the last ends 10 pixels from the edge.
    const int x = width - (buttonCount - i) * 90;
    // A default index outside the buttons makes none of them the Enter button and takes no focus.
    Fl_Button* button = i == request.defaultButton ? new Fl_Return_Button(x, height - 36, 80, 26)
                                                   : new Fl_Button(x, height - 36, 80, 26);
    button->copy_label(labelText(request.buttons[static_cast<std::size_t>(i)]).c_str());
    buttons[static_cast<std::size_t>(i)] = {&answer, i};
    button->callback(onBoxButton, &buttons[static_cast<std::size_t>(i)]);
    if (i == request.defaultButton) defaultButton = button;
  }
  window.end();
  window.show();
  // Only once every button is in the box: the focus taken while they were
  // made kept the buttons after the default one out of it.
  if (defaultButton != nullptr) defaultButton->take_focus();
  while (window.shown()) Fl::wait(kLongestWait);
  return answer.button;
}

namespace {

// The buttons of the message box open now, left to right.
std::vector<Fl_Button*> openBoxButtons() {
  std::vector<Fl_Button*> buttons;
  Fl_Window* box = Fl::modal();
  if (box == nullptr) return buttons;
  for (int i = 0; i < box->children(); ++i) {
    if (auto* button = dynamic_cast<Fl_Button*>(box->child(i))) buttons.push_back(button);
  }
  std::sort(buttons.begin(), buttons.end(), [](const Fl_Button* a, const Fl_Button* b) { return a->x() < b->x(); });
  return buttons;
}

}  // namespace

std::vector<std::string> openMessageBoxButtons() {
  std::vector<std::string> labels;
  for (const Fl_Button* button : openBoxButtons()) labels.emplace_back(button->label() != nullptr ? button->label() : "");
  return labels;
}

bool pressMessageBoxButton(int index) {
  const std::vector<Fl_Button*> buttons = openBoxButtons();
  if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
  // Runs the button's own callback, which records the index and hides the box; showMessageBox
  // returns that index at its next wake.
  buttons[static_cast<std::size_t>(index)]->do_callback();
  return true;
}

}  // namespace krv::platform
