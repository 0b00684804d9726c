/*
 * Lets the user edit the graph's View Window values in a modal dialog, in a 2D form with Auto, log
 * axes, presets, a picture's range and saved lists, or in a 3D form. The constructor copies the
 * stored values into a working record and builds one field a row from a static table. The row
 * number ties everything together: it indexes the table, picks the record's value and gives the
 * field's place among the children. HandleMessage turns signals into changes of the record, the
 * Auto flag or the log ticks, after which RefillFields writes the texts back. OK runs Validate,
 * which reads the typed fields, checks them and stores the record; a failure keeps the dialog
 * open.
 */
#include "apps/graphtable/dialogs/view_window_dialog.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "algebra/core/output/number_text.h"
#include "apps/graphtable/dialogs/generated/view_window_3d_menus.h"
#include "apps/graphtable/dialogs/generated/view_window_landscape_menus.h"
#include "apps/graphtable/dialogs/generated/view_window_menus.h"
#include "apps/graphtable/dialogs/view_window_list.h"
#include "apps/graphtable/dialogs/view_window_rules.h"
#include "framework/framework_services.h"
#include "framework/dialogs/input_text_evaluation.h"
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
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "plot/table/dialogs/line_edit.h"
#include "plot/table/dialogs/store_dialog.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

// Sizes the 2D row table and bounds the loops over it, so the table, kViewWindowFields and this
// count must change together.
constexpr int kRowCount = kViewWindowFieldCount;
constexpr int kRowCount3D = kViewWindow3DCount;
constexpr uint16_t kViewFieldStyle = 0x2101;
constexpr uint16_t kViewLabelStyle = 0x4041;
constexpr uint16_t kViewFieldLength = 1365;
constexpr uint16_t kEnabledStyle = 0x8000;
constexpr uint16_t kTickedStyle = 0x0004;
constexpr uint16_t kDefaultButtonId = 3045;
constexpr int32_t kViewKeyboard = 3;

// One row of the form. Its position in the table is the index passed to RowValue, so moving an
// entry also changes which value it edits.
struct ViewRow {
  int32_t label;
  const char* fallback;  // UTF-8, shown when no message holds the label
  bool indented;
  // Not unique: several rows share an id, so a row is found by its field's position and never by
  // this id. The two scale ids mark the rows that a log axis turns to Auto.
  uint16_t field;
};

// Rows 0 to 3 belong to x, 4 to 7 to y and 8 to 10 to the third range. The rows "scale" and "dot"
// of one axis carry the same id, as both show Auto when that axis is logarithmic.
constexpr ViewRow kViewRows[kRowCount] = {
    {208, "xmin", false, kViewFieldId},         {201, "max", true, kViewFieldId},
    {202, "scale", true, kViewXScaleFieldId},   {209, "dot", true, kViewXScaleFieldId},
    {210, "ymin", false, kViewFieldId},         {201, "max", true, kViewFieldId},
    {202, "scale", true, kViewYScaleFieldId},   {209, "dot", true, kViewYScaleFieldId},
    {211, "t\u03b8min", false, kViewFieldId},   {201, "max", true, kViewFieldId},
    {214, "step", true, kViewFieldId},
};

// The 3D rows: every field id 3000.
constexpr ViewRow kView3DRows[kRowCount3D] = {
    {208, "xmin", false, kViewFieldId},          {201, "max", true, kViewFieldId},
    {818, "grid", true, kViewFieldId},           {210, "ymin", false, kViewFieldId},
    {201, "max", true, kViewFieldId},            {818, "grid", true, kViewFieldId},
    {817, "zmin", false, kViewFieldId},          {201, "max", true, kViewFieldId},
    {819, "angle \u03b8", false, kViewFieldId}, {820, "angle \u03c6", false, kViewFieldId},
    {1532, "smin", false, kViewFieldId},         {201, "max", true, kViewFieldId},
    {1533, "tmin", false, kViewFieldId},         {201, "max", true, kViewFieldId},
};

// The window kinds of the differential-calculus modules.
constexpr uint8_t kDiffCalcKinds[] = {196, 197, 198, 199, 255};

// A row's label: its message, else the fallback in calculator text (kept
// for the program's life, as the prompts point at it).
const char* RowLabel(const ViewRow& row) {
  // A std::map never moves its nodes, so a pointer handed out earlier stays good while more
  // fallbacks are added. The conversion runs once for each distinct text; "max", used by three 2D
  // rows, is converted a single time.
  static std::map<std::string, std::string> fallbacks;
  auto [it, added] = fallbacks.try_emplace(row.fallback);
  if (added) it->second = CalcTextFromUtf8(row.fallback);
  return shell::MessageTextOr(row.label, it->second.c_str());
}

// Gives null for a null thing and for anything that is not a LineEdit, which lets the loops below
// skip the prompts that share the field area.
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

// Without a graph window the cast yields null and the answer is 0, so the dialog then works with
// the ordinary layout.
int32_t IsGraphFullHeight() {
  const auto* window = dynamic_cast<const GraphWindow*>(CurrentGraphWindow());
  return window != nullptr && GraphWindowIsFullHeight(window) ? 1 : 0;
}

int8_t GraphHasPicture() {
  const auto* window = dynamic_cast<const GraphWindow*>(CurrentGraphWindow());
  return window != nullptr && GraphWindowHasPicture(window) ? 1 : 0;
}

// The record and the two log flags are only there to satisfy the call; they are thrown away and
// the success alone is reported. ApplyPicture makes the same call again to get the values.
int32_t GraphPictureHasViewWindow() {
  const auto* window = dynamic_cast<const GraphWindow*>(CurrentGraphWindow());
  ViewWindowRecord picture{};
  bool xLog = false, yLog = false;
  return window != nullptr && GraphWindowPictureViewWindow(window, picture, xLog, yLog) ? 1 : 0;
}

// Climbs from the focused thing through its parents until one has a listed kind. The answer
// depends on where the focus is at the moment of the call, and is false when nothing has it.
bool IsOpenedFromDiffCalc() {
  for (const PegThing* thing = FocusedThing(); thing != nullptr; thing = thing->parent)
    for (uint8_t kind : kDiffCalcKinds)
      if (thing->type_code == kind) return true;
  return false;
}

// full_height_ and is3D_ are set before the body runs, as BuildBody reads both to choose the
// record, the rows and the menus.
ViewWindowDialog::ViewWindowDialog(bool fullHeightGraph, bool is3D)
    : QVDialog(QVDialogSize{PegIsLandscape() ? 4u : 1u, 0}, shell::MessageTextOr(155, "View Window"), nullptr, 0,
               kViewKeyboard),
      full_height_(fullHeightGraph),
      is3D_(is3D) {
  AddDialogButton(this, kButtonOk, 93, "OK", client.left + 5);
  AddDialogButton(this, kButtonCancel, 94, "Cancel", client.left + (client.Width() + 1) / 2 - 48);
  AddDialogButton(this, kDefaultButtonId, 2109, "Default", client.right - 100);
  BuildBody();
}

// A box that was given a parent is left to the widget tree, and one without a parent is freed
// here. In the 3D form both pointers are null.
ViewWindowDialog::~ViewWindowDialog() {
  // On a landscape screen the check boxes are not children of the dialog.
  if (x_log_box_ != nullptr && x_log_box_->parent == nullptr) delete x_log_box_;
  if (y_log_box_ != nullptr && y_log_box_->parent == nullptr) delete y_log_box_;
}

int ViewWindowDialog::RowCount() const { return is3D_ ? kRowCount3D : kRowCount; }

// Returns a reference into the working record, so writing through it leaves the stored View Window
// alone until OK. The row is not checked here and must lie between 0 and RowCount() - 1.
OBCD& ViewWindowDialog::RowValue(int row) {
  return is3D_ ? *View3DValue(values3D_, row) : values_.*kViewWindowFields[row];
}

const OBCD& ViewWindowDialog::RowValue(int row) const {
  return is3D_ ? *View3DValue(values3D_, row) : values_.*kViewWindowFields[row];
}

// The order matters: BuildRows ends by refilling the fields, which reads the values, the Auto flag
// and the log boxes, so all of these must be in place before it runs.
void ViewWindowDialog::BuildBody() {
  const bool landscape = PegIsLandscape();
  if (is3D_) {
    Load3DViewWindow(values3D_);
    menu_bar_ = new PegMenuBar(kViewWindow3DMenusDescription, kTypeMenuBar);
    AddChild(menu_bar_, false);
    BuildRows(PegRect::Make(client.left, client.top, client.right, static_cast<int16_t>(client.bottom - 48)));
    return;
  }
  auto_ = GetViewWindowStateFlag() != 0;
  std::ignore = LoadViewWindowVariables(values_);
  // From here on values_ holds the y range of the full-height graph, and full_height_ goes along
  // to the rule and preset functions. The log flag comes from the stored setting because the boxes
  // do not exist yet.
  if (full_height_) ConvertYRangeBetweenLayouts(values_, IsViewWindowYLog() != 0, false, true);
  menu_bar_ = new PegMenuBar(landscape ? kViewWindowLandscapeMenusDescription : kViewWindowMenusDescription, kTypeMenuBar);
  AddChild(menu_bar_, false);
  BuildLogBoxes(landscape);
  // Picture only over a graph window whose picture carries a View Window.
  if (auto* picture = dynamic_cast<PegMenuButton*>(menu_bar_->FindChildById(kViewPictureCommand, true)))
    picture->SetEnabled(GraphHasPicture() != 0 && GraphPictureHasViewWindow() != 0);
  // On a landscape screen the log boxes are not shown, so the rows start at the top of the client
  // area; otherwise they start just below the boxes.
  const int16_t top = landscape ? client.top : static_cast<int16_t>(x_log_box_->outer.bottom + 1);
  BuildRows(PegRect::Make(client.left, top, client.right, static_cast<int16_t>(client.bottom - 48)));
}

// Makes both boxes in either orientation, because XLog and YLog read the state from them. In
// landscape they get no parent, and the destructor relies on that.
void ViewWindowDialog::BuildLogBoxes(bool landscape) {
  x_log_box_ = new PegCheckBox(client.left + 3, client.top, shell::MessageTextOr(203, "x-log"), kXLogBoxId, kEnabledStyle);
  y_log_box_ = new PegCheckBox(static_cast<int16_t>(x_log_box_->outer.right + 5), client.top,
                               shell::MessageTextOr(204, "y-log"), kYLogBoxId, kEnabledStyle);
  for (PegCheckBox* box : {x_log_box_, y_log_box_}) {
    box->RemoveStatus(0x40);
    // Lets the box send signals 9 and 10, which HandleMessage takes as ticked and unticked.
    box->signal_mask |= (1u << 9) | (1u << 10);
    if (auto_) box->style &= static_cast<uint16_t>(~(kEnabledStyle | kTickedStyle));
  }
  if (IsViewWindowXLog() != 0) x_log_box_->style |= kTickedStyle;
  if (IsViewWindowYLog() != 0) y_log_box_->style |= kTickedStyle;
  if (!landscape) {
    AddChild(x_log_box_, false);
    AddChild(y_log_box_, false);
    return;
  }
  // Unseen boxes keep the state; the Scale menu's check items show it.
  if (PegMenuButton* item = ScaleItem(kXLogBoxId); item != nullptr && IsViewWindowXLog() != 0)
    item->style |= kMenuChecked;
  if (PegMenuButton* item = ScaleItem(kYLogBoxId); item != nullptr && IsViewWindowYLog() != 0)
    item->style |= kMenuChecked;
}

// Works in three passes because the colons and fields can only be placed once the widest label is
// known. Rows are 22 pixels apart: row 3 has its label at area.top + 68 and its field from
// area.top + 63 to area.top + 85.
void ViewWindowDialog::BuildRows(const PegRect& areaRect) {
  field_area_ = new PegWindow(areaRect, 2);
  field_area_->RemoveStatus(0x40);
  AddChild(field_area_, false);
  const ViewRow* rows = is3D_ ? kView3DRows : kViewRows;
  const int count = RowCount();
  const PegRect area = field_area_->client;
  int16_t labelRight = 0;
  for (int row = 0; row < count; ++row) {
    const ViewRow& r = rows[row];
    auto* label = new PegPrompt(static_cast<int16_t>(area.left + (r.indented ? 11 : 3)),
                                static_cast<int16_t>(area.top + 2 + 22 * row), RowLabel(r), 0, kViewLabelStyle,
                                PegGetDefaultFont(), PegPromptLook::Shadowed());
    field_area_->AddChild(label, false);
    labelRight = std::max(labelRight, label->outer.right);
  }
  for (int row = 0; row < count; ++row)
    field_area_->AddChild(new PegPrompt(labelRight, static_cast<int16_t>(area.top + 2 + 22 * row), ":", 0,
                                        kViewLabelStyle, PegGetDefaultFont(), PegPromptLook::Shadowed()),
                          false);
  for (int row = 0; row < count; ++row) {
    const PegRect rect = PegRect::Make(static_cast<int16_t>(labelRight + 6), static_cast<int16_t>(area.top - 3 + 22 * row),
                                       static_cast<int16_t>(area.right - 25), static_cast<int16_t>(area.top + 19 + 22 * row));
    auto* field = new LineEdit(rect, ObcdFullText(RowValue(row)).c_str(), rows[row].field, kViewFieldStyle, kViewFieldLength);
    // Enables signal 2, on which HandleMessage calls OnFieldLeft to give an emptied field its
    // number back.
    field->signal_mask |= 1u << 2;
    field_area_->AddChild(field, false);
  }
  // The fields were made with their numbers; this pass turns those under Auto or a log axis into
  // Auto fields and settles which field the dialog hands its focus to.
  RefillFields();
  field_area_->SetScrollMode(2);
}

// Counts only the LineEdits and turns the count round. With 11 rows the third field met has seen
// == 2 and is row 11 - 1 - 2 = 8. A row outside the form gives null.
LineEdit* ViewWindowDialog::FieldOfRow(int row) const {
  // The field area holds the fields last row first.
  int seen = 0;
  for (PegThing* child = field_area_->first_child; child != nullptr; child = child->next) {
    if (ViewField(child) == nullptr) continue;
    if (RowCount() - 1 - seen == row) return ViewField(child);
    ++seen;
  }
  return nullptr;
}

// The inverse of FieldOfRow. Gives -1 for anything that is not a field of this area, which callers
// use to tell foreign things apart.
int ViewWindowDialog::RowOf(const PegThing* field) const {
  int seen = 0;
  for (PegThing* child = field_area_->first_child; child != nullptr; child = child->next) {
    if (ViewField(child) == nullptr) continue;
    if (child == field) return RowCount() - 1 - seen;
    ++seen;
  }
  return -1;
}

// Accepts null. In this dialog a field that is not editable is one showing Auto, so its text must
// not be evaluated as a number.
bool ViewWindowDialog::IsEditable(const LineEdit* field) const {
  return field != nullptr && (field->style & kStringEditable) != 0;
}

// The tick in the box's style is the one record of the log state, also for a box that is never
// shown. The 3D form has no boxes and so reports false.
bool ViewWindowDialog::XLog() const { return x_log_box_ != nullptr && (x_log_box_->style & kTickedStyle) != 0; }
bool ViewWindowDialog::YLog() const { return y_log_box_ != nullptr && (y_log_box_->style & kTickedStyle) != 0; }

// A ticked x-log gives Auto in rows 2 and 3 alone, while the Auto switch covers every row up to
// kRowYDot. The rows after that stay typable.
bool ViewWindowDialog::ShowsAuto(int row) const {
  if (is3D_) return false;
  const uint16_t id = kViewRows[row].field;
  return (XLog() && id == kViewXScaleFieldId) || (YLog() && id == kViewYScaleFieldId) || (auto_ && row <= kRowYDot);
}

// Makes the fields match the record and the switches. Text that was typed but not yet taken into
// the record is replaced, so callers that must keep it have to read it first or pass onlyNewAuto.
void ViewWindowDialog::RefillFields(bool onlyNewAuto) {
  for (int row = 0; row < RowCount(); ++row) {
    LineEdit* field = FieldOfRow(row);
    if (field == nullptr) continue;
    const bool showsAuto = ShowsAuto(row);
    // Leaves just the fields that must show Auto but are still editable. Ticking x-log thus
    // rewrites rows 2 and 3, and a number half typed in row 5 survives.
    if (onlyNewAuto && (!showsAuto || !IsEditable(field))) continue;
    // Through the field's style: a field showing Auto is not found under
    // the pen, an editable one is again.
    if (showsAuto) field->SetStyle(static_cast<uint16_t>(field->style & ~kStringEditable));
    else field->SetStyle(static_cast<uint16_t>(field->style | kEnabledStyle | kStringEditable));
    const std::string text = showsAuto ? std::string(shell::MessageTextOr(114, "Auto")) : ObcdFullText(RowValue(row));
    // A field already showing its text keeps its caret and selection (the
    // field being typed in: keys typed next land where they did); the
    // focused field given a new text shows it selected, as when the focus
    // came to it, so that keys typed next replace it rather than land
    // before it at a hidden caret.
    const char* shown = field->DataGet() != nullptr ? field->DataGet() : "";
    if (text == shown) continue;
    field->SetTextAndRestore(text.c_str());
    if (!showsAuto && field == FocusedThing()) field->SelectAll();
  }
  KeepKeysOffAutoFields();
  field_area_->Invalidate();
}

void ViewWindowDialog::KeepKeysOffAutoFields() {
  // A field showing Auto drops every key, the arrows and EXE too: the
  // dialog holds the keys instead (EXE is OK, ESC Cancel), as when Auto is
  // turned on, and row 0 is the field it hands them to only while row 0
  // takes them (Auto on at the start, x-log or y-log ticked over the
  // focused field, the focus given back to the dialog).
  LineEdit* first = FieldOfRow(0);
  SetFocusTarget(IsEditable(first) ? first : nullptr);
  const auto* focused = dynamic_cast<const LineEdit*>(FocusedThing());
  // RowOf limits this to the dialog's own fields, so an uneditable field elsewhere does not make
  // the dialog pull the focus to itself.
  if (focused != nullptr && RowOf(focused) >= 0 && !IsEditable(focused)) FocusItself();
}

void ViewWindowDialog::FocusRow(int row) {
  LineEdit* field = FieldOfRow(row);
  if (field == nullptr) return;
  PegSetFocus(field);
  field_area_->ScrollIntoView(field->outer);
}

// Skips rows showing Auto and does not wrap: with x-log ticked, down from row 1 leads to row 4.
// The result is -1 past either end. A row of -1 going down starts the search at row 0.
int ViewWindowDialog::NeighbourRow(int row, bool up) const {
  for (int r = up ? row - 1 : row + 1; r >= 0 && r < RowCount(); r += up ? -1 : 1)
    if (IsEditable(FieldOfRow(r))) return r;
  return -1;
}

// Takes the field's number into the record and moves on to the next editable row. An empty field
// changes nothing and only moves on; an error in the field's own value returns before the move, so
// its text can be corrected.
void ViewWindowDialog::OnExe(LineEdit* field) {
  const int row = RowOf(field);
  if (row < 0) return;
  if (field->TextLength() > 0) {
    OBCD number;
    if (int32_t code = EvaluateInputText(field->DataGet(), &number, 1)) {
      shell::ShowErrorBox(code, 0);
      return;
    }
    if (is3D_) {
      // The range check alone; only this field shows the stored number.
      if (uint32_t code = CheckViewWindowValueRange(number)) {
        shell::ShowErrorBox(static_cast<int32_t>(code), 0);
        return;
      }
      RowValue(row) = number;
      field->SetTextAndRestore(ObcdFullText(number).c_str());
      field_area_->Invalidate();
    } else {
      // The other typed fields first, as they stand, without their rules.
      for (int r = kRowCount - 1; r >= 0; --r) {
        // RefillFields below rewrites every field from the record, so what was typed in the others
        // must be in the record before that or it would be lost.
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
      // Written only after the rules accepted it, so a refused number never replaces the row's old
      // value.
      values_.*kViewWindowFields[row] = number;
      RefillFields();
    }
  }
  const int next = NeighbourRow(row, false);
  if (next >= 0) {
    FocusRow(next);
    FieldOfRow(next)->SetKeyboardFocus(true);
  } else {
    // After the last editable row the dialog itself takes the focus, and the next EXE then counts
    // as OK.
    FocusItself();
  }
}

// Restores the number of a field left empty. Any other text stays as typed, unevaluated, until EXE
// or OK reads it.
void ViewWindowDialog::OnFieldLeft(LineEdit* field) {
  const int row = RowOf(field);
  if (row < 0 || !IsEditable(field) || field->TextLength() > 0) return;
  field->SetTextAndRestore(ObcdFullText(RowValue(row)).c_str());
  field->Draw();
}

// Disabling also removes the tick, so XLog or YLog turns false with it. Enabling does not bring an
// earlier tick back.
void ViewWindowDialog::SetBoxEnabled(PegCheckBox* box, bool enabled) {
  if (box == nullptr) return;
  if (enabled) box->style |= kEnabledStyle;
  else box->style &= static_cast<uint16_t>(~(kEnabledStyle | kTickedStyle));
}

// Changes the style bit alone: the caller must then update the Scale menu, refill the fields and
// redraw.
void ViewWindowDialog::SetBoxTicked(PegCheckBox* box, bool ticked) {
  if (box == nullptr) return;
  if (ticked) box->style |= kTickedStyle;
  else box->style &= static_cast<uint16_t>(~kTickedStyle);
}

// Null in the 3D form, without a menu bar and in portrait, where the visible boxes show the state
// themselves; every caller has to test for it.
PegMenuButton* ViewWindowDialog::ScaleItem(uint16_t id) const {
  if (is3D_ || menu_bar_ == nullptr || !PegIsLandscape()) return nullptr;
  return dynamic_cast<PegMenuButton*>(menu_bar_->FindChildById(id, true));
}

void ViewWindowDialog::ShowBoxesInScaleMenu() {
  if (PegMenuButton* item = ScaleItem(kXLogBoxId)) item->SetCheckedSilently(XLog());
  if (PegMenuButton* item = ScaleItem(kYLogBoxId)) item->SetCheckedSilently(YLog());
}

void ViewWindowDialog::OnShown() {
  // A further show message must not repeat this: the refill would drop typed text, and the focus
  // may by then be somewhere else.
  if (shown_) return;
  shown_ = true;
  if (is3D_ || !IsOpenedFromDiffCalc()) return;
  // Stays set for the dialog's life. ToggleAuto, ApplyPicture and OpenList consult it so that they
  // do not enable or tick the boxes again.
  restricted_ = true;
  SetBoxEnabled(x_log_box_, false);
  SetBoxEnabled(y_log_box_, false);
  RefillFields();
}

void ViewWindowDialog::ToggleAuto() {
  auto_ = !auto_;
  // The focus leaves the fields before they turn uneditable, as a field showing Auto would swallow
  // the keys.
  if (auto_) FocusItself();
  SetBoxEnabled(x_log_box_, !auto_ && !restricted_);
  SetBoxEnabled(y_log_box_, !auto_ && !restricted_);
  for (uint16_t id : {kXLogBoxId, kYLogBoxId}) {
    PegMenuButton* item = ScaleItem(id);
    if (item == nullptr) continue;
    if (auto_) item->style &= static_cast<uint16_t>(~(kMenuEnabled | kMenuChecked));
    item->SetEnabled(!auto_);
  }
  // Comes after the flag and the boxes have changed, because ShowsAuto decides from them which
  // rows show Auto.
  RefillFields();
  Invalidate();
}

void ViewWindowDialog::ApplyPreset(uint32_t command) {
  if (is3D_) {
    // Whatever the command: the 3D defaults of the angle unit.
    Default3DViewWindow(values3D_, shell::GetSetupFlag(2));
  } else {
    // Auto goes off first; otherwise the rows it covers would go on showing Auto instead of the
    // preset's numbers.
    if (auto_) ToggleAuto();
    ApplyViewWindowPreset(values_, command, XLog(), YLog(), full_height_);
  }
  RefillFields();
  FocusRow(0);
  Invalidate();
}

void ViewWindowDialog::ApplyPicture() {
  const auto* window = dynamic_cast<const GraphWindow*>(CurrentGraphWindow());
  ViewWindowRecord picture{};
  bool xLog = false, yLog = false;
  // All three conditions are tested before anything is changed, so a refusal leaves the values,
  // Auto and the ticks as they were.
  if (window == nullptr || !GraphWindowHasPicture(window) || !GraphWindowPictureViewWindow(window, picture, xLog, yLog)) {
    shell::ShowErrorBox(32, 0);
    return;
  }
  if (auto_) ToggleAuto();
  if (full_height_) ConvertYRangeBetweenLayouts(picture, YLog(), false, true);
  SetBoxTicked(x_log_box_, xLog && !restricted_);
  SetBoxTicked(y_log_box_, yLog && !restricted_);
  ShowBoxesInScaleMenu();
  values_ = picture;
  // Follows the assignment of the whole record, which would otherwise overwrite what is loaded
  // here.
  LoadTThetaPreset(values_);
  RefillFields();
  FocusRow(0);
  Invalidate();
}

void ViewWindowDialog::RunFileCommand(bool save) {
  // Each buffer has room for 8 characters and the terminator. They are handed to the dialog and
  // read after the run, so they must live as long as this function.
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
  OpenList(folder, name);
}

// Reads into a local record, so a list that cannot be loaded leaves the dialog untouched.
void ViewWindowDialog::OpenList(const char* folder, const char* name) {
  ViewWindowRecord loaded{};
  bool xLog = false, yLog = false, autoOn = false;
  if (int32_t code = LoadViewWindowList(folder, name, loaded, xLog, yLog, autoOn)) {
    shell::ShowErrorBox(code, 0);
    return;
  }
  SetBoxTicked(x_log_box_, false);
  SetBoxTicked(y_log_box_, false);
  if (auto_) ToggleAuto();
  if (restricted_ && (xLog || yLog)) {
    // No logarithmic axes here: the Initial preset instead of the list.
    ApplyPreset(kPresetInitial);
  } else {
    values_ = loaded;
    if (!restricted_) {
      SetBoxTicked(x_log_box_, xLog);
      SetBoxTicked(y_log_box_, yLog);
    }
  }
  ShowBoxesInScaleMenu();
  // Auto is off at this point whichever branch ran, so one toggle turns it on. That also clears
  // the log ticks set above, as disabling a box does.
  if (autoOn) ToggleAuto();
  RefillFields();
  Invalidate();
}

// The common end of a refused OK when one row is to blame: the error is shown first, then the
// focus goes to the row that caused it.
void ViewWindowDialog::FailInRow(int32_t code, int row) {
  shell::ShowErrorBox(code, 0);
  FocusRow(row);
  default_buttons_.Reset();
}

// Returns 0 once the record is stored and 1 when the dialog has to stay open. Empty fields and
// fields showing Auto are skipped, so their rows keep the record's values.
uint32_t ViewWindowDialog::Validate() {
  if (is3D_) return Validate3D();
  ViewWindowRecord typed = values_;
  // Runs from the last row to the first, so of several bad fields the lowest is reported: with
  // errors in rows 1 and 6 the focus goes to row 6.
  for (int row = kRowCount - 1; row >= 0; --row) {
    LineEdit* field = FieldOfRow(row);
    if (!IsEditable(field) || field->TextLength() == 0) continue;
    OBCD number;
    int32_t code = EvaluateInputText(field->DataGet(), &number, 1);
    // The rules see a mixed record: the rows below already hold their typed numbers, while this
    // row and those above still have the old ones.
    if (code == 0) code = static_cast<int32_t>(ApplyViewWindowEdit(typed, number, row, full_height_));
    if (code != 0) {
      // Keeps the numbers accepted before the failure, so the rows below the bad one do not fall
      // back to older values.
      values_ = typed;
      FailInRow(code, row);
      return 1;
    }
    typed.*kViewWindowFields[row] = number;
    if (row == kRowYMin && YLog() && !full_height_) {
      // A log y range must stay positive when widened to the full height.
      ViewWindowRecord wide = typed;
      // Tested at ymin because ymax, one row further down, has been read by then and the pair is
      // complete. The widening is tried on a copy; typed keeps the range as entered.
      if (ObcdGreater(wide.ymin, 0)) {
        ConvertYRangeBetweenLayouts(wide, true, false, true);
        if (!ObcdGreater(wide.ymin, 0)) {
          values_ = typed;
          FailInRow(kViewInvalidValue, row);
          return 1;
        }
      }
    }
  }
  values_ = typed;
  // In landscape the Scale menu's check marks tick the unseen boxes.
  for (uint16_t id : {kXLogBoxId, kYLogBoxId}) {
    PegMenuButton* item = ScaleItem(id);
    if (item != nullptr && item->IsChecked()) SetBoxTicked(id == kXLogBoxId ? x_log_box_ : y_log_box_, true);
  }
  if (uint32_t code = CheckViewWindowRecord(typed, XLog(), YLog(), full_height_)) {
    // The fault lies in the values taken together, so unlike FailInRow this moves the focus to no
    // row.
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    default_buttons_.Reset();
    return 1;
  }
  values_ = typed;
  StoreCheckedViewWindow(values_, XLog(), YLog(), auto_);
  return 0;
}

// Writes each accepted number straight into values3D_, so after a failure the rows below the bad
// one keep their new values. Only the range is checked for each row; the values are compared as a
// whole after the loop.
uint32_t ViewWindowDialog::Validate3D() {
  for (int row = kRowCount3D - 1; row >= 0; --row) {
    LineEdit* field = FieldOfRow(row);
    if (!IsEditable(field) || field->TextLength() == 0) continue;
    OBCD number;
    int32_t code = EvaluateInputText(field->DataGet(), &number, 1);
    if (code == 0) code = static_cast<int32_t>(CheckViewWindowValueRange(number));
    if (code != 0) {
      FailInRow(code, row);
      return 1;
    }
    RowValue(row) = number;
  }
  if (uint32_t code = CheckViewWindow3DRecord(values3D_)) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    default_buttons_.Reset();
    return 1;
  }
  Store3DViewWindow(values3D_);
  return 0;
}

int32_t ViewWindowDialog::DispatchModalMessage(const PegMessage& message) {
  // Esc presses Cancel wherever the dialog's focus is (a field would take
  // it and the dialog kept waiting), but not while the menu bar or a
  // pull-down the pen opened holds the keys for now: Esc then closes the
  // pull-down and leaves the bar first, keeping what was typed.
  PegPresentationManager* manager = PegGetPresentationManager();
  // With no manager this is false, and Esc still presses Cancel.
  const bool menu_holds_keys = manager != nullptr && manager->HoldsTemporaryFocus();
  if (message.type == kMsgKey && message.iData == kKeyEsc && !menu_holds_keys) {
    PressCancelButton();
    return 0;
  }
  return QVDialog::DispatchModalMessage(message);
}

int32_t ViewWindowDialog::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgShow) {
    // Runs before the base class handles the message, so the origin is judged by the focus as it
    // was until then.
    OnShown();
    return QVDialog::HandleMessage(message);
  }
  if (type == PegSignalType(kButtonOk, kSignalClicked)) {
    // Swallowing the signal keeps the dialog open; the base class sees OK only after the values
    // have been stored.
    if (Validate() != 0) return 0;
    return QVDialog::HandleMessage(message);
  }
  // These commands work in both forms, which is why they are tested before the 2D-only ones.
  for (uint16_t command : {kDefaultButtonId, uint16_t{3046}, uint16_t{3051}}) {
    if (type == PegSignalType(command, kSignalClicked)) {
      ApplyPreset(command);
      return 0;
    }
  }
  if (is3D_) {
    // The 3D form has no Auto, log switches, Picture or File commands.
  } else if (type == PegSignalType(kViewAutoCommand, kSignalClicked)) {
    ToggleAuto();
    return 0;
  }
  for (uint16_t id : {kXLogBoxId, kYLogBoxId}) {
    if (!is3D_ && (type == PegSignalType(id, 9) || type == PegSignalType(id, 10))) {
      // The landscape Scale menu's check items send the boxes' signals.
      PegCheckBox* box = id == kXLogBoxId ? x_log_box_ : y_log_box_;
      // Ticked, only the box's scale and dot fields change (to Auto);
      // unticked, every field shows its row's value.
      const bool ticked = type == PegSignalType(id, 9);
      // Set by hand because in landscape the signal comes from the menu item and the unseen box
      // has not changed. It must precede the refill, which reads the box.
      if (ticked) box->style |= kTickedStyle;
      else box->style &= static_cast<uint16_t>(~kTickedStyle);
      RefillFields(ticked);
      return 0;
    }
  }
  if (!is3D_ && type == PegSignalType(kViewPictureCommand, kSignalClicked)) {
    ApplyPicture();
    return 0;
  }
  if (!is3D_ && (type == PegSignalType(kViewSaveCommand, kSignalClicked) ||
                 type == PegSignalType(kViewOpenCommand, kSignalClicked))) {
    RunFileCommand(type == PegSignalType(kViewSaveCommand, kSignalClicked));
    return 0;
  }
  // Signal 13 is EXE, 2 and 10 mean the field was left, 11 goes up and 12 down. As many rows share
  // an id, the row comes from the message's source, or from the focused field when the source is
  // not a line edit.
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

// Writes plain text lines: the title, the log boxes with their enabled and ticked state, then the
// fields in row order with 1 for editable. A focus line follows only when one of the rows has the
// focus.
void ViewWindowDialog::Dump(std::FILE* out) const {
  const auto* title = dynamic_cast<const PegTitle*>(TitleBar());
  const char* text = title != nullptr && title->DataGet() != nullptr ? title->DataGet() : "";
  std::fprintf(out, "dialog %s\n", Utf8FromCalcTextEscaped(text).c_str());
  for (const PegCheckBox* box : {x_log_box_, y_log_box_})
    if (box != nullptr)
      std::fprintf(out, "check %u %d %d\n", box->id, (box->style & kEnabledStyle) != 0 ? 1 : 0,
                   (box->style & kTickedStyle) != 0 ? 1 : 0);
  const PegThing* focus = FocusedThing();
  int focused = -1;
  for (int row = 0; row < RowCount(); ++row) {
    const LineEdit* field = FieldOfRow(row);
    if (field == nullptr) continue;
    if (field == focus) focused = row;
    std::fprintf(out, "field %u %d %s\n", field->id, IsEditable(field) ? 1 : 0,
                 Utf8FromCalcTextEscaped(field->DataGet() != nullptr ? field->DataGet() : "").c_str());
  }
  if (focused >= 0) std::fprintf(out, "focus %d\n", focused);
}

// A kernel that does not start gives the same result as Cancel, so the caller needs no separate
// case for it.
uint16_t RunViewWindowDialog(PegThing* /*owner*/) {
  // The fields are read as expressions by the algebra kernel, which the
  // applications without calculations of their own (Communication, System,
  // Elemora) have not started when their setup menu opens the dialog.
  if (!shell::StartAlgebraKernel()) return kButtonCancel;
  auto* dialog = new ViewWindowDialog(IsGraphFullHeight() != 0);
  ModalRunner runner;
  runner.Attach(dialog);
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

// Makes no module window, hence the null result. The modal result can be dropped because OK has
// already stored the values by the time the run ends.
QVModuleWindow* Open3DViewWindowDialog(uint16_t /*windowId*/, QVMainFrame* /*frame*/, bool /*focus*/,
                                       intptr_t /*argument*/) {
  auto* dialog = new ViewWindowDialog(IsGraphFullHeight() != 0, true);
  ModalRunner runner;
  runner.Attach(dialog);
  runner.Run();
  runner.Dispose();
  return nullptr;
}

// Returns false without writing anything for null or another kind of dialog, so a caller can go on
// to try something else.
bool DumpViewWindowDialog(PegThing* dialog, std::FILE* out) {
  const auto* view = dynamic_cast<const ViewWindowDialog*>(dialog);
  if (view == nullptr) return false;
  view->Dump(out);
  return true;
}

}  // namespace graphtable
