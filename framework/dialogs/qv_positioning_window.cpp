#include "framework/dialogs/qv_positioning_window.h"

#include <algorithm>

#include "framework/dialogs/qv_dialog.h"
#include "guikit/widgets/windows/peg_dialog.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "platform/host_display.h"

namespace {

constexpr uint16_t kPromptStyle = 0x6041;
constexpr uint16_t kButtonStyle = 0x8080;
constexpr uint16_t kButtonColour = 0xFFFF;
constexpr int kComboHeight = 28;
constexpr int kMinimumContentWidth = 204;
constexpr int kButtonRoom = 42;
// The status bar's rows below a dialog, the dialog's distance from the
// screen's sides when it spans the screen, the gap between two columns of
// rows and the height a column is laid out in before it is folded.
constexpr int kStatusBarRoom = 33;
constexpr int16_t kScreenMargin = 4;
constexpr int16_t kColumnGap = 10;
constexpr int16_t kUnlimitedHeight = 2000;

// Key codes that move between the controls.
constexpr uint16_t kKeyPageUp = 604;
constexpr uint16_t kKeyPageDown = 605;
constexpr uint16_t kKeyUp = 606;
constexpr uint16_t kKeyDown = 607;

// Signals of a one-line field.
constexpr uint8_t kFieldEditDone = 10;
constexpr uint8_t kFieldUp = 11;
constexpr uint8_t kFieldDown = 12;
constexpr uint8_t kFieldEnter = 13;


// A combo box counts 28 pixels high from its top.
PegRect CountedRect(const PegThing* thing) {
  PegRect r = thing->outer;
  if (thing->type_code == kTypeComboBox) r.bottom = I16(r.top + kComboHeight - 1);
  return r;
}

bool IsValidatedClick(uint16_t id) { return id == 1002 || id == 1006 || id == 1020 || id == 1023; }

bool IsPassedClick(uint16_t id) {
  return id == 1000 || (id >= 1003 && id <= 1005) || id == 1007 || id == 1008 || id == 1021 || id == 1022 ||
         id == 1024 || id == 1025;
}

const char* MessageOr(uint32_t id, const char* fallback) {
  const char* text = kit_shell::GetMessageText(id);
  return text != nullptr ? text : fallback;
}

}  // namespace

QVPositioningWindow::QVPositioningWindow(const PegRect& rect, uint16_t style_value)
    : PegWindow(rect, style_value), QVValidatingThing(this) {
  type_code = kTypePositioningWindow;
  // A press on a prompt or between the rows presses nothing: the field the
  // user was typing in keeps the focus (Enter after the last field still
  // gives the window itself the focus, and its keys then move to a field).
  AddStatus(kStatusPressKeepsFocus);
}

QVPositioningWindow::~QVPositioningWindow() { column_.DeleteItems(); }

// ---- rows ------------------------------------------------------------------------------

void QVPositioningWindow::AddRow(const char* prompt_text, PegThing* control, uint32_t flags) {
  PegRect row = outer;
  PegPrompt* prompt = nullptr;
  if (prompt_text != nullptr) {
    prompt = new PegPrompt(0, 0, prompt_text, 0, kPromptStyle, PegGetDefaultFont());
    AddChildToEnd(prompt, true);
    row.bottom = I16(row.top + prompt->outer.Height());
  }
  if (control != nullptr) {
    if (control->id == 0) control->id = ++next_id_;
    AddChildToEnd(control, true);
    const PegRect r = CountedRect(control);
    row.top = r.top;
    row.bottom = r.bottom;
  }
  if (prompt == nullptr && control == nullptr) return;
  auto* positions = new PositionRow(row);
  if (prompt != nullptr) {
    auto* item = new PositionThing(prompt);
    item->SetFixedSize((flags & kRowFixedPrompt) != 0);
    positions->Items().Append(item);
  }
  if (control != nullptr) {
    auto* item = new PositionThing(control);
    item->SetFixedSize((flags & kRowFixedControl) != 0);
    positions->Items().Append(item);
  }
  column_.Items().Append(positions);
}

void QVPositioningWindow::AddPromptRow(uint32_t message_id, PegThing* control, uint32_t flags) {
  AddRow(message_id != 0 ? MessageOr(message_id, "") : nullptr, control, flags);
}

void QVPositioningWindow::ResetLayout() {
  column_.natural = outer;
  column_.placed = outer;
  // The rows stack at their own pitch, past the window's bottom when they
  // need to (a column that stopped there piled its last rows on one
  // another); FitSize then takes the window to them.
  column_.placed.bottom = static_cast<int16_t>(outer.top + kUnlimitedHeight);
  column_.Position();
}

void QVPositioningWindow::Arrange() {
  ResetLayout();
  AddOkCancel();
  PlaceDialog();
}

void QVPositioningWindow::Fit() {
  ResetLayout();
  KeepRowsWithin();
  FoldIntoTwoColumns();
  FitSize(true);
  MakeRoomForOpenLists();
  AddOkCancel();
  PlaceDialog();
}

void QVPositioningWindow::MakeRoomForOpenLists() {
  if (parent == nullptr) return;
  // An open list ends at the dialog's client bottom, or opens upwards where
  // the room above its box is larger; a list that neither way shows whole
  // (a one-row dialog) makes the dialog taller, as long as the dialog still
  // fits above the status bar.
  int needed = 0;
  for (const PegThing* c = first_child; c != nullptr; c = c->next) {
    const auto* combo = dynamic_cast<const PegComboBox*>(c);
    if (combo == nullptr) continue;
    const int open_bottom = combo->outer.top + combo->OpenHeight() - 1;
    const int above = combo->outer.top - parent->client.top;
    if (open_bottom <= parent->client.bottom || above >= combo->OpenHeight() - 24) continue;
    needed = std::max(needed, open_bottom - parent->client.bottom);
  }
  if (needed == 0 || parent->outer.Height() + needed > platform::LcdHeight() - kStatusBarRoom) return;
  Resize(PegRect::Make(outer.left, outer.top, outer.right, outer.bottom + needed));
  parent->Resize(PegRect::Make(parent->outer.left, parent->outer.top, parent->outer.right, parent->outer.bottom + needed));
}

void QVPositioningWindow::FoldIntoTwoColumns() {
  const int32_t rows = static_cast<int32_t>(column_.Count());
  if (parent == nullptr || rows < 2) return;
  const int frame = parent->outer.Height() - outer.Height();
  const int needed = ChildrenBounds().bottom - outer.top + 5 + kButtonRoom + frame;
  if (needed <= platform::LcdHeight() - kStatusBarRoom) return;
  // The dialog spans the screen; each column takes half its window.
  const int16_t widen = static_cast<int16_t>(platform::LcdWidth() - 2 * kScreenMargin - parent->outer.Width());
  if (widen <= 0) return;
  const int16_t left = static_cast<int16_t>(kScreenMargin - parent->outer.left);
  parent->Resize(PegRect::Make(kScreenMargin, parent->outer.top, parent->outer.right + left + widen, parent->outer.bottom));
  Resize(PegRect::Make(outer.left, outer.top, outer.right + widen, outer.bottom));
  const int16_t width = static_cast<int16_t>((outer.Width() - kColumnGap) / 2);
  column_.natural = outer;
  column_.placed = outer;
  column_.natural.right = column_.placed.right = static_cast<int16_t>(outer.left + width - 1);
  column_.placed.bottom = static_cast<int16_t>(outer.top + kUnlimitedHeight);
  column_.Position();
  // The second half moves up beside the first.
  const int32_t half = (rows + 1) / 2;
  const int16_t dx = static_cast<int16_t>(width + kColumnGap);
  const int16_t dy = static_cast<int16_t>(column_.Items().ItemAt(0)->placed.top - column_.Items().ItemAt(half)->placed.top);
  for (int32_t r = 0; r < rows; ++r) {
    const bool second = r >= half;
    auto* row = static_cast<PositionGroup*>(column_.Items().ItemAt(r));
    if (second) row->placed.Shift(dx, dy);
    const int16_t right = static_cast<int16_t>(outer.left + width - 1 + (second ? dx : 0));
    for (uint32_t i = 0; i < row->Count(); ++i) {
      auto* item = static_cast<PositionThing*>(row->Items().ItemAt(static_cast<int32_t>(i)));
      PegThing* thing = item->Thing();
      if (second) {
        item->placed.Shift(dx, dy);
        if (thing != nullptr) thing->Shift(dx, dy);
      }
      EndWithin(thing, right);
    }
  }
}

// A control that kept a width wider than its column ends at the column's
// edge, inside the screen and the pen's reach.
void QVPositioningWindow::EndWithin(PegThing* thing, int16_t right) {
  if (thing != nullptr && thing->outer.right > right && thing->outer.left < right)
    thing->Resize(PegRect::Make(thing->outer.left, thing->outer.top, right, thing->outer.bottom));
}

void QVPositioningWindow::KeepRowsWithin() {
  const int16_t right = static_cast<int16_t>(outer.right - 5);
  for (PegThing* c = first_child; c != nullptr; c = c->next) EndWithin(c, right);
}

// ---- size and place ----------------------------------------------------------------------

PegRect QVPositioningWindow::ChildrenBounds() const {
  PegRect bounds = PegRect::Make(outer.left, outer.top, outer.left, outer.top);
  for (const PegThing* c = first_child; c != nullptr; c = c->next) {
    const PegRect r = CountedRect(c);
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  return bounds;
}

void QVPositioningWindow::FitSize(bool room_for_buttons) {
  PegRect bounds = ChildrenBounds();
  bounds = PegRect::Make(bounds.left - 5, bounds.top - 5, bounds.right + 5, bounds.bottom + 5);
  const int content_width = std::max<int>(bounds.right - outer.left, kMinimumContentWidth);
  PegRect fitted = outer;
  if (fitted.right - fitted.left > content_width) fitted.right = I16(fitted.left + content_width);
  fitted.bottom = I16(bounds.bottom + (room_for_buttons ? kButtonRoom : 0));
  Resize(fitted);
  if (parent == nullptr) return;
  // The dialog keeps its margins around the window.
  const PegRect& c = parent->client;
  PegRect d = parent->outer;
  d.left = I16(d.left + outer.left - c.left);
  d.top = I16(d.top + outer.top - c.top);
  d.right = I16(d.right + outer.right - c.right);
  d.bottom = I16(d.bottom + outer.bottom - c.bottom);
  parent->Resize(d);
}

void QVPositioningWindow::PlaceDialog() {
  if (parent == nullptr) return;
  const int W = platform::LcdWidth();
  const int H = platform::LcdHeight();
  const int half_bottom = (H - 107) / 2 + 69;
  PegRect area = PegRect::Make(3, 69, W - 4, half_bottom);
  if (platform::IsLandscapeScreen() && client.Height() > half_bottom) area = PegRect::Make(3, 69, W - 4, H - 33);
  PegRect d = parent->outer;
  const int width = d.Width();
  const int height = d.Height();
  // A dialog taller than the area takes the screen above the status bar.
  if (height > area.Height()) area = PegRect::Make(3, 0, W - 4, H - 33);
  int left = (area.left + area.right) / 2 - (width - 1) / 2;
  int top = (area.top + area.bottom) / 2 - (height - 1) / 2;
  if (left + width - 1 > area.right && area.right - width + 1 >= area.left) left = area.right - width + 1;
  if (top < area.top) top = area.top;
  if (top + height - 1 > area.bottom) top = area.bottom - height + 1;
  // A dialog taller than the screen above the status bar starts at the
  // screen's top and covers the status bar's top rows rather than lose its
  // title off the screen.
  if (top < 0) top = 0;
  parent->Resize(PegRect::Make(left, top, left + width - 1, top + height - 1));
}

void QVPositioningWindow::AddOkCancel() {
  const int L = client.left, B = client.bottom, R = client.right;
  AddChildToEnd(new PegTextButton(PegRect::Make(L + 3, B - 35, L + 100, B - 1), MessageOr(93, "OK"), kButtonOk,
                                  kButtonStyle, kButtonColour),
                true);
  AddChildToEnd(new PegTextButton(PegRect::Make(R - 98, B - 35, R - 1, B - 1), MessageOr(94, "Cancel"),
                                  kButtonCancel, kButtonStyle, kButtonColour),
                true);
}

void QVPositioningWindow::AddOkCancelDefault() {
  const int L = client.left, B = client.bottom, R = client.right;
  const int centre_left = L + (R - L + 1) / 2 - 48;
  AddChildToEnd(new PegTextButton(PegRect::Make(L + 2, B - 35, L + 99, B - 1), MessageOr(93, "OK"), kButtonOk,
                                  kButtonStyle, kButtonColour),
                true);
  AddChildToEnd(new PegTextButton(PegRect::Make(centre_left, B - 35, centre_left + 97, B - 1),
                                  MessageOr(94, "Cancel"), kButtonCancel, kButtonStyle, kButtonColour),
                true);
  AddChildToEnd(new PegTextButton(PegRect::Make(R - 97, B - 35, R, B - 1), MessageOr(2109, "Default"),
                                  kButtonDefault, kButtonStyle, kButtonColour),
                true);
}

// ---- messages ----------------------------------------------------------------------------------

void QVPositioningWindow::FocusOrSelf(PegThing* thing) { PegSetFocus(thing != nullptr ? thing : this); }

PegDialog* QVPositioningWindow::EnclosingDialog() const {
  for (PegThing* p = parent; p != nullptr; p = p->parent)
    if (auto* dialog = dynamic_cast<PegDialog*>(p)) return dialog;
  return nullptr;
}

PegThing* QVPositioningWindow::FirstControl() const {
  if (PegThing* first = FocusableChildBelow(outer.top)) return first;
  PegDialog* dialog = EnclosingDialog();
  if (dialog == nullptr || dialog->RedirectsFocus() == 0) return nullptr;
  PegThing* target = dialog->GetFocusTarget();
  return target != nullptr && IsAncestorOf(target) ? target : nullptr;
}

bool QVPositioningWindow::IsFieldsOwnTab(const PegMessage& message, const PegThing* focus) const {
  // A typed Tab comes up from the focused thing itself; the Tab a labelled
  // math field sends after its EXE stored the text comes from the field
  // that holds the focused math input. The pointers are compared, never
  // followed.
  if (message.source == nullptr || message.source == focus) return false;
  for (const PegThing* t = focus; t != nullptr && t != this; t = t->parent)
    if (t == message.source) return true;
  return false;
}

PegThing* QVPositioningWindow::SignallingChild(const PegThing* source, uint16_t id) {
  // Two rows may share an id (DE's Steps field takes the next free number,
  // which the Field combo box above it already holds): the signal is its
  // sender's, found among the children by address (a queued message may
  // outlive its sender, so the pointer is compared, never followed).
  for (PegThing* c = first_child; c != nullptr; c = c->next)
    if (c == source) return c;
  return FindChildById(id, false);
}

int32_t QVPositioningWindow::HandleStringSignal(PegThing* field, uint8_t signal, const PegMessage& message) {
  switch (signal) {
    case kFieldEditDone: return 0;
    case kFieldUp:
      if (PegThing* above = FocusableChildAbove(field->outer.top)) PegSetFocus(above);
      return 0;
    case kFieldDown:
      if (PegThing* below = FocusableChildEndingBelow(field->outer.bottom)) PegSetFocus(below);
      return 0;
    case kFieldEnter: {
      if (ValidateControl(field) != 0) return 0;
      if (PegThing* below = FocusableChildEndingBelow(field->outer.bottom)) {
        PegSetFocus(below);
        return 0;
      }
      // After the last control the window itself would take the focus, and
      // a window hands it straight back to its first control: the Enter
      // confirms the dialog instead, as a field that ends its edit with
      // Enter does in every other dialog (a page of a notebook too: the
      // page's window then held the focus, where keys went nowhere).
      if (auto* dialog = dynamic_cast<QVDialog*>(EnclosingDialog())) {
        dialog->PressAcceptButton();
        return 0;
      }
      FocusOrSelf(nullptr);
      return 0;
    }
    default: return PegWindow::HandleMessage(message);
  }
}

int32_t QVPositioningWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgClose) return parent != nullptr ? parent->HandleMessage(message) : 0;
  if (type == kMsgShow) {
    if (PegThing* first = FocusableChildBelow(outer.top)) AddChild(first, true);
    return PegWindow::HandleMessage(message);
  }
  if (type == kMsgKey) {
    // A key that moved the focus here is done: passed on, it reached the
    // positioning window around a notebook's page, which moved the focus
    // again, off the page onto itself (Tab in DE's View Window).
    PegPresentationManager* manager = PegGetPresentationManager();
    switch (message.iData) {
      case kKeyPageDown:
      case kKeyUp:
        if (PegThing* last = FocusableChildAbove(outer.bottom)) {
          PegSetFocus(last);
          return 0;
        }
        break;
      case kKeyPageUp:
      case kKeyDown:
        if (PegThing* first = FocusableChildBelow(outer.top)) {
          PegSetFocus(first);
          return 0;
        }
        break;
      case kKeyTab: {
        PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
        if (focus == nullptr) break;
        // The row's control that holds the focus counts, as laid out: the
        // focus may lie inside it (a closed combo box's selected list item,
        // laid out lower than the next row's field).
        PegThing* row = focus;
        while (row != nullptr && row->parent != this) row = row->parent;
        const int16_t bottom = row != nullptr ? CountedRect(row).bottom : focus->outer.bottom;
        // Past the last control the window itself takes the focus and hands
        // it to its first control; the window hands it to the first child
        // it finds, which is no control once a combo box was brought in
        // front of the rows (the keys then went nowhere): the first row's
        // control takes it here.
        // Where no row takes the focus itself (the Function dialog's row of
        // math fields in its scrolling window, whose EXE moves on with Tab),
        // the window took it and the keys went nowhere: the dialog's first
        // field takes it.
        PegThing* next = FocusableChildEndingBelow(bottom);
        if (next == nullptr && IsFieldsOwnTab(message, focus)) {
          // EXE in the last field keeps the focus there, its caret after the
          // stored text; EXE there again confirms the dialog, as Enter does
          // once the last one-line field is done.
          auto* dialog = dynamic_cast<QVDialog*>(EnclosingDialog());
          if (dialog != nullptr && message.source != exe_done_field_) {
            exe_done_field_ = message.source;
            return 0;
          }
          // The window takes the focus and the EXE goes on as its Enter, to
          // the dialog's default button: a refused OK then gives the field
          // it names the focus.
          exe_done_field_ = nullptr;
          PegSetFocus(this);
          PegMessage enter(kMsgKey, this);
          enter.SetKey(kKeyEnter);
          return PegWindow::HandleMessage(enter);
        }
        exe_done_field_ = nullptr;
        FocusOrSelf(next != nullptr ? next : FirstControl());
        return 0;
      }
      default: break;
    }
    return PegWindow::HandleMessage(message);
  }
  uint16_t id = 0;
  uint8_t signal = 0;
  if (type < kMsgFirstCommand && PegSignalSplit(static_cast<int16_t>(type), id, signal) != 0) {
    if (signal == kSignalClicked && IsValidatedClick(id)) {
      if (delegate == nullptr || delegate->ValidateAll() != 0) {
        // Refused: the dialog stays open and its next Enter is OK again
        // (the Enter that pressed it kept the default button latched).
        if (PegDialog* dialog = EnclosingDialog()) dialog->ResetDefaultButtons();
        return 0;
      }
      return parent != nullptr ? parent->HandleMessage(message) : 0;
    }
    if (signal == kSignalClicked && IsPassedClick(id)) return parent != nullptr ? parent->HandleMessage(message) : 0;
    PegThing* field = SignallingChild(message.source, id);
    if (field != nullptr && field->type_code == kTypeString) return HandleStringSignal(field, signal, message);
  }
  return PegWindow::HandleMessage(message);
}
