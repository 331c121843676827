// The dialog's controls and how input moves them, without any window.
#include <utility>

#include "platform/dialog.h"

namespace platform::dialog {

namespace {
// Tells the kinds that take focus and clicks from the labels and group boxes, which are only
// drawn. Handle skips the latter, so a group box never swallows a click meant for a control inside
// its frame.
bool Focusable(const Widget& w) {
  return w.kind == WidgetKind::Radio || w.kind == WidgetKind::Check || w.kind == WidgetKind::Button;
}
}  // namespace

Form::Form(int width, int height, std::string titleUtf8) : width_(width), height_(height), title_(std::move(titleUtf8)) {}

void Form::AddLabel(const Rect& rect, std::string caption) {
  widgets_.push_back({WidgetKind::Label, 0, 0, std::move(caption), rect});
}

void Form::AddGroupBox(const Rect& rect, std::string caption) {
  widgets_.push_back({WidgetKind::GroupBox, 0, 0, std::move(caption), rect});
}

void Form::AddRadio(int group, int id, const Rect& rect, std::string caption) {
  widgets_.push_back({WidgetKind::Radio, id, group, std::move(caption), rect});
  EnsureFocus();
}

void Form::AddCheck(int id, const Rect& rect, std::string caption) {
  widgets_.push_back({WidgetKind::Check, id, 0, std::move(caption), rect});
  EnsureFocus();
}

void Form::AddButton(int id, const Rect& rect, std::string caption, ButtonRole role) {
  Widget button{WidgetKind::Button, id, 0, std::move(caption), rect};
  button.role = role;
  widgets_.push_back(std::move(button));
  EnsureFocus();
}

// Must run right after a push, since back() is taken to be the control just added. The first
// control with a non-zero id gets the focus and later additions leave it there.
void Form::EnsureFocus() {
  if (focus_ == 0) focus_ = widgets_.back().id;
}

// Id 0 never matches, because labels and group boxes carry it and focus_ uses it for no focus.
// With duplicate ids the first added wins. The pointer goes into widgets_, so adding another
// widget may invalidate it.
Widget* Form::Find(int id) {
  for (Widget& w : widgets_) {
    if (w.id == id && id != 0) return &w;
  }
  return nullptr;
}

// Casting const away is sound here because the other overload only reads the widgets.
const Widget* Form::Find(int id) const { return const_cast<Form*>(this)->Find(id); }

int Form::RadioIndex(int group) const {
  int index = 0;
  for (const Widget& w : widgets_) {
    if (w.kind != WidgetKind::Radio || w.group != group) continue;
    if (w.checked) return index;
    ++index;
  }
  return -1;
}

void Form::SetRadioIndex(int group, int index) {
  int at = 0;
  for (Widget& w : widgets_) {
    if (w.kind != WidgetKind::Radio || w.group != group) continue;
    // The counter advances only for members of the group, so index 1 of three buttons gives false,
    // true, false, and -1 matches none. The focus is not moved.
    w.checked = at++ == index;
  }
}

bool Form::Checked(int id) const {
  const Widget* w = Find(id);
  return w != nullptr && w->kind == WidgetKind::Check && w->checked;
}

void Form::SetChecked(int id, bool checked) {
  Widget* w = Find(id);
  if (w != nullptr && w->kind == WidgetKind::Check) w->checked = checked;
}

int Form::Focus() const { return focus_; }

// The first button with the role wins; 0 means there is none, which Handle passes on as no press.
int Form::DefaultButton() const {
  for (const Widget& w : widgets_) {
    if (w.kind == WidgetKind::Button && w.role == ButtonRole::Default) return w.id;
  }
  return 0;
}

int Form::CancelButton() const {
  for (const Widget& w : widgets_) {
    if (w.kind == WidgetKind::Button && w.role == ButtonRole::Cancel) return w.id;
  }
  return 0;
}

std::vector<size_t> Form::TabStops() const {
  std::vector<size_t> stops;
  for (size_t i = 0; i < widgets_.size(); ++i) {
    const Widget& w = widgets_[i];
    if (!Focusable(w)) continue;
    if (w.kind == WidgetKind::Radio) {
      // A group is one stop, at its checked button (its first while none is).
      bool seen = false;
      for (size_t s : stops) seen = seen || (widgets_[s].kind == WidgetKind::Radio && widgets_[s].group == w.group);
      if (seen) continue;
      size_t stop = i;
      // Starting at i is enough: this is the group's first member, or an earlier one would have
      // made the stop already.
      for (size_t k = i; k < widgets_.size(); ++k) {
        const Widget& other = widgets_[k];
        if (other.kind == WidgetKind::Radio && other.group == w.group && other.checked) {
          stop = k;
          break;
        }
      }
      stops.push_back(stop);
      continue;
    }
    stops.push_back(i);
  }
  return stops;
}

// The stop that holds widget `index` (a radio button counts as its group's stop).
size_t Form::TabStopOf(size_t index) const {
  const std::vector<size_t> stops = TabStops();
  for (size_t s = 0; s < stops.size(); ++s) {
    const Widget& stop = widgets_[stops[s]];
    const Widget& w = widgets_[index];
    // Matching by group matters because the focus may sit on a radio button other than the checked
    // one that TabStops lists.
    if (stops[s] == index || (stop.kind == WidgetKind::Radio && w.kind == WidgetKind::Radio && stop.group == w.group)) {
      return s;
    }
  }
  return 0;
}

void Form::MoveFocus(int step) {
  const std::vector<size_t> stops = TabStops();
  if (stops.empty()) return;
  size_t current = 0;
  for (size_t i = 0; i < widgets_.size(); ++i) {
    if (widgets_[i].id == focus_ && Focusable(widgets_[i])) current = TabStopOf(i);
  }
  const size_t count = stops.size();
  // Stepping back adds count - 1 rather than subtracting, so the unsigned sum cannot drop below
  // zero. With 3 stops, back from 0 gives (0 + 3 + 2) % 3 = 2, and forward from 2 gives (2 + 3 +
  // 1) % 3 = 0.
  const size_t next = (current + count + static_cast<size_t>(step > 0 ? 1 : count - 1)) % count;
  focus_ = widgets_[stops[next]].id;
}

Outcome Form::SelectRadio(Widget& radio) {
  for (Widget& w : widgets_) {
    // Compares addresses, not ids, so exactly one member of the group ends up checked.
    if (w.kind == WidgetKind::Radio && w.group == radio.group) w.checked = &w == &radio;
  }
  focus_ = radio.id;
  return {radio.id, 0};
}

// Shared by clicks and Space. A button changes no value and is only reported as pressed; a radio
// button is reported as changed even if it was checked already.
Outcome Form::Activate(Widget& w) {
  focus_ = w.id;
  switch (w.kind) {
    case WidgetKind::Radio:
      return SelectRadio(w);
    case WidgetKind::Check:
      w.checked = !w.checked;
      return {w.id, 0};
    case WidgetKind::Button:
      return {0, w.id};
    default:
      return {};
  }
}

// The arrows select the neighbour in the focused radio group, wrapping round.
Outcome Form::StepRadio(int step) {
  Widget* focused = Find(focus_);
  if (focused == nullptr || focused->kind != WidgetKind::Radio) return {};
  std::vector<Widget*> members;
  size_t at = 0;
  for (Widget& w : widgets_) {
    if (w.kind != WidgetKind::Radio || w.group != focused->group) continue;
    // Taken before the push, so it is the focused button's own position among the members.
    if (&w == focused) at = members.size();
    members.push_back(&w);
  }
  const size_t count = members.size();
  const size_t next = (at + count + static_cast<size_t>(step > 0 ? 1 : count - 1)) % count;
  return SelectRadio(*members[next]);
}

Outcome Form::Handle(const Event& event) {
  switch (event.kind) {
    case Event::Kind::Close:
      // Closing leaves the values as the user set them; without a cancel button the outcome is 0,
      // no press.
      return {0, CancelButton()};
    case Event::Kind::Click:
      // The last added lies on top.
      for (size_t i = widgets_.size(); i-- > 0;) {
        Widget& w = widgets_[i];
        if (Focusable(w) && w.rect.Contains(event.x, event.y)) return Activate(w);
      }
      return {};
    case Event::Kind::Key:
      break;
  }
  switch (event.key) {
    case Key::Tab:
      MoveFocus(1);
      return {};
    case Key::BackTab:
      MoveFocus(-1);
      return {};
    case Key::Up:
    case Key::Left:
      return StepRadio(-1);
    case Key::Down:
    case Key::Right:
      return StepRadio(1);
    case Key::Space:
      if (Widget* w = Find(focus_)) return Activate(*w);
      return {};
    case Key::Enter: {
      const Widget* w = Find(focus_);
      // A focused button takes Enter ahead of the default button; from a check box or radio button
      // Enter goes to the default.
      if (w != nullptr && w->kind == WidgetKind::Button) return {0, w->id};
      return {0, DefaultButton()};
    }
    case Key::Escape:
      return {0, CancelButton()};
  }
  return {};
}

}  // namespace platform::dialog
