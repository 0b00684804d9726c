#include "apps/graphtable/dialogs/view_window_dialog.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "algebra/core/output/number_text.h"
#include "apps/graphtable/dialogs/dialog_buttons.h"
#include "apps/graphtable/dialogs/generated/view_window_landscape_menus.h"
#include "apps/graphtable/dialogs/generated/view_window_menus.h"
#include "apps/graphtable/dialogs/line_edit.h"
#include "apps/graphtable/dialogs/store_dialog.h"
#include "apps/graphtable/dialogs/view_window_list.h"
#include "apps/graphtable/dialogs/view_window_rules.h"
#include "framework/framework_services.h"
#include "framework/input_text_evaluation.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/title_bar.h"
#include "mathml/unicode_converter.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_window_access.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr int kRowCount = kViewWindowFieldCount;
constexpr uint16_t kViewFieldStyle = 0x2101;
constexpr uint16_t kViewLabelStyle = 0x4041;
constexpr uint16_t kViewFieldLength = 1365;
constexpr uint16_t kEnabledStyle = 0x8000;
constexpr uint16_t kTickedStyle = 0x0004;
constexpr uint16_t kDefaultButtonId = 3045;
constexpr int32_t kViewKeyboard = 3;

struct ViewRow {
  int32_t label;
  const char* fallback;
  bool indented;
  uint16_t field;
};

constexpr ViewRow kViewRows[kRowCount] = {
    {208, "xmin", false, kViewFieldId},         {201, "max", true, kViewFieldId},
    {202, "scale", true, kViewXScaleFieldId},   {209, "dot", true, kViewXScaleFieldId},
    {210, "ymin", false, kViewFieldId},         {201, "max", true, kViewFieldId},
    {202, "scale", true, kViewYScaleFieldId},   {209, "dot", true, kViewYScaleFieldId},
    {211, nullptr, false, kViewFieldId}, {201, "max", true, kViewFieldId},
    {214, "step", true, kViewFieldId},
};

std::string ValueText(const OBCD& value) {
  char text[64] = {};
  ObcdToTextFull(&value, text);
  return text;
}

// A row's label; the t-theta label falls back to "t", theta, "min".
const char* RowLabel(const ViewRow& row) {
  static const std::string tThetaMin = CalcTextFromUtf8("t\u03b8min");
  return shell::MessageTextOr(row.label, row.fallback != nullptr ? row.fallback : tThetaMin.c_str());
}

LineEdit* ViewField(PegThing* thing) { return dynamic_cast<LineEdit*>(thing); }

PegThing* FocusedThing() {
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? manager->GetFocus() : nullptr;
}

// The graph window the values belong to: the frame's active window, else
// its other visible window, when either is a graph window.
QVModuleWindow* CurrentGraphWindow() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  QVModuleWindow* active = frame->ActiveWindow();
  if (active != nullptr && active->type_code == kGraphWindowKind) return active;
  QVModuleWindow* other = frame->GetOtherVisibleWindow();
  if (other != nullptr && other->type_code == kGraphWindowKind) return other;
  return nullptr;
}

}  // namespace

int32_t IsGraphFullHeight() {
  const auto* window = dynamic_cast<const GraphWindow*>(CurrentGraphWindow());
  return window != nullptr && GraphWindowIsFullHeight(window) ? 1 : 0;
}

ViewWindowDialog::ViewWindowDialog(bool fullHeightGraph)
    : QVDialog(QVDialogSize{PegIsLandscape() ? 4u : 1u, 0}, shell::MessageTextOr(155, "View Window"), nullptr, 0,
               kViewKeyboard),
      full_height_(fullHeightGraph) {
  AddDialogButton(this, kButtonOk, 93, "OK", client.left + 5);
  AddDialogButton(this, kButtonCancel, 94, "Cancel", client.left + (client.Width() + 1) / 2 - 48);
  AddDialogButton(this, kDefaultButtonId, 2109, "Default", client.right - 100);
  BuildBody();
}

ViewWindowDialog::~ViewWindowDialog() {
  // On a landscape screen the check boxes are not children of the dialog.
  if (x_log_box_ != nullptr && x_log_box_->parent == nullptr) delete x_log_box_;
  if (y_log_box_ != nullptr && y_log_box_->parent == nullptr) delete y_log_box_;
}

void ViewWindowDialog::BuildBody() {
  auto_ = GetViewWindowStateFlag() != 0;
  std::ignore = LoadViewWindowVariables(values_);
  if (full_height_) ConvertYRangeBetweenLayouts(values_, IsViewWindowYLog() != 0, false, true);
  const bool landscape = PegIsLandscape();
  AddChild(new PegMenuBar(landscape ? kViewWindowLandscapeMenusDescription : kViewWindowMenusDescription, kTypeMenuBar),
           false);
  x_log_box_ = new PegCheckBox(client.left + 3, client.top, shell::MessageTextOr(203, "x-log"), kXLogBoxId, kEnabledStyle);
  y_log_box_ = new PegCheckBox(static_cast<int16_t>(x_log_box_->outer.right + 5), client.top,
                               shell::MessageTextOr(204, "y-log"), kYLogBoxId, kEnabledStyle);
  for (PegCheckBox* box : {x_log_box_, y_log_box_}) {
    box->RemoveStatus(0x40);
    box->signal_mask |= (1u << 9) | (1u << 10);
    if (auto_) box->style &= static_cast<uint16_t>(~(kEnabledStyle | kTickedStyle));
  }
  if (IsViewWindowXLog() != 0) x_log_box_->style |= kTickedStyle;
  if (IsViewWindowYLog() != 0) y_log_box_->style |= kTickedStyle;
  if (!landscape) {
    AddChild(x_log_box_, false);
    AddChild(y_log_box_, false);
  }
  const int16_t top = landscape ? client.top : static_cast<int16_t>(x_log_box_->outer.bottom + 1);
  field_area_ = new PegWindow(PegRect::Make(client.left, top, client.right, static_cast<int16_t>(client.bottom - 48)), 2);
  field_area_->RemoveStatus(0x40);
  AddChild(field_area_, false);
  const PegRect area = field_area_->client;
  PegPrompt* labels[kRowCount] = {};
  int16_t labelRight = 0;
  for (int row = 0; row < kRowCount; ++row) {
    const ViewRow& r = kViewRows[row];
    labels[row] = new PegPrompt(static_cast<int16_t>(area.left + (r.indented ? 11 : 3)),
                                static_cast<int16_t>(area.top + 2 + 22 * row), RowLabel(r),
                                0, kViewLabelStyle, PegGetDefaultFont(), PegPromptLook::Shadowed());
    field_area_->AddChild(labels[row], false);
    labelRight = std::max(labelRight, labels[row]->outer.right);
  }
  for (int row = 0; row < kRowCount; ++row)
    field_area_->AddChild(new PegPrompt(labelRight, static_cast<int16_t>(area.top + 2 + 22 * row), ":", 0,
                                        kViewLabelStyle, PegGetDefaultFont(), PegPromptLook::Shadowed()),
                          false);
  for (int row = 0; row < kRowCount; ++row) {
    const PegRect rect = PegRect::Make(static_cast<int16_t>(labelRight + 6), static_cast<int16_t>(area.top - 3 + 22 * row),
                                       static_cast<int16_t>(area.right - 25), static_cast<int16_t>(area.top + 19 + 22 * row));
    auto* field = new LineEdit(rect, ValueText(values_.*kViewWindowFields[row]).c_str(), kViewRows[row].field,
                               kViewFieldStyle, kViewFieldLength);
    field->signal_mask |= 1u << 2;
    field_area_->AddChild(field, false);
  }
  RefillFields();
  field_area_->SetScrollMode(2);
  SetFocusTarget(FieldOfRow(0));
}

LineEdit* ViewWindowDialog::FieldOfRow(int row) const {
  // The field area holds the fields last row first.
  int seen = 0;
  for (PegThing* child = field_area_->first_child; child != nullptr; child = child->next) {
    if (ViewField(child) == nullptr) continue;
    if (kRowCount - 1 - seen == row) return ViewField(child);
    ++seen;
  }
  return nullptr;
}

int ViewWindowDialog::RowOf(const PegThing* field) const {
  int seen = 0;
  for (PegThing* child = field_area_->first_child; child != nullptr; child = child->next) {
    if (ViewField(child) == nullptr) continue;
    if (child == field) return kRowCount - 1 - seen;
    ++seen;
  }
  return -1;
}

bool ViewWindowDialog::IsEditable(const LineEdit* field) const {
  return field != nullptr && (field->style & kStringEditable) != 0;
}

bool ViewWindowDialog::XLog() const { return (x_log_box_->style & kTickedStyle) != 0; }
bool ViewWindowDialog::YLog() const { return (y_log_box_->style & kTickedStyle) != 0; }

bool ViewWindowDialog::ShowsAuto(int row) const {
  const uint16_t id = kViewRows[row].field;
  return (XLog() && id == kViewXScaleFieldId) || (YLog() && id == kViewYScaleFieldId) || (auto_ && row <= kRowYDot);
}

void ViewWindowDialog::RefillFields() {
  for (int row = 0; row < kRowCount; ++row) {
    LineEdit* field = FieldOfRow(row);
    if (field == nullptr) continue;
    if (ShowsAuto(row)) {
      field->style &= static_cast<uint16_t>(~kStringEditable);
      field->SetTextAndRestore(shell::MessageTextOr(114, "Auto"));
    } else {
      field->style |= kEnabledStyle | kStringEditable;
      field->SetTextAndRestore(ValueText(values_.*kViewWindowFields[row]).c_str());
    }
  }
  field_area_->Invalidate();
}

void ViewWindowDialog::FocusRow(int row) {
  LineEdit* field = FieldOfRow(row);
  if (field == nullptr) return;
  PegSetFocus(field);
  field_area_->ScrollIntoView(field->outer);
}

int ViewWindowDialog::NeighbourRow(int row, bool up) const {
  for (int r = up ? row - 1 : row + 1; r >= 0 && r < kRowCount; r += up ? -1 : 1)
    if (IsEditable(FieldOfRow(r))) return r;
  return -1;
}

void ViewWindowDialog::OnExe(LineEdit* field) {
  const int row = RowOf(field);
  if (row < 0) return;
  if (field->TextLength() > 0) {
    OBCD number;
    if (int32_t code = EvaluateInputText(field->DataGet(), &number, 1)) {
      shell::ShowErrorBox(code, 0);
      return;
    }
    // The other typed fields first, as they stand, without their rules.
    for (int r = kRowCount - 1; r >= 0; --r) {
      LineEdit* other = FieldOfRow(r);
      if (other == field || !IsEditable(other) || other->TextLength() == 0) continue;
      OBCD value;
      if (int32_t code = EvaluateInputText(other->DataGet(), &value, 1)) {
        shell::ShowErrorBox(code, 0);
        FocusRow(r);
        return;
      }
      values_.*kViewWindowFields[r] = value;
    }
    if (uint32_t code = ApplyViewWindowEdit(values_, number, row, full_height_)) {
      shell::ShowErrorBox(static_cast<int32_t>(code), 0);
      return;
    }
    values_.*kViewWindowFields[row] = number;
    RefillFields();
  }
  const int next = NeighbourRow(row, false);
  if (next >= 0) {
    FocusRow(next);
    FieldOfRow(next)->SetKeyboardFocus(true);
  } else {
    PegSetFocus(this);
  }
}

void ViewWindowDialog::OnFieldLeft(LineEdit* field) {
  const int row = RowOf(field);
  if (row < 0 || !IsEditable(field) || field->TextLength() > 0) return;
  field->SetTextAndRestore(ValueText(values_.*kViewWindowFields[row]).c_str());
  field->Draw();
}

void ViewWindowDialog::SetBoxEnabled(PegCheckBox* box, bool enabled) {
  if (enabled) box->style |= kEnabledStyle;
  else box->style &= static_cast<uint16_t>(~(kEnabledStyle | kTickedStyle));
}

void ViewWindowDialog::ToggleAuto() {
  auto_ = !auto_;
  if (auto_) PegSetFocus(this);
  SetBoxEnabled(x_log_box_, !auto_);
  SetBoxEnabled(y_log_box_, !auto_);
  RefillFields();
  Invalidate();
}

void ViewWindowDialog::ApplyPreset(uint32_t command) {
  if (auto_) ToggleAuto();
  ApplyViewWindowPreset(values_, command, XLog(), YLog(), full_height_);
  RefillFields();
  FocusRow(0);
  Invalidate();
}

void ViewWindowDialog::RunFileCommand(bool save) {
  char folder[9] = {}, name[9] = {};
  StoreDialog* store = save ? new StoreDialog(shell::MessageTextOr(2589, "Save Data"), folder, name, 10, 1)
                            : new StoreDialog(shell::MessageTextOr(2588, "Open Data"), folder, name, 10, 1, 1);
  ModalRunner runner;
  runner.Attach(store);
  const uint16_t result = runner.Run();
  runner.Dispose();
  if (result != kButtonOk) return;
  if (save) {
    if (int32_t code = SaveViewWindowList(folder, name, values_, XLog(), YLog(), auto_)) shell::ShowErrorBox(code, 0);
    return;
  }
  ViewWindowRecord loaded{};
  bool xLog = false, yLog = false, autoOn = false;
  if (int32_t code = LoadViewWindowList(folder, name, loaded, xLog, yLog, autoOn)) {
    shell::ShowErrorBox(code, 0);
    return;
  }
  if (auto_) ToggleAuto();
  values_ = loaded;
  if (xLog) x_log_box_->style |= kTickedStyle;
  else x_log_box_->style &= static_cast<uint16_t>(~kTickedStyle);
  if (yLog) y_log_box_->style |= kTickedStyle;
  else y_log_box_->style &= static_cast<uint16_t>(~kTickedStyle);
  if (autoOn) ToggleAuto();
  RefillFields();
  Invalidate();
}

uint32_t ViewWindowDialog::Validate() {
  ViewWindowRecord typed = values_;
  for (int row = kRowCount - 1; row >= 0; --row) {
    LineEdit* field = FieldOfRow(row);
    if (!IsEditable(field) || field->TextLength() == 0) continue;
    OBCD number;
    int32_t code = EvaluateInputText(field->DataGet(), &number, 1);
    if (code == 0) code = static_cast<int32_t>(ApplyViewWindowEdit(typed, number, row, full_height_));
    if (code != 0) {
      values_ = typed;
      shell::ShowErrorBox(code, 0);
      FocusRow(row);
      default_buttons_.Reset();
      return 1;
    }
    typed.*kViewWindowFields[row] = number;
  }
  values_ = typed;
  if (uint32_t code = CheckViewWindowRecord(typed, XLog(), YLog(), full_height_)) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    default_buttons_.Reset();
    return 1;
  }
  values_ = typed;
  StoreCheckedViewWindow(values_, XLog(), YLog(), auto_);
  return 0;
}

int32_t ViewWindowDialog::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kButtonOk, kSignalClicked)) {
    if (Validate() != 0) return 0;
    return QVDialog::HandleMessage(message);
  }
  for (uint16_t command : {kDefaultButtonId, uint16_t{3046}, uint16_t{3051}}) {
    if (type == PegSignalType(command, kSignalClicked)) {
      ApplyPreset(command);
      return 0;
    }
  }
  if (type == PegSignalType(kViewAutoCommand, kSignalClicked)) {
    ToggleAuto();
    return 0;
  }
  for (uint16_t id : {kXLogBoxId, kYLogBoxId}) {
    if (type == PegSignalType(id, 9) || type == PegSignalType(id, 10)) {
      // The landscape Scale menu's check items send the boxes' signals.
      PegCheckBox* box = id == kXLogBoxId ? x_log_box_ : y_log_box_;
      if (type == PegSignalType(id, 9)) box->style |= kTickedStyle;
      else box->style &= static_cast<uint16_t>(~kTickedStyle);
      RefillFields();
      return 0;
    }
  }
  if (type == PegSignalType(kViewPictureCommand, kSignalClicked)) {
    // The graph window's picture View Window is not reachable yet: the
    // answer of a graph without a picture.
    shell::ShowErrorBox(32, 0);
    return 0;
  }
  if (type == PegSignalType(kViewSaveCommand, kSignalClicked) || type == PegSignalType(kViewOpenCommand, kSignalClicked)) {
    RunFileCommand(type == PegSignalType(kViewSaveCommand, kSignalClicked));
    return 0;
  }
  for (uint16_t id : {kViewFieldId, kViewXScaleFieldId, kViewYScaleFieldId}) {
    LineEdit* field = ViewField(message.source);
    if (field == nullptr) field = ViewField(FocusedThing());
    if (type == PegSignalType(id, 13)) {
      if (field != nullptr) OnExe(field);
      return 0;
    }
    if (type == PegSignalType(id, 2) || type == PegSignalType(id, 10)) {
      if (field != nullptr) OnFieldLeft(field);
      return 0;
    }
    if (type == PegSignalType(id, 11) || type == PegSignalType(id, 12)) {
      const int next = field != nullptr ? NeighbourRow(RowOf(field), type == PegSignalType(id, 11)) : -1;
      if (next >= 0) {
        FocusRow(next);
        FieldOfRow(next)->SetKeyboardFocus(true);
      }
      return 0;
    }
  }
  return QVDialog::HandleMessage(message);
}

void ViewWindowDialog::Dump(std::FILE* out) const {
  const auto* title = dynamic_cast<const PegTitle*>(TitleBar());
  const char* text = title != nullptr && title->DataGet() != nullptr ? title->DataGet() : "";
  std::fprintf(out, "dialog %s\n", Utf8FromCalcTextEscaped(text).c_str());
  for (const PegCheckBox* box : {x_log_box_, y_log_box_})
    std::fprintf(out, "check %u %d %d\n", box->id, (box->style & kEnabledStyle) != 0 ? 1 : 0,
                 (box->style & kTickedStyle) != 0 ? 1 : 0);
  const PegThing* focus = FocusedThing();
  int focused = -1;
  for (int row = 0; row < kRowCount; ++row) {
    const LineEdit* field = FieldOfRow(row);
    if (field == nullptr) continue;
    if (field == focus) focused = row;
    std::fprintf(out, "field %u %d %s\n", field->id, IsEditable(field) ? 1 : 0,
                 Utf8FromCalcTextEscaped(field->DataGet() != nullptr ? field->DataGet() : "").c_str());
  }
  if (focused >= 0) std::fprintf(out, "focus %d\n", focused);
}

uint16_t RunViewWindowDialog(PegThing* /*owner*/) {
  auto* dialog = new ViewWindowDialog(IsGraphFullHeight() != 0);
  ModalRunner runner;
  runner.Attach(dialog);
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

bool DumpViewWindowDialog(PegThing* dialog, std::FILE* out) {
  const auto* view = dynamic_cast<const ViewWindowDialog*>(dialog);
  if (view == nullptr) return false;
  view->Dump(out);
  return true;
}

}  // namespace graphtable
