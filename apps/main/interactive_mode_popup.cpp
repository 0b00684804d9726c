/*
 * Builds dialogs with radio buttons from the table rows of one item id and swaps their prompt and
 * field rows when the form changes. The constructor creates the objects of all forms up front, and
 * ShowForm decides which of them hang in the field area. A radio button's signal reaches
 * HandleMessage, which runs SwitchTo. An object without a parent is a hidden one, and the
 * destructor and the resize handling rely on that. The subclasses supply item id, field counts and
 * first form, and some answer OwnRingTarget, which is asked before the shared ring.
 */
#include "apps/main/interactive_mode_popup.h"

#include <string>

#include "algebra/core/runtime/kernel_flags.h"
#include "apps/main/generated/interactive_popup_rows.h"
#include "apps/main/runcas_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "system/messages.h"

namespace {

constexpr uint8_t kRadioOnSignal = 11;
constexpr uint16_t kRadioStyle = 0x8041;
constexpr int16_t kPopupFieldRight = 275;

}  // namespace

// The counts are indexed by form, so there must be an entry for firstMode and for every mode a
// radio button turns on.
RUNCASIntractiveModePopup::RUNCASIntractiveModePopup(uint16_t itemId, uint16_t command, const char* title,
                                                     char* selection, std::vector<int8_t> counts, int firstMode,
                                                     bool approx)
    : RUNCASIntractive(command, title, selection),
      extraCounts(std::move(counts)),
      mode(firstMode),
      writesApproxFlag(approx) {
  // A std::string cannot be made from a null pointer, so a null selection becomes empty text.
  const std::string selected = selection != nullptr ? selection : "";
  const int16_t left = fieldArea->client.left;
  const int16_t top = fieldArea->client.top;
  nextX = I16(left + 6);
  for (const InteractivePopupRow& r : kInteractivePopupRows) {
    if (r.command != itemId) continue;
    if (r.radio) {
      auto* button = new PegRadioButton(I16(nextX + r.x), I16(top + r.y), shell::MessageTextOr(r.text, ""), r.id,
                                        kRadioStyle);
      button->AddStatus(kStatusPressKeepsFocus);
      fieldArea->AddChild(button, false);
      // The button's form is the lowest bit set in modes: 2 (binary 10) gives form 1. The row
      // needs a set bit, because only that ends the loop.
      int form = 0;
      while ((r.modes >> form & 1) == 0) ++form;
      radios.push_back({button, form});
      continue;
    }
    const auto rowTop = I16(top + r.y);
    // A field that stands in another row in another form keeps one object.
    PegString* shared = FieldById(r.id);
    // Each row gets a prompt of its own, but a repeated id reuses the field made for its first
    // row. What was typed in one form is therefore there in the other, and the later row's initial
    // text is not used.
    Row row{r.id, r.modes, r.y, NewPrompt(r.text, rowTop),
            shared != nullptr ? shared
                              : NewField(r.id, rowTop, 134, kPopupFieldRight,
                                         r.takesSelection ? selected.c_str() : r.defaultText)};
    // Collects the modes of all rows for Switchable: with forms 0 and 1 it ends as 3, so a row
    // with modes 3 stays put while one with modes 1 or 2 comes and goes.
    allModes |= r.modes;
    rows.push_back(row);
    if (shared != nullptr) continue;
    strings.push_back(row.string);
    if (r.id == kInteractiveFirstField) {
      firstField = row.string;
      lastPrompt = row.prompt;
    } else if (r.id == kInteractiveField800) {
      field800 = row.string;
    } else {
      // The id less 801 is the index, so 803 goes to slot 2.
      fields801to807[r.id - 801] = row.string;
    }
  }
  // The top button is on; the dialog is not shown yet, so no signal.
  for (const Radio& r : radios) r.button->SetSelected(false);
  for (const Radio& r : radios)
    if (r.mode == firstMode) {
      r.button->SetSelected(true);
      break;
    }
  // Prompts shown in every form stay put; the others come and go with
  // their fields.
  for (size_t i = rows.size(); i-- > 0;)
    if (!Switchable(rows[i])) fieldArea->AddChild(rows[i].prompt, false);
  // Has to follow the row loop, because Switchable compares each row with the finished allModes.
  ShowForm(firstMode);
  extraFieldCount = extraCounts[static_cast<size_t>(firstMode)];
}

// The rows shown die with the field area; the hidden ones are the popup's.
RUNCASIntractiveModePopup::~RUNCASIntractiveModePopup() {
  for (Row& row : rows)
    if (row.prompt->parent == nullptr) delete row.prompt;
  // Fields are deleted through strings, not rows: a field shared by two rows stands there once, so
  // it is not deleted twice.
  for (PegString* string : strings)
    if (string->parent == nullptr) delete string;
}

// Null when no radio button of the popup has the id.
PegRadioButton* RUNCASIntractiveModePopup::RadioById(uint16_t id) const {
  for (const Radio& r : radios)
    if (r.button->id == id) return r.button;
  return nullptr;
}

// Every field is taken out, even one the new form shows again, because the order of the children
// is rebuilt from nothing. It draws nothing itself; SwitchTo does that afterwards.
void RUNCASIntractiveModePopup::ShowForm(int form) {
  for (PegString* string : strings)
    if (string->parent != nullptr) RemoveChild(string, false);
  for (Row& row : rows)
    if (Switchable(row) && row.prompt->parent != nullptr) RemoveChild(row.prompt, false);
  // The kit links each child at the head: added last row first, the list
  // holds the fields in argument order, 810 at its head.
  for (size_t i = rows.size(); i-- > 0;)
    if (Switchable(rows[i]) && Shown(rows[i], form)) fieldArea->AddChild(rows[i].prompt, false);
  for (size_t i = rows.size(); i-- > 0;) {
    const Row& row = rows[i];
    // All fields were taken out above, so one that has a parent was added by an earlier pass of
    // this loop and must not be linked twice.
    if (!Shown(row, form) || row.string->parent != nullptr) continue;
    // Into the form's row (the area is at its first row).
    const auto dy = I16(fieldArea->client.top + row.y - row.string->outer.top);
    // dy is the wanted top less the present one: with the client top at 20, row.y 30 and the field
    // at 26, it is 24. Repeated switching adds up no error, since each move starts from where the
    // field stands.
    row.string->Relocate(0, dy);
    fieldArea->AddChild(row.string, false);
  }
}

void RUNCASIntractiveModePopup::SwitchTo(int form) {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  // Must come before ShowForm, which reckons the row positions from client.top.
  RUNCASModuleWindow::ScrollDialogClientToTop(fieldArea);
  ShowForm(form);
  fieldArea->SetScrollMode(kScrollVAuto);
  mode = form;
  // Form 0 clears the flag and any other form sets it. The constructor calls ShowForm directly, so
  // this write happens on a switch and not on opening.
  if (writesApproxFlag) CasSetApproxFlag(form == 0 ? 0 : 1);
  // Keeps the count in step with the form; RingTargetOf hands it to the shared ring.
  extraFieldCount = extraCounts[static_cast<size_t>(form)];
  Invalidate();
  Draw();
  if (screen != nullptr) screen->EndDraw();
}

// Leaves the target unwritten, so callers may read it only after a true answer.
bool RUNCASIntractiveModePopup::OwnRingTarget(uint16_t, uint8_t, uint16_t&) const { return false; }

// The popup's own ring has precedence. The shared one is told the field count of the form shown,
// but field 800 counts as present if any form has it.
uint16_t RUNCASIntractiveModePopup::RingTargetOf(uint16_t field, uint8_t signal) const {
  uint16_t to = kInteractiveRingStay;
  if (OwnRingTarget(field, signal, to)) return to;
  return InteractiveRingTarget(field, signal, extraFieldCount, field800 != nullptr);
}

int32_t RUNCASIntractiveModePopup::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgParentResized) {
    // The dialog re-centres with its children; the hidden rows move with it
    // so that they line up when shown.
    const PegPoint before{outer.left, outer.top};
    // The base moves the dialog, so the shift is known only afterwards: left going from 40 to 60
    // gives dx 20. Rows with a parent are skipped below, as they have moved with the dialog
    // already.
    const int32_t result = RUNCASIntractive::HandleMessage(message);
    const auto dx = I16(outer.left - before.x);
    const auto dy = I16(outer.top - before.y);
    if (dx != 0 || dy != 0) {
      for (Row& row : rows)
        if (row.prompt->parent == nullptr) row.prompt->Shift(dx, dy);
      for (PegString* string : strings)
        if (string->parent == nullptr) string->Shift(dx, dy);
    }
    return result;
  }
  if (message.type >= kMsgFirstSignal) {
    // Signal types of ids from 3000 on pass the command range: split by hand.
    const auto id = static_cast<uint16_t>((message.type - kMsgFirstSignal) / 16);
    // An offset is id * 16 + signal: 48011 splits into id 3000 and signal 11.
    const auto signal = static_cast<uint8_t>((message.type - kMsgFirstSignal) % 16);
    if (signal == kRadioOnSignal) {
      for (const Radio& r : radios)
        if (r.button->id == id) {
          SwitchTo(r.mode);
          // Goes straight to QVDialog, so RUNCASIntractive's handler does not see a signal dealt
          // with here.
          return QVDialog::HandleMessage(message);
        }
    }
    uint16_t to = 0;
    if (OwnRingTarget(id, signal, to)) {
      if (to == kInteractiveRingDialog) {
        // The dialog itself holds the focus: the next Enter is its OK.
        FocusItself();
        return QVDialog::HandleMessage(message);
      }
      PegThing* target = FieldById(to);
      PegPresentationManager* manager = PegGetPresentationManager();
      // A target id without a field leaves the focus where it is.
      if (target != nullptr && manager != nullptr) manager->SetFocus(target);
      return QVDialog::HandleMessage(message);
    }
  }
  return RUNCASIntractive::HandleMessage(message);
}

// ---- the popups ----------------------------------------------------------------

namespace {

constexpr uint16_t kDiffItem = 528;
constexpr uint16_t kIntegralItem = 526;
constexpr uint16_t kSolveItem = 513;
constexpr uint16_t kDsolveItem = 512;
constexpr uint16_t kFillMatrixItem = 551;
constexpr uint16_t kLaplaceItem = 510;
// The same value as kRadioOnSignal. HandleMessage tells them apart by the sender: 11 from a radio
// button switches the form, 11 from another id is offered to the ring.
constexpr uint8_t kUp = 11;
constexpr uint8_t kDown = 12;
constexpr uint8_t kExe = 13;

}  // namespace

RUNCASIntractiveDiffPopup::RUNCASIntractiveDiffPopup(const char* title, char* selection)
    : RUNCASIntractiveModePopup(kDiffItem, 0, title, selection, {1, 2}, 0, false) {}

// Three forms, with 0, 2 and 3 as their field counts.
RUNCASIntractiveIntegratePopup::RUNCASIntractiveIntegratePopup(const char* title, char* selection)
    : RUNCASIntractiveModePopup(kIntegralItem, 0, title, selection, {0, 2, 3}, 0, false) {}

// One class serves several items, so the id is passed both to pick the rows and as the base's
// command.
RUNCASIntractiveFMinFMaxPopup::RUNCASIntractiveFMinFMaxPopup(uint16_t command, const char* title, char* selection)
    : RUNCASIntractiveModePopup(command, command, title, selection, {2, 3}, 0, true) {}

RUNCASIntractiveSolvePopup::RUNCASIntractiveSolvePopup(const char* title, char* selection)
    : RUNCASIntractiveModePopup(kSolveItem, 0, title, selection, {0, 3}, 0, true) {}

RUNCASIntractiveDsolvePopup::RUNCASIntractiveDsolvePopup(const char* title, char* selection)
    : RUNCASIntractiveModePopup(kDsolveItem, 0, title, selection, {1, 3}, 0, false) {}

// The two-mode popups: extraFieldCount is the mode.
RUNCASIntractiveList1Popup::RUNCASIntractiveList1Popup(uint16_t command, const char* title, char* selection)
    : RUNCASIntractiveModePopup(command, command, title, selection, {0, 1}, 0, false) {}

// In form 0 the first field is the only stop, so all three keys lead to the dialog. In form 1 they
// lead to 800, from where EXE goes on to the dialog and Up or Down go back.
bool RUNCASIntractiveList1Popup::OwnRingTarget(uint16_t field, uint8_t signal, uint16_t& to) const {
  if (signal != kUp && signal != kDown && signal != kExe) return false;
  if (field == kInteractiveFirstField) {
    to = Mode() == 1 ? kInteractiveField800 : kInteractiveRingDialog;
    return true;
  }
  if (field == kInteractiveField800) {
    to = signal == kExe ? kInteractiveRingDialog : kInteractiveFirstField;
    return true;
  }
  return false;
}

// Item 551 opens in form 1, the other items in form 0.
RUNCASIntractiveList2Popup::RUNCASIntractiveList2Popup(uint16_t command, const char* title, char* selection)
    : RUNCASIntractiveModePopup(command, command, title, selection, {0, 1}, command == kFillMatrixItem ? 1 : 0,
                                false) {}

// In form 1 EXE runs first field, 801, 802, dialog, while Up runs first field, 802, 801 and round
// again. In form 0 the ring is just the first field and 800.
bool RUNCASIntractiveList2Popup::OwnRingTarget(uint16_t field, uint8_t signal, uint16_t& to) const {
  if (signal != kUp && signal != kDown && signal != kExe) return false;
  const bool second = Mode() == 1;
  switch (field) {
    case kInteractiveFirstField: to = !second ? 800 : signal == kUp ? 802 : 801; return true;
    case kInteractiveField800: to = signal == kExe ? kInteractiveRingDialog : kInteractiveFirstField; return true;
    case 801: to = signal == kUp ? kInteractiveFirstField : 802; return true;
    case 802: to = signal == kUp ? 801 : signal == kDown ? kInteractiveFirstField : kInteractiveRingDialog; return true;
    default: return false;
  }
}

RUNCASIntractiveLaplacePopup::RUNCASIntractiveLaplacePopup(const char* title, char* selection)
    : RUNCASIntractiveModePopup(kLaplaceItem, 0, title, selection, {1, 2}, 0, false) {}

// Answers only the steps that differ; Down and EXE in the first field and Up in 800 return false
// and are left to the base. In form 1 field 802 stands between 800 and 801: Down goes 800, 802,
// 801, first field. In form 0 it goes from 800 straight to 801.
bool RUNCASIntractiveLaplacePopup::OwnRingTarget(uint16_t field, uint8_t signal, uint16_t& to) const {
  if (signal != kUp && signal != kDown && signal != kExe) return false;
  const bool equation = Mode() == 1;
  switch (field) {
    case kInteractiveFirstField:
      if (signal != kUp) return false;
      to = 801;
      return true;
    case kInteractiveField800:
      if (signal == kUp) return false;
      to = equation ? 802 : 801;
      return true;
    case 802: to = signal == kUp ? 800 : 801; return true;
    case 801:
      to = signal == kUp ? (equation ? 802 : 800) : signal == kDown ? kInteractiveFirstField : kInteractiveRingDialog;
      return true;
    default: return false;
  }
}
