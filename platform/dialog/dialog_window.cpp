/*
 * Implements a fixed-size dialog window on FLTK. DialogWindow hides an Impl that owns the FLTK
 * window, one Control record per added widget, and the running timers. Controls are addressed by
 * their handle, which is their index in the order they were added. Every FLTK callback goes
 * through its Control record back to Impl::notify, which hands the procedure a DialogNotice
 * carrying the caller's id. The user* methods change a control as a user would and then run its
 * callback, so they raise the same notices as real input. close stops the timers and hides any
 * modal box before it hides the window.
 */
#include "platform/dialog/dialog_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Device.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Tabs.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/dialog/fltk_labels.h"

namespace krv::platform {

namespace {

// Menu items read "/" as a submenu, "\" as an escape and "&" as a
// shortcut mark.
std::string menuItemText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '/' || c == '\\') out += '\\';
    if (c == '&') out += '&';
    out += c;
  }
  // For example, "A/B & C" becomes "A\/B && C" here, and then goes through labelText like every
  // other label.
  return labelText(out);
}

// What a check box's box and its gaps take before its label's margin: the
// box is as high as the font, with a pixel or two on either side.
int checkBoxSpace(int fontSize) { return fontSize + 2; }

// Height of the tabs' row and of a closed drop-down list, from the font.
int rowHeight(int fontSize) { return fontSize + 9; }

// A horizontal slider with a tick every tenth of its range below it and
// its value, as a number, at its right end.
class TickSlider : public Fl_Slider {
 public:
  // Values run from 0 to 100 in whole steps, the same range that setPosition clamps to; the knob
  // takes 8 percent of the track.
  TickSlider(int x, int y, int w, int h) : Fl_Slider(x, y, w, h) {
    type(FL_HOR_NICE_SLIDER);
    box(FL_FLAT_BOX);
    bounds(0, 100);
    step(1);
    slider_size(0.08);
  }

  // Events are handled over the track only, so clicks on the number or on the ticks do not move
  // the knob.
  int handle(int event) override { return Fl_Slider::handle(event, x(), y(), trackWidth(), trackHeight()); }

 protected:
  void draw() override {
    // The whole background is painted only on full damage, but the number area at the right is
    // repainted every time because its value changes with the knob.
    if (damage() & FL_DAMAGE_ALL) draw_box(FL_FLAT_BOX, x(), y(), w(), h(), color());
    const int track = trackWidth();
    const int sliderHeight = trackHeight();
    draw_box(FL_FLAT_BOX, x() + track, y(), w() - track, h(), color());
    Fl_Slider::draw(x(), y(), track, sliderHeight);
    // The knob's centre runs between half a knob from either end.
    const int knob = std::max(static_cast<int>(slider_size() * track + 0.5), sliderHeight / 2 + 1);
    const int from = x() + knob / 2;
    const int span = track - knob;
    fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
    for (int i = 0; i <= 10; ++i) {
      // Eleven ticks are drawn, at 0, 10, up to 100 percent of the span.
      const int tx = from + span * i / 10;
      fl_line(tx, y() + sliderHeight + 1, tx, y() + h() - 1);
    }
    const std::string shown = std::to_string(static_cast<int>(std::lround(value())));
    fl_font(labelfont(), labelsize());
    fl_draw(shown.c_str(), x() + track, y(), w() - track, sliderHeight, FL_ALIGN_RIGHT);
    draw_label();
  }

 private:
  // The track leaves room at the right end for the widest value, "100".
  int trackWidth() const {
    fl_font(labelfont(), labelsize());
    // With a width of 100 pixels and "100" measuring 20, the track gets 72; it never drops below
    // 10.
    return std::max(w() - static_cast<int>(fl_width("100")) - 8, 10);
  }
  // The ticks take the bottom quarter.
  int trackHeight() const { return h() - std::max(3, h() / 4) - 1; }
};

}  // namespace

// Holds everything the window owns. It lives on the heap behind impl_, so its address stays fixed
// while FLTK callbacks carry it.
struct DialogWindow::Impl {
  // One added control. Its address is handed to FLTK as callback data, which is why controls are
  // held by unique_ptr and do not move when the vector grows.
  struct Control {
    Fl_Widget* widget = nullptr;
    int id = 0;
    ControlKind kind = ControlKind::Static;
    // True only for strips made by addTabs, whose kind stays Static.
    bool tabs = false;
    std::string text;  // the text of statics, buttons and check boxes, as given
    // The back pointer that the static onControl callback follows.
    Impl* owner = nullptr;
  };

  DialogWindow* self = nullptr;
  Procedure procedure;
  DialogWindowSpec spec;
  Fl_Double_Window* window = nullptr;
  std::vector<std::unique_ptr<Control>> controls;
  // A running timer: its period and when it is due next.
  struct Timer {
    std::chrono::steady_clock::duration period;
    std::chrono::steady_clock::time_point due;
  };
  // Keyed by the caller's timer id. An id that is absent here is a stopped timer, and onTimer then
  // ignores it.
  std::map<int, Timer> timers;
  // Each image reads the pixels of Impl's own copy of the spec's icons, so that copy must not
  // change while the images exist.
  std::vector<std::unique_ptr<Fl_RGB_Image>> icons;
  // Message boxes and folder requests are answered by these functions; setAnswerers replaces them.
  DialogAnswerers answerers{showMessageBox, showFolderChooser};
  // Set by close and never cleared; shown() and messageBox check it.
  bool closed = false;

  void notify(DialogEvent event, int id) {
    // With no procedure set, notices are dropped.
    if (procedure) procedure(*self, DialogNotice{event, id});
  }

  Control& at(ControlHandle handle) const {
    if (handle < 0 || handle >= static_cast<int>(controls.size())) {
      // A handle out of range throws std::out_of_range instead of being read.
      throw std::out_of_range("DialogWindow: kein Steuerelement " + std::to_string(handle));
    }
    return *controls[static_cast<std::size_t>(handle)];
  }

  static void onControl(Fl_Widget*, void* data) {
    Control& control = *static_cast<Control*>(data);
    Impl& impl = *control.owner;
    // Tabs are tested first because their kind is Static, which would otherwise turn a tab change
    // into a Command.
    if (control.tabs) {
      impl.window->redraw();  // the pages lie over the tabs' area
      impl.notify(DialogEvent::TabChanged, control.id);
    } else if (control.kind == ControlKind::Edit) {
      impl.notify(DialogEvent::EditChanged, control.id);
    } else {
      impl.notify(DialogEvent::Command, control.id);
    }
  }

  static void onWindow(Fl_Widget*, void* data) {
    // Escape reaches the window's callback too; only the close box closes.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    // Only a notice is sent; the window stays open until the procedure calls close.
    static_cast<Impl*>(data)->notify(DialogEvent::Close, 0);
  }

  // The callback data of one timer id. It is kept in timerKeys for the window's whole life, so
  // FLTK's pointer stays valid and remove_timeout can find it again.
  struct TimerKey {
    Impl* impl;
    int id;
  };
  std::map<int, std::unique_ptr<TimerKey>> timerKeys;

  // FLTK 1.3 shortens every timeout it is given by how late the timeout it
  // called last was, even one given long after that call: a timer may come
  // too early after another came late. One that comes before it is due
  // waits for the rest. Otherwise it is due again a period after it was
  // due (or at once when that has passed), which is where FLTK's repeat
  // puts it.
  static void onTimer(void* data) {
    const TimerKey& key = *static_cast<TimerKey*>(data);
    Impl& impl = *key.impl;
    const auto found = impl.timers.find(key.id);
    if (found == impl.timers.end()) return;
    Timer& timer = found->second;
    const auto now = std::chrono::steady_clock::now();
    // Early call: wait out the rest. With a 100 ms period due at 1000 and a call at 970, it waits
    // 30 ms more and sends no notice.
    if (now < timer.due) {
      Fl::repeat_timeout(std::chrono::duration<double>(timer.due - now).count(), onTimer, data);
      return;
    }
    // With a timer due at 1000, a period of 100 and a call at 1040, the next is due at 1100. With
    // a call at 1250, the missed periods are not made up, and the next is due at 1250.
    timer.due = std::max(timer.due + timer.period, now);
    Fl::repeat_timeout(std::chrono::duration<double>(timer.period).count(), onTimer, data);
    // The notice comes after the rescheduling, so the procedure may stop or restart this timer
    // from inside it.
    impl.notify(DialogEvent::Timer, key.id);
  }

  // Runs from a zero timeout, so the Close notice comes from the event loop and not from inside
  // the caller of postClose.
  static void onPostedClose(void* data) { static_cast<Impl*>(data)->notify(DialogEvent::Close, 0); }

  ControlHandle add(std::unique_ptr<Control> control) {
    control->owner = this;
    // Every control gets the same callback with its own record as data, and the window's font size
    // for its label; the handle returned is the new index.
    control->widget->callback(onControl, control.get());
    control->widget->labelsize(spec.fontSize);
    controls.push_back(std::move(control));
    return static_cast<ControlHandle>(controls.size() - 1);
  }
};

DialogWindow::DialogWindow(const DialogWindowSpec& spec, Procedure procedure) : impl_(std::make_unique<Impl>()) {
  impl_->self = this;
  impl_->procedure = std::move(procedure);
  impl_->spec = spec;
  // A new Fl_Double_Window starts as the current group. The end() below closes it, so each add
  // method wraps its widgets in begin and end.
  impl_->window = new Fl_Double_Window(spec.clientWidth, spec.clientHeight);
  impl_->window->copy_label(labelText(spec.title).c_str());
  impl_->window->xclass(spec.windowClass.c_str());
  impl_->window->callback(Impl::onWindow, impl_.get());
  impl_->window->end();
  // Fixed size: no resizing, and so no maximising.
  impl_->window->resizable(nullptr);
  // The minimum and maximum both equal the client size, so the window manager offers no resizing.
  impl_->window->size_range(spec.clientWidth, spec.clientHeight, spec.clientWidth, spec.clientHeight);
  std::vector<const Fl_RGB_Image*> icons;
  for (const IconPicture& icon : impl_->spec.icons) {
    // An icon whose buffer is not exactly width times height times 4 bytes is skipped; a 16 by 16
    // icon needs 1024 bytes.
    if (icon.width <= 0 || icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height * 4) continue;
    impl_->icons.push_back(std::make_unique<Fl_RGB_Image>(icon.rgba.data(), icon.width, icon.height, 4));
    icons.push_back(impl_->icons.back().get());
  }
  if (!icons.empty()) impl_->window->icons(icons.data(), static_cast<int>(icons.size()));
  // A background window is set override-redirect, so no window manager places or decorates it.
  if (spec.background) impl_->window->set_override();
}

DialogWindow::~DialogWindow() {
  // Pending timeouts would call back into Impl after it is gone, so they are removed before the
  // window is deleted.
  for (const auto& [id, key] : impl_->timerKeys) Fl::remove_timeout(Impl::onTimer, key.get());
  Fl::remove_timeout(Impl::onPostedClose, impl_.get());
  impl_->window->hide();
  delete impl_->window;  // and every control with it
}

ControlHandle DialogWindow::addTabs(int id, const DialogRect& r, const std::vector<std::string>& tabs) {
  // The tab row takes the first rowHeight pixels, which is 23 with font size 14, and every page
  // sits below it.
  const int tabHeight = rowHeight(impl_->spec.fontSize);
  impl_->window->begin();
  auto* strip = new Fl_Tabs(r.x, r.y, r.width, r.height);
  for (const std::string& name : tabs) {
    auto* page = new Fl_Group(r.x, r.y + tabHeight, r.width, r.height - tabHeight);
    page->copy_label(labelText(name).c_str());
    page->labelsize(impl_->spec.fontSize);
    page->box(FL_THIN_UP_BOX);
    page->end();
  }
  strip->end();
  // Calls back on each change of tab.
  strip->when(FL_WHEN_CHANGED);
  impl_->window->end();
  auto control = std::make_unique<Impl::Control>();
  control->widget = strip;
  control->id = id;
  control->tabs = true;
  return impl_->add(std::move(control));
}

DialogRect DialogWindow::tabPageArea(ControlHandle tabs) const {
  const auto* strip = static_cast<const Fl_Tabs*>(impl_->at(tabs).widget);
  // Every page has the same area, so the first page's area is used, less a 2-pixel border on each
  // side; the strip needs at least one tab.
  const Fl_Widget* page = strip->child(0);
  return {page->x() + 2, page->y() + 2, page->w() - 4, page->h() - 4};
}

ControlHandle DialogWindow::addControl(ControlKind kind, int id, const std::string& text, const DialogRect& r,
                                       bool visible, const std::vector<std::string>& items) {
  const int fontSize = impl_->spec.fontSize;
  impl_->window->begin();
  Fl_Widget* widget = nullptr;
  switch (kind) {
    case ControlKind::Static: {
      auto* box = new Fl_Box(r.x, r.y, r.width, r.height);
      box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
      widget = box;
      break;
    }
    case ControlKind::Paragraph: {
      auto* box = new Fl_Box(r.x, r.y, r.width, r.height);
      box->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_CLIP);
      widget = box;
      break;
    }
    case ControlKind::Edit: {
      auto* input = new Fl_Input(r.x, r.y, r.width, r.height);
      input->textsize(fontSize);
      input->value(text.c_str());
      input->when(FL_WHEN_CHANGED);
      widget = input;
      break;
    }
    case ControlKind::Button:
      widget = new Fl_Button(r.x, r.y, r.width, r.height);
      break;
    case ControlKind::DefaultButton:
      widget = new Fl_Return_Button(r.x, r.y, r.width, r.height);
      break;
    case ControlKind::CheckBox: {
      auto* box = new Fl_Check_Button(r.x, r.y, r.width, r.height);
      box->down_box(FL_DOWN_BOX);
      widget = box;
      break;
    }
    case ControlKind::DropDownList: {
      // A drop-down list takes its height from the font, not from the rect.
      auto* list = new Fl_Choice(r.x, r.y, r.width, rowHeight(fontSize));
      list->textsize(fontSize);
      for (const std::string& item : items) list->add(menuItemText(item).c_str());
      widget = list;
      break;
    }
    case ControlKind::Slider:
      widget = new TickSlider(r.x, r.y, r.width, r.height);
      // The slider never calls back; its value is read with position.
      widget->when(FL_WHEN_NEVER);
      break;
  }
  impl_->window->end();
  // These three kinds take no label: an edit shows its text as its value, a list shows its items,
  // and a slider shows its number.
  if (kind != ControlKind::Edit && kind != ControlKind::DropDownList && kind != ControlKind::Slider) {
    widget->copy_label(labelText(text).c_str());
  }
  if (!visible) widget->hide();
  auto control = std::make_unique<Impl::Control>();
  control->widget = widget;
  control->id = id;
  control->kind = kind;
  control->text = text;
  return impl_->add(std::move(control));
}

// A linear search in the order the controls were added: the first control with the id wins, and -1
// means there is none.
ControlHandle DialogWindow::find(int id) const {
  for (std::size_t i = 0; i < impl_->controls.size(); ++i) {
    if (impl_->controls[i]->id == id) return static_cast<ControlHandle>(i);
  }
  return -1;
}

int DialogWindow::controlCount() const { return static_cast<int>(impl_->controls.size()); }
int DialogWindow::controlId(ControlHandle control) const { return impl_->at(control).id; }
ControlKind DialogWindow::controlKind(ControlHandle control) const { return impl_->at(control).kind; }

DialogRect DialogWindow::rect(ControlHandle control) const {
  const Fl_Widget* w = impl_->at(control).widget;
  return {w->x(), w->y(), w->w(), w->h()};
}

int DialogWindow::labelWidth(ControlHandle control) const {
  const Fl_Widget* w = impl_->at(control).widget;
  if (w->label() == nullptr) return 0;
  fl_font(w->labelfont(), w->labelsize());
  int width = 0;
  int height = 0;
  // fl_measure with a width of 0 gives the unwrapped size of the text in the current font, which
  // the line above set to the label's font.
  fl_measure(w->label(), width, height, 0);
  // A label drawn inside its control keeps 3 pixels from either side.
  int needed = width + 6;
  // A check box also needs room for its box: at font size 14, a label 60 pixels wide needs 60 + 6
  // + 16 = 82.
  if (impl_->at(control).kind == ControlKind::CheckBox) needed += checkBoxSpace(w->labelsize());
  return needed;
}

void DialogWindow::move(ControlHandle control, int dx, int dy) {
  Fl_Widget* w = impl_->at(control).widget;
  w->position(w->x() + dx, w->y() + dy);
  impl_->window->redraw();
}

void DialogWindow::place(ControlHandle control, const DialogRect& r) {
  impl_->at(control).widget->resize(r.x, r.y, r.width, r.height);
  impl_->window->redraw();
}

bool DialogWindow::visible(ControlHandle control) const { return impl_->at(control).widget->visible() != 0; }

void DialogWindow::setVisible(ControlHandle control, bool visible) {
  Fl_Widget* w = impl_->at(control).widget;
  if (visible) {
    w->show();
  } else {
    w->hide();
  }
  impl_->window->redraw();
}

bool DialogWindow::enabled(ControlHandle control) const { return impl_->at(control).widget->active() != 0; }

void DialogWindow::setEnabled(ControlHandle control, bool enabled) {
  Fl_Widget* w = impl_->at(control).widget;
  if (enabled) {
    w->activate();
  } else {
    w->deactivate();
  }
  impl_->window->redraw();
}

std::string DialogWindow::text(ControlHandle control) const {
  const Impl::Control& c = impl_->at(control);
  // An edit's text is read live from the widget, while statics, buttons and check boxes return the
  // text as last given.
  if (c.kind == ControlKind::Edit) return static_cast<const Fl_Input*>(c.widget)->value();
  if (c.kind == ControlKind::DropDownList) {
    const int index = selection(control);
    const std::vector<std::string> all = items(control);
    // A list's text is its selected item, or empty when nothing is selected.
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : std::string();
  }
  return c.text;
}

void DialogWindow::setText(ControlHandle control, const std::string& text) {
  Impl::Control& c = impl_->at(control);
  if (c.kind == ControlKind::Edit) {
    // An edit keeps no copy of its text, and setting the value does not run the widget's callback.
    static_cast<Fl_Input*>(c.widget)->value(text.c_str());
    return;
  }
  c.text = text;
  c.widget->copy_label(labelText(text).c_str());
  impl_->window->redraw();
}

bool DialogWindow::checked(ControlHandle control) const {
  const Impl::Control& c = impl_->at(control);
  return c.kind == ControlKind::CheckBox && static_cast<const Fl_Button*>(c.widget)->value() != 0;
}

void DialogWindow::setChecked(ControlHandle control, bool checked) {
  Impl::Control& c = impl_->at(control);
  if (c.kind == ControlKind::CheckBox) static_cast<Fl_Button*>(c.widget)->value(checked ? 1 : 0);
}

int DialogWindow::selection(ControlHandle control) const {
  const Impl::Control& c = impl_->at(control);
  if (c.tabs) {
    const auto* strip = static_cast<const Fl_Tabs*>(c.widget);
    // find gives the index of the shown page among the strip's children, which is the tab's index.
    return strip->find(const_cast<Fl_Tabs*>(strip)->value());
  }
  if (c.kind == ControlKind::DropDownList) return static_cast<const Fl_Choice*>(c.widget)->value();
  return -1;
}

void DialogWindow::setSelection(ControlHandle control, int index) {
  Impl::Control& c = impl_->at(control);
  if (c.tabs) {
    auto* strip = static_cast<Fl_Tabs*>(c.widget);
    if (index >= 0 && index < strip->children()) strip->value(strip->child(index));
    impl_->window->redraw();
  } else if (c.kind == ControlKind::DropDownList) {
    auto* list = static_cast<Fl_Choice*>(c.widget);
    // Fl_Choice's size counts the closing null item, so 3 items give size 4 and valid indexes 0 to
    // 2; any other index clears the selection.
    if (index >= 0 && index < list->size() - 1) {
      list->value(index);
    } else {
      list->value(-1);
    }
    list->redraw();
  }
}

std::vector<std::string> DialogWindow::items(ControlHandle control) const {
  const Impl::Control& c = impl_->at(control);
  std::vector<std::string> all;
  if (c.kind != ControlKind::DropDownList) return all;
  const auto* list = static_cast<const Fl_Choice*>(c.widget);
  // The i + 1 bound leaves out the terminating item.
  for (int i = 0; i + 1 < list->size(); ++i) {
    const char* label = list->text(i);
    all.emplace_back(label != nullptr ? label : "");
  }
  return all;
}

int DialogWindow::position(ControlHandle control) const {
  const Impl::Control& c = impl_->at(control);
  if (c.kind != ControlKind::Slider) return 0;
  // The value is rounded, so 49.6 reads as 50.
  return static_cast<int>(std::lround(static_cast<const Fl_Slider*>(c.widget)->value()));
}

void DialogWindow::setPosition(ControlHandle control, int position) {
  Impl::Control& c = impl_->at(control);
  // Positions outside 0 to 100 are clamped, so 150 becomes 100.
  if (c.kind == ControlKind::Slider) static_cast<Fl_Slider*>(c.widget)->value(std::clamp(position, 0, 100));
}

void DialogWindow::userPress(ControlHandle control) {
  Impl::Control& c = impl_->at(control);
  // An inactive control ignores simulated input, as it would ignore real input.
  if (!c.widget->active()) return;
  // A check box is toggled before the callback runs, so the procedure sees the new state.
  if (c.kind == ControlKind::CheckBox) setChecked(control, !checked(control));
  c.widget->do_callback();
}

void DialogWindow::userType(ControlHandle control, const std::string& text) {
  Impl::Control& c = impl_->at(control);
  if (c.kind != ControlKind::Edit || !c.widget->active()) return;
  setText(control, text);
  // The callback raises EditChanged, which setText alone does not.
  c.widget->do_callback();
}

void DialogWindow::userPick(ControlHandle control, int index) {
  Impl::Control& c = impl_->at(control);
  if (!c.widget->active()) return;
  setSelection(control, index);
  c.widget->do_callback();
}

void DialogWindow::userClose() { impl_->notify(DialogEvent::Close, 0); }

void DialogWindow::startTimer(int id, int milliseconds) {
  // Restarting an id first removes its pending timeout, so one id never has two.
  stopTimer(id);
  auto& key = impl_->timerKeys[id];
  // The key is made once per id and then reused, so FLTK's data pointer for that id stays the same
  // across restarts.
  if (!key) key = std::make_unique<Impl::TimerKey>(Impl::TimerKey{impl_.get(), id});
  // Negative periods become 0. The first call is due one period from now.
  const std::chrono::milliseconds period(std::max(milliseconds, 0));
  impl_->timers[id] = Impl::Timer{period, std::chrono::steady_clock::now() + period};
  Fl::add_timeout(std::chrono::duration<double>(period).count(), Impl::onTimer, key.get());
}

void DialogWindow::stopTimer(int id) {
  // Erasing the entry already silences a pending call, since onTimer ignores ids it cannot find;
  // removing the timeout also spares that call.
  impl_->timers.erase(id);
  const auto key = impl_->timerKeys.find(id);
  if (key != impl_->timerKeys.end()) Fl::remove_timeout(Impl::onTimer, key->second.get());
}

bool DialogWindow::timerRunning(int id) const { return impl_->timers.count(id) != 0; }

void DialogWindow::show() {
  impl_->window->show();
  // FLTK keeps a new window on the screen; an unmanaged one can be moved
  // off it at once, before anything is drawn.
  if (impl_->spec.background) impl_->window->position(-32000, -32000);
}

// closed makes this false from close onwards, which ends run and processEvents.
bool DialogWindow::shown() const { return impl_->window->shown() != 0 && !impl_->closed; }

DialogRect DialogWindow::frame() const {
  const Fl_Window* w = impl_->window;
  return {w->x(), w->y(), w->w(), w->h()};
}

// The Close notice is delivered on a later pass of the event loop rather than now; the destructor
// removes it if it is still pending.
void DialogWindow::postClose() { Fl::add_timeout(0.0, Impl::onPostedClose, impl_.get()); }

void DialogWindow::close() {
  impl_->closed = true;
  // The timer keys stay, so a later startTimer reuses them.
  for (const auto& [id, key] : impl_->timerKeys) Fl::remove_timeout(Impl::onTimer, key.get());
  impl_->timers.clear();
  // A message box open over the window goes with it, as if closed without
  // an answer; its loop would otherwise keep the program waiting.
  while (Fl_Window* box = Fl::modal()) box->hide();
  impl_->window->hide();
}

// Loops until the window is closed or hidden; kLongestWait bounds each wait, so the check repeats.
void DialogWindow::run() {
  while (shown()) Fl::wait(kLongestWait);
}

// Returns false when the window was not shown to begin with, or when it is gone after the wait.
bool DialogWindow::processEvents(double seconds) {
  if (!shown()) return false;
  Fl::wait(seconds);
  return shown();
}

DialogPicture DialogWindow::picture() {
  DialogPicture picture;
  Fl_Window* window = impl_->window;
  // A hidden or closed window gives an empty picture, which saveLauncherWindowShot rejects by its
  // zero size.
  if (!shown()) return picture;
  Fl_Image_Surface surface(window->w(), window->h());
  // Drawing goes to the offscreen surface until the display device is made current again below.
  // The fill gives the window's own background where widgets draw none.
  surface.set_current();
  fl_color(window->color());
  fl_rectf(0, 0, window->w(), window->h());
  surface.draw(window);
  std::unique_ptr<Fl_RGB_Image> image(surface.image());
  Fl_Display_Device::display_device()->set_current();
  // Images with fewer than 3 channels are refused, because the copy reads three bytes per pixel.
  if (!image || image->d() < 3 || image->data() == nullptr) return picture;
  picture.width = image->w();
  picture.height = image->h();
  const int depth = image->d();
  // An ld of 0 means the rows are packed, so a 100-pixel RGBA image has lines of 400 bytes.
  const int line = image->ld() != 0 ? image->ld() : image->w() * depth;
  const auto* data = reinterpret_cast<const std::uint8_t*>(image->data()[0]);
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* from = data + static_cast<std::ptrdiff_t>(y) * line + static_cast<std::ptrdiff_t>(x) * depth;
      std::uint8_t* to = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
      // Only the first three channels are kept, so an alpha channel is dropped.
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
  return picture;
}

int DialogWindow::messageBox(const MessageBoxRequest& request) {
  // A closed window takes its boxes with it: one asked now would wait for
  // an answer that nobody is left to give.
  if (impl_->closed) return -1;
  // With no answerer set, the box counts as closed without an answer, which is -1.
  return impl_->answerers.messageBox ? impl_->answerers.messageBox(request) : -1;
}

std::optional<std::string> DialogWindow::chooseFolder(const FolderRequest& request) {
  if (!impl_->answerers.chooseFolder) return std::nullopt;
  return impl_->answerers.chooseFolder(request);
}

// Replaces both answerers. An empty function makes messageBox return -1 and chooseFolder return
// nullopt.
void DialogWindow::setAnswerers(DialogAnswerers answerers) { impl_->answerers = std::move(answerers); }

}  // namespace krv::platform
