#include "apps/statistics/wizard/sw_labeled_field.h"

#include <algorithm>

#include "apps/statistics/calc/calc_text_combo_box.h"
#include "apps/statistics/calc/list_select_combo_box.h"
#include "apps/statistics/wizard/sw_notify_combos.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/text/widget_text.h"
#include "matheditor/math_line_containers.h"
#include "matheditor/math_window.h"
#include "apps/statistics/wizard/wizard_calculation.h"

namespace {

constexpr uint16_t kSWLabelStyle = 0x41;
constexpr uint16_t kSWFieldStyle = 0x102;
// Read-only fields keep a copy of their text too: the texts they are built
// from are rewritten (the rounding rows) or go.
constexpr uint16_t kSWReadOnlyFieldStyle = 0x002 | kStringCopyText;
constexpr uint16_t kSWFieldLength = 255;
// The math line of a matrix row: 4 pixels below its label, 29 pixels short
// of the row's right edge, its content limited as a result line's.
constexpr int16_t kSWTwoDGap = 4;
constexpr int16_t kSWTwoDRightMargin = 29;
constexpr int16_t kSWTwoDLimit = 30720;
// The radio row: a plain window, its buttons 6 pixels apart, each telling
// the panel when it is selected (signal 11).
constexpr uint16_t kSWRadioGroupStyle = kFramePlain;
constexpr uint16_t kSWGroupRadioStyle = 0x8041;
constexpr int16_t kSWRadioGap = 6;
constexpr uint8_t kSWGroupRadioSignal = 11;

// A read-only row's field: it takes no typed keys, but Up and Down still
// ask its panel to move on (signals 11 and 12), as an editable field's do.
class SWReadOnlyField : public PegString {
 public:
  using PegString::PegString;
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgKey && (message.iData == 606 || message.iData == 607) && (message.KeyModifiers() & 7) == 0) {
      CheckSendSignal(message.iData == 606 ? 11 : 12);
      return 0;
    }
    return PegString::HandleMessage(message);
  }
};

}  // namespace

SWLabeledThing::SWLabeledThing(PegWindow* panel, const char* label, int16_t y, uint16_t id)
    : panel_(panel), labelText_(label != nullptr ? label : ""), id_(id) {
  label_ = new PegPrompt(static_cast<int16_t>(panel->client.left + 10), static_cast<int16_t>(y + 4),
                         labelText_.c_str(), 0, kSWLabelStyle, nullptr);
}

SWLabeledThing::~SWLabeledThing() {
  Detach();
  delete control_;
  delete label_;
}

void SWLabeledThing::Attach() {
  FitToClient(panel_->client);
  if (label_ != nullptr && label_->parent == nullptr) panel_->AddChild(label_, false);
  if (control_ != nullptr && control_->parent == nullptr) panel_->AddChild(control_, false);
}

void SWLabeledThing::Detach() {
  for (PegThing* part : {static_cast<PegThing*>(label_), control_}) {
    if (part != nullptr && part->parent != nullptr) part->parent->RemoveChild(part, false);
  }
}

bool SWLabeledThing::Attached() const {
  const PegThing* part = label_ != nullptr ? label_ : control_;
  return part != nullptr && part->parent != nullptr;
}

const char* SWLabeledThing::GetText() { return nullptr; }

void SWLabeledThing::Focus() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr && control_ != nullptr && control_->parent != nullptr) manager->SetFocus(control_);
}

void SWLabeledThing::MoveToY(int16_t y) {
  const int16_t dy = static_cast<int16_t>(y - Top());
  if (dy == 0) return;
  if (label_ != nullptr) label_->Relocate(0, dy);
  if (control_ != nullptr) control_->Relocate(0, dy);
}

int16_t SWLabeledThing::Top() const {
  return control_ != nullptr ? control_->outer.top : static_cast<int16_t>(label_->outer.top - 4);
}

void SWLabeledThing::SetLabel(const std::string& label) {
  labelText_ = label;
  if (label_ == nullptr) return;
  label_->SetText(labelText_.c_str());
  // The prompt takes the new text's width, as it took the first one's when
  // it was made: a longer label ("prob-0.1" for "prob-") was cut.
  PegRect r = label_->outer;
  r.right = static_cast<int16_t>(r.left + WidgetTextWidth(labelText_.c_str(), label_->GetFont()) + 2);
  label_->Resize(r);
}

int16_t SWLabeledThing::Height() const {
  const PegThing* thing = control_ != nullptr ? control_ : label_;
  return static_cast<int16_t>(thing->outer.bottom - thing->outer.top + 1);
}

SWLabeledTextbox::SWLabeledTextbox(PegWindow* panel, const char* label, int16_t x, int16_t y, int16_t width,
                                   uint16_t id, const std::string& text, bool readOnly)
    : SWLabeledThing(panel, label, y, id) {
  const PegRect rect = PegRect::Make(x, y, x + width - 1, y + 25);
  PegString* field = readOnly ? new SWReadOnlyField(rect, text.c_str(), id, kSWReadOnlyFieldStyle, kSWFieldLength)
                              : new PegString(rect, text.c_str(), id, kSWFieldStyle, kSWFieldLength);
  // Cursor up and down and EXE move between the fields.
  field->signal_mask = static_cast<uint16_t>(field->signal_mask | (1u << 11) | (1u << 12) | (1u << 13));
  // A read-only row still takes the focus and the pen (its text selected
  // shows it is the one the help tells of); it takes no typed keys.
  if (readOnly) field->AddStatus(kStatusAcceptsFocus | kStatusSelectable);
  control_ = field;
}

PegString* SWLabeledTextbox::Field() const { return static_cast<PegString*>(control_); }

const char* SWLabeledTextbox::GetText() {
  const char* text = Field()->DataGet();
  return text != nullptr ? text : "";
}

void SWLabeledTextbox::SetText(const std::string& text) { Field()->SetText(text.c_str()); }

SWLabeledTwoD::SWLabeledTwoD(PegWindow* panel, const char* label, const PegRect& rect, uint16_t id,
                             const std::string& text)
    : SWLabeledThing(panel, label, rect.top, id) {
  label_->Shift(static_cast<int16_t>(rect.left - label_->outer.left), static_cast<int16_t>(rect.top - label_->outer.top));
  const int16_t top = static_cast<int16_t>(label_->outer.bottom + 1 + kSWTwoDGap);
  const int16_t right = static_cast<int16_t>(rect.right - kSWTwoDRightMargin);
  auto* line = new TabArrowMathWindowQV(PegPackPoint(rect.left, top), PegPackPoint(right, rect.bottom),
                                        kLineAlignLeft, id, 0, 1, 0, kSWTwoDLimit, kSWTwoDLimit, 0);
  if (line->Inner != nullptr) line->Inner->SetReadOnly(true);
  control_ = line;
  SetText(text);
}

void SWLabeledTwoD::SetText(const std::string& text) {
  text_ = text;
  static_cast<TabArrowMathWindowQV*>(control_)->SetLinearTextOrPlain(text_.c_str(), 0, 0);
}

void SWLabeledTwoD::FitToClient(const PegRect& client) {
  PegRect rect = control_->outer;
  rect.right = static_cast<int16_t>(client.right - kSWTwoDRightMargin);
  if (rect.right > rect.left) control_->Resize(rect);
}

int16_t SWLabeledTwoD::Top() const { return label_->outer.top; }

int16_t SWLabeledTwoD::Height() const { return static_cast<int16_t>(control_->outer.bottom - label_->outer.top + 1); }

SWLabeledCombo::SWLabeledCombo(PegWindow* panel, const char* label, const PegRect& rect, uint16_t id,
                               const std::vector<std::string>& items, int selected)
    : SWLabeledCombo(panel, label, new ComboWithNotify(rect, id, items, selected), id) {}

SWLabeledCombo::SWLabeledCombo(PegWindow* panel, const char* label, PegThing* combo, uint16_t id)
    : SWLabeledThing(panel, label, combo->outer.top, id) {
  control_ = combo;
}

CalcTextComboBox* SWLabeledCombo::Combo() const { return static_cast<CalcTextComboBox*>(control_); }

const char* SWLabeledCombo::GetText() {
  // A drop-down with nothing chosen gives the empty text.
  auto* item = dynamic_cast<PegTextThing*>(Combo()->GetSelected());
  const char* text = item != nullptr ? item->DataGet() : nullptr;
  chosen_ = text != nullptr ? text : "";
  return chosen_.c_str();
}

int SWLabeledCombo::SelectedIndex() {
  const int32_t index = Combo()->GetSelectedIndex();
  return index < 0 ? -1 : index;
}

void SWLabeledCombo::Select(int index) { Combo()->SelectPosition(index); }

void SWLabeledCombo::FitToHeight(int16_t height) {
  PegRect rect = control_->outer;
  const int bottom = rect.top + height;
  if (height > 0 && bottom < rect.bottom) {
    rect.bottom = static_cast<int16_t>(bottom);
    control_->Resize(rect);
  }
}

SWLabeledListCombo::SWLabeledListCombo(PegWindow* panel, const char* label, const PegRect& rect, uint16_t id,
                                       int position, bool withOne)
    : SWLabeledCombo(panel, label, new ListComboWithNotify(rect, position, withOne, id, 0, nullptr), id) {}

SWLabeledListOffCombo::SWLabeledListOffCombo(PegWindow* panel, const char* label, const PegRect& rect, uint16_t id)
    : SWLabeledCombo(panel, label, new ListOffComboWithNotify(rect, id), id) {}

namespace {

// The window holding a row of radio buttons takes no keys itself: the focus
// a pen or the panel gives it goes on to its chosen button (the first when
// none is chosen), which the arrows move.
class SWRadioGroupWindow : public PegWindow {
 public:
  using PegWindow::PegWindow;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override {
    PegThing* first = nullptr;
    for (PegThing* c = first_child; c != nullptr; c = c->next) {
      auto* radio = dynamic_cast<PegRadioButton*>(c);
      if (radio == nullptr) continue;
      if (first == nullptr) first = radio;
      if (radio->IsSelected()) return radio;
    }
    return first;
  }
};

}  // namespace

SWRadioButtonGroup::SWRadioButtonGroup(PegWindow* panel, const PegRect& rect, const std::vector<int>& indexes)
    : SWLabeledThing(panel, "", rect.top, 0) {
  delete label_;
  label_ = nullptr;
  auto* group = new SWRadioGroupWindow(rect, kSWRadioGroupStyle);
  int16_t x = rect.left;
  for (int index : indexes) {
    auto* radio = new PegRadioButton(x, rect.top, WizardTextOrEmpty(index), static_cast<uint16_t>(index + 500),
                                     kSWGroupRadioStyle);
    radio->signal_mask = static_cast<uint16_t>(radio->signal_mask | (1u << kSWGroupRadioSignal));
    group->AddChild(radio, false);
    buttons_.push_back(radio);
    x = static_cast<int16_t>(radio->outer.right + 1 + kSWRadioGap);
  }
  // The group's window ends below its buttons: the panel's room under them
  // is not the group's content, so a panel squeezed by the help box scrolls
  // as far as its rows and no further.
  int16_t bottom = rect.top;
  for (const PegRadioButton* radio : buttons_) bottom = std::max(bottom, radio->outer.bottom);
  if (bottom < rect.bottom) group->Resize(PegRect::Make(rect.left, rect.top, rect.right, bottom));
  control_ = group;
}

void SWRadioButtonGroup::Select(uint16_t id) {
  for (PegRadioButton* radio : buttons_) radio->SetSelected(radio->id == id);
}

int16_t SWRadioButtonGroup::Height() const {
  int16_t bottom = control_->outer.top;
  for (const PegRadioButton* radio : buttons_) bottom = std::max(bottom, radio->outer.bottom);
  return static_cast<int16_t>(bottom - control_->outer.top + 1);
}
