#pragma once
// The window of the small toolkit for the launcher and the setup: one
// fixed-size window of standard controls addressed by identifiers, whose
// notifications reach one procedure; timers; the modal message box and
// folder chooser asked through answerers that tests replace; and a picture
// of the window drawn offscreen. Built on FLTK, whose headers stay inside
// the toolkit's sources.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog/folder_chooser.h"
#include "platform/dialog/message_box.h"
#include "platform/icon_picture.h"

namespace krv::platform {

struct DialogRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const DialogRect&) const = default;
};

enum class ControlKind {
  Static,         // a line of text
  Paragraph,      // text of several lines, wrapped at the width, from the top
  Edit,           // one line of input, scrolling sideways
  Button,         // a push button
  DefaultButton,  // the push button that Enter presses
  CheckBox,       // a box that toggles when pressed
  DropDownList,   // a closed list of items; the rect's height is that of the opened list
  Slider,         // 0 to 100 with a tick every 10, its value shown at its right end
};

// What reaches the window's procedure.
enum class DialogEvent {
  EditChanged,  // the user changed an edit's text (id: the edit)
  TabChanged,   // the user picked another tab (id: the tab control)
  Command,      // a button or check box was pressed, a list item picked (id: the control)
  Timer,        // a timer fired (id: the timer)
  Close,        // the close box, or postClose; the window stays until close()
};

struct DialogNotice {
  DialogEvent event = DialogEvent::Command;
  int id = 0;
};

// Index of a control in its window, in the order of creation.
using ControlHandle = int;

// An RGB picture, rows top down, 3 bytes a pixel (red, green, blue).
struct DialogPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// Who answers the two modal dialogs: by default the user, through FLTK's
// boxes and its native folder chooser (showMessageBox, showFolderChooser);
// tests put answering doubles here.
struct DialogAnswerers {
  // The index of the button pressed; -1 when the box was closed without one.
  std::function<int(const MessageBoxRequest&)> messageBox;
  // The folder chosen; nothing when the user cancelled.
  std::function<std::optional<std::string>(const FolderRequest&)> chooseFolder;
};

struct DialogWindowSpec {
  std::string title;
  std::string windowClass;  // the X11 class of the window
  int clientWidth = 0;
  int clientHeight = 0;
  int fontSize = 12;  // the controls' text, in pixels
  // Opened at (-32000, -32000), unmanaged: no taskbar entry, no focus.
  bool background = false;
  // The window's icon in the sizes it comes in; the desktop picks one.
  std::vector<IconPicture> icons;
};

class DialogWindow {
 public:
  using Procedure = std::function<void(DialogWindow&, const DialogNotice&)>;

  // The window, not shown yet. The procedure gets every notification.
  DialogWindow(const DialogWindowSpec& spec, Procedure procedure);
  ~DialogWindow();
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  // A tab control with the tabs in order, the first one picked.
  ControlHandle addTabs(int id, const DialogRect& rect, const std::vector<std::string>& tabs);
  // The area of a tab control's pages, in window coordinates.
  DialogRect tabPageArea(ControlHandle tabs) const;
  // A control of the kind; items fill a drop-down list in order.
  ControlHandle addControl(ControlKind kind, int id, const std::string& text, const DialogRect& rect,
                           bool visible, const std::vector<std::string>& items = {});

  // The first control with the identifier; -1 when there is none.
  ControlHandle find(int id) const;
  int controlCount() const;
  int controlId(ControlHandle control) const;
  ControlKind controlKind(ControlHandle control) const;

  DialogRect rect(ControlHandle control) const;
  // The width the control needs to show its whole text on one line: the
  // text in the control's font with the margins a label keeps, and for a
  // check box the box before it.
  int labelWidth(ControlHandle control) const;
  void move(ControlHandle control, int dx, int dy);
  void place(ControlHandle control, const DialogRect& rect);
  bool visible(ControlHandle control) const;
  void setVisible(ControlHandle control, bool visible);
  // A disabled control is greyed out and ignores the user.
  bool enabled(ControlHandle control) const;
  void setEnabled(ControlHandle control, bool enabled);

  // The text of a static, edit, button or check box; a list's picked item.
  std::string text(ControlHandle control) const;
  void setText(ControlHandle control, const std::string& text);
  bool checked(ControlHandle control) const;
  void setChecked(ControlHandle control, bool checked);
  // A list's picked item (-1 for none), a tab control's tab.
  int selection(ControlHandle control) const;
  void setSelection(ControlHandle control, int index);
  std::vector<std::string> items(ControlHandle control) const;
  // A slider's position, 0 to 100.
  int position(ControlHandle control) const;
  void setPosition(ControlHandle control, int position);

  // What the user does, through the controls' own callbacks, for tests and
  // scripted runs: press a button or check box, type an edit's whole text,
  // pick a list item or a tab, click the close box. A disabled control
  // ignores them, as it ignores the mouse.
  void userPress(ControlHandle control);
  void userType(ControlHandle control, const std::string& text);
  void userPick(ControlHandle control, int index);
  void userClose();

  // Timers repeat every period until stopped, the first notice a period
  // after the start and none before its time; starting a running one
  // restarts it with the new period.
  void startTimer(int id, int milliseconds);
  void stopTimer(int id);
  bool timerRunning(int id) const;

  // Shows the window; a background window at (-32000, -32000).
  void show();
  bool shown() const;
  DialogRect frame() const;  // the window's position and client size on the screen
  // Delivers Close to the procedure from the loop, after what runs now.
  void postClose();
  // Hides the window for good, and a message box open over it; run() then
  // returns.
  void close();
  // Handles events until the window is closed.
  void run();
  // Handles what is due, waiting at most the seconds for something; false
  // once the window is closed.
  bool processEvents(double seconds);

  // The client area drawn offscreen, so a window off the screen is pictured
  // too; empty when the window is not shown.
  DialogPicture picture();

  // The modal dialogs, answered by the answerers. A message box asked
  // once the window is closed is not shown: -1, as for one that closed
  // with the window.
  int messageBox(const MessageBoxRequest& request);
  std::optional<std::string> chooseFolder(const FolderRequest& request);
  void setAnswerers(DialogAnswerers answerers);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace krv::platform
