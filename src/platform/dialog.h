// A small modal dialog in a window of its own: labels, group boxes, radio
// groups, check boxes and push buttons laid out by the caller, drawn with the
// gfx layer on a device of the window's own and worked with the mouse and the
// keyboard (Tab and Shift+Tab between controls, the arrows within a radio
// group, Space to toggle or press, Enter for the default button, Escape and the
// close box for the cancel button). Text is drawn with FreeType from the font
// bytes given, or from the system's IPAPGothic.
//
// Form holds the controls and their values and turns input into outcomes
// without any window, so the behaviour can be driven directly; RunModal shows
// it. Runs before the game window exists; nothing here knows what the
// controls mean.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::gfx {
struct Image;
}

namespace platform::dialog {

// Dialog pixels, origin top-left.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

enum class WidgetKind { Label, GroupBox, Radio, Check, Button };

// Enter presses the default button; Escape and the close box the cancel button.
enum class ButtonRole { Plain, Default, Cancel };

struct Widget {
  WidgetKind kind = WidgetKind::Label;
  int id = 0;            // control id; 0 for labels and group boxes
  int group = 0;         // radio buttons: the id of their group
  std::string caption;   // UTF-8
  Rect rect;             // a check or radio button's rect holds its box and caption
  bool checked = false;  // radio and check buttons
  ButtonRole role = ButtonRole::Plain;
};

enum class Key { Tab, BackTab, Up, Down, Left, Right, Space, Enter, Escape };

// One piece of input: a click (press and release) at a point, a key, or the close box.
struct Event {
  enum class Kind { Click, Key, Close };
  Kind kind = Kind::Click;
  int x = 0;
  int y = 0;
  Key key = Key::Space;
};

// What an event did: the control whose value the user changed or clicked, and
// the button pressed (0 for none).
struct Outcome {
  int changed = 0;
  int pressed = 0;
};

class Form {
 public:
  Form(int width, int height, std::string titleUtf8);

  void AddLabel(const Rect& rect, std::string caption);
  void AddGroupBox(const Rect& rect, std::string caption);
  // Radio buttons of one group share `group`; their index is their order of addition.
  void AddRadio(int group, int id, const Rect& rect, std::string caption);
  void AddCheck(int id, const Rect& rect, std::string caption);
  void AddButton(int id, const Rect& rect, std::string caption, ButtonRole role = ButtonRole::Plain);

  // Index of the checked button of `group`; -1 when none is.
  int RadioIndex(int group) const;
  // Checks button `index` of `group` and clears the others; an index outside the group clears them all.
  void SetRadioIndex(int group, int index);
  // State of check box `id`; false for an unknown id.
  bool Checked(int id) const;
  void SetChecked(int id, bool checked);

  // Applies one piece of input to the controls and the focus.
  Outcome Handle(const Event& event);

  // The control with the keyboard focus (its id); 0 when there is none.
  int Focus() const;
  int DefaultButton() const;
  int CancelButton() const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Title() const { return title_; }
  const std::vector<Widget>& Widgets() const { return widgets_; }

 private:
  Widget* Find(int id);
  const Widget* Find(int id) const;
  // Indices of the tab stops in order: each check and button, and one per radio group.
  std::vector<size_t> TabStops() const;
  size_t TabStopOf(size_t index) const;
  void MoveFocus(int step);
  Outcome SelectRadio(Widget& radio);
  Outcome Activate(Widget& widget);
  Outcome StepRadio(int step);
  void EnsureFocus();

  int width_;
  int height_;
  std::string title_;
  std::vector<Widget> widgets_;
  int focus_ = 0;
};

struct RunOptions {
  // Told of every control the user changed or clicked, at once.
  std::function<void(int id)> onControl;
  // The font's bytes; empty takes the system's IPAPGothic ("ipagp.ttf"), and
  // without any font the controls are drawn without their text.
  std::vector<uint8_t> fontBytes;
  // Test hook: each drawn frame as it stands before it is shown.
  std::function<void(const gfx::Image& frame)> onFrame;
};

// Shows `form` in a window of its own, centred, until a button is pressed
// (its id is returned) or the window is closed, Escape is hit or a quit
// signal comes (the cancel button's id). The GL context current at the call
// is current again afterwards. -1, with nothing shown, when no window or drawing device can be
// had. The window is gone and its events flushed when this returns.
int RunModal(Form& form, const RunOptions& options);

// Test hook: input delivered before the window's own, as if the user made it.
void PushEvent(const Event& event);

// Width in pixels of `textUtf8` in the dialog's font (the system's IPAPGothic
// when `fontBytes` is empty); 0 without a font.
int TextWidth(const std::string& textUtf8, const std::vector<uint8_t>& fontBytes);

// A message box: `textUtf8` on one line and an OK button, run as RunModal
// runs a form (a quit signal or the close box of any window closes it too).
int RunMessage(const std::string& textUtf8, const std::string& captionUtf8);

}  // namespace platform::dialog
