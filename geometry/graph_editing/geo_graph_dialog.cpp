// The geometry's function-graph dialog.
#include "geometry/graph_editing/geo_graph_dialog.h"

#include <string>

#include "algebra/core/output/error_text.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "geometry/graph_editing/graph_object_fields.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "matheditor/rows/equation_line_control.h"
#include "matheditor/rows/labeled_math_window.h"
#include "matheditor/rows/positioning_window.h"
#include "matheditor/rows/rows_dump.h"
#include "mathml/unicode_converter.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

constexpr int32_t kTitleMessage = 904;
constexpr uint32_t kTypePromptMessage = 719;
constexpr int16_t kTypeBoxWidth = 180;
constexpr int16_t kTypeBoxHeight = 24;
constexpr uint16_t kTypeBoxStyle = 8;
constexpr uint16_t kTypePromptStyle = 0x4041;
constexpr uint16_t kRowsFrameStyle = 2;
// Same order as kTypes and TypeIndex: 0 function, 1 polar, 2 parametric. The box's index is used
// with all three, so they must change together. The trailing 0 ends the list.
constexpr uint16_t kTypeMessages[] = {1647, 1648, 1649, 0};
constexpr uint32_t kTypes[] = {gtype::kFunction, gtype::kPolarFunction, gtype::kParametricCurve};

// Any type other than the polar and parametric ones counts as a function, so the callers never
// have to handle an unknown type.
uint32_t KnownType(uint32_t type) {
  return type == gtype::kPolarFunction || type == gtype::kParametricCurve ? type : gtype::kFunction;
}

int16_t TypeIndex(uint32_t type) {
  const uint32_t known = KnownType(type);
  return known == gtype::kPolarFunction ? 1 : known == gtype::kParametricCurve ? 2 : 0;
}

// The row of the object without its check box.
rows::QVEquationLineControl* NewRow(const gobject* object, const PegRect& area) {
  rows::QVEquationLineControl* row = CreateGraphObjectRowControl(object, area, 1);
  if (row->CheckBox() != nullptr) row->RemoveCheckBox();
  return row;
}

// The kernel's angle unit for the time of a run.
class AngleUnitScope {
 public:
  // A unit above 2 leaves the kernel's unit as it is; the destructor puts the saved one back in
  // either case.
  AngleUnitScope() : saved_(CasGetAngleUnit()) {
    const uint32_t unit = shell::GetGeometryAngleUnit();
    if (unit <= 2) CasSetAngleUnit(static_cast<int>(unit));
  }
  ~AngleUnitScope() { CasSetAngleUnit(saved_); }
  // A copy would restore the saved unit a second time, possibly after someone else has changed it.
  AngleUnitScope(const AngleUnitScope&) = delete;
  AngleUnitScope& operator=(const AngleUnitScope&) = delete;

 private:
  int saved_;
};

}  // namespace

GeoGraphDialog::GeoGraphDialog(uint32_t type, bool showTypeBox)
    : QVAutoFitDialog(QVDialogSize{1, 0}, shell::MessageTextOr(kTitleMessage, "Function"), 1) {
  // The content is built while object is still null, which gives an empty function row. ChangeType
  // then converts the new empty function if another type is asked for, and makes the row again to
  // match.
  BuildContent(showTypeBox);
  object = CloneGraphObject(nullptr);
  ChangeType(KnownType(type));
}

GeoGraphDialog::GeoGraphDialog(const gobject* existing, bool showTypeBox)
    : QVAutoFitDialog(QVDialogSize{1, 0}, shell::MessageTextOr(kTitleMessage, "Function"), 1) {
  // The copy must exist before BuildContent, which takes the type and the row's texts from it.
  // When the type is already right, the ChangeType below converts nothing and only refreshes the
  // selection and the row.
  object = CloneGraphObject(existing);
  BuildContent(showTypeBox);
  ChangeType(existing != nullptr ? KnownType(existing->GetTypeCode()) : gtype::kFunction);
}

// After OK, Run has taken the object and left null here, so the result outlives the dialog.
GeoGraphDialog::~GeoGraphDialog() { delete object; }

void GeoGraphDialog::BuildContent(bool showTypeBox) {
  const uint32_t type = KnownType(object != nullptr ? object->GetTypeCode() : gtype::kFunction);
  QVPositioningWindow* layout = Positioning();
  PegThing* shown = nullptr;
  if (showTypeBox) {
    typeBox = new QVAutoComboBox(kTypeBoxWidth, kTypeBoxHeight, kGraphTypeBoxId, kTypeBoxStyle);
    typeBox->FillFromStringIds(kTypeMessages);
    typeBox->FitDropHeight(false);
    typeBox->SetSelectedIndex(TypeIndex(type));
    typeBox->RemoveStatus(kStatusAcceptsFocus);
    if (auto* item = dynamic_cast<PegTextThing*>(typeBox->GetSelected()); item != nullptr && typeBox->Field() != nullptr)
      typeBox->Field()->SetText(item->DataGet());
    shown = typeBox;
  } else {
    shown = new PegPrompt(0, 0, shell::MessageTextOr(GraphObjectTitleMessage(type), ""), 0, kTypePromptStyle,
                          PegGetDefaultFont());
  }
  layout->AddPromptRow(kTypePromptMessage, shown, kRowFixedControl);
  layout->ResetLayout();
  const PegRect c = client;
  // The frame lies inside the client area: with top 0, bottom 200 and right 300 it runs from 37 to
  // 160 and ends at 296.
  rowsWindow = new rows::ValidatingPositioningWindow(
      PegRect::Make(c.left, static_cast<int16_t>(c.top + 37), static_cast<int16_t>(c.right - 4),
                    static_cast<int16_t>(c.bottom - 40)),
      kRowsFrameStyle);
  rowsWindow->RemoveStatus(kStatusAcceptsFocus);
  rowsWindow->SetScrollMode(kScrollVAlways);
  row = NewRow(object, rowsWindow->client);
  rowsWindow->AddChild(row, false);
  layout->AddPromptRow(0, rowsWindow, kRowFixedControl);
  layout->ResetLayout();
  layout->AddOkCancel();
}

void GeoGraphDialog::SetObject(gobject* replacement) {
  // Without this test, handing in the current object would delete it and then keep the dangling
  // pointer.
  if (replacement == object) return;
  delete object;
  object = replacement;
}

void GeoGraphDialog::ChangeType(uint32_t type) {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  // A null answer means that the object already has the type, or that there is none to convert;
  // the current one then stays.
  if (gobject* converted = ConvertGraphObject(object, type)) SetObject(converted);
  if (typeBox != nullptr) {
    typeBox->SetSelectedIndex(TypeIndex(type));
    if (auto* item = dynamic_cast<PegTextThing*>(typeBox->GetSelected()); item != nullptr && typeBox->Field() != nullptr)
      typeBox->Field()->SetText(item->DataGet());
  }
  // The row's labels and field count depend on the type, so it is replaced and not refilled. Its
  // BeginDraw and EndDraw nest inside the pair here.
  RebuildRow();
  Invalidate();
  if (IsVisible()) Draw();
  if (screen != nullptr) screen->EndDraw();
}

void GeoGraphDialog::RebuildRow() {
  if (row == nullptr) return;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  // Waiting messages may name a field of this row as their source, so they are delivered before
  // the row is deleted.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  // The new row goes to the same parent, and is sized by it, as the old one.
  PegThing* holder = row->parent != nullptr ? row->parent : rowsWindow;
  holder->RemoveChild(row, false);
  delete row;
  row = NewRow(object, holder->client);
  holder->AddChild(row, false);
  if (IsVisible()) {
    // The focus may have been in the deleted row, so it moves to the new row's target.
    if (PegThing* first = row->GetFocusTarget()) PegSetFocus(first);
  }
  if (screen != nullptr) screen->EndDraw();
}

// Each stored field yields a new object that the next round builds on, so all the edits add up.
// The field index serves as the slot id: for a polar graph field 1 is the lower end of the range
// and field 2 the upper.
void GeoGraphDialog::StoreFields() {
  if (row == nullptr) return;
  for (int i = 0; i < row->FieldCount(); ++i) {
    rows::LabeledMathWindow* field = row->GetField(i);
    if (field == nullptr) continue;
    QVString text;
    rows::GetFieldLinearText(field, text);
    if (gobject* changed = SetGraphObjectField(object, text.Text(), i)) SetObject(changed);
  }
}

PegThing* GeoGraphDialog::GetFocusTarget() {
  if (row != nullptr)
    if (PegThing* first = row->GetFocusTarget()) return first;
  return QVAutoFitDialog::GetFocusTarget();
}

int32_t GeoGraphDialog::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgLoseFocus:
      // Pending messages, such as a stored field's signal, are handled before the base class
      // reacts to the lost focus.
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
      return QVAutoFitDialog::HandleMessage(message);
    case PegSignalType(kGraphTypeBoxId, 13):
      if (IsVisible() && typeBox != nullptr) {
        const int32_t index = typeBox->GetSelectedIndex();
        // No selection, or an index outside the table, falls back to a function.
        ChangeType(index >= 0 && index <= 2 ? kTypes[index] : gtype::kFunction);
      }
      return 0;
    case rows::kFieldStoredSignal: {
      auto* field = dynamic_cast<rows::LabeledMathWindow*>(message.source);
      if (IsVisible() && field != nullptr && row != nullptr) {
        QVString text;
        rows::GetFieldLinearText(field, text);
        // The object is replaced at once, so a later change of type starts from the texts already
        // stored. SetGraphObjectField ignores a negative index.
        if (gobject* changed = SetGraphObjectField(object, text.Text(), row->IndexOfField(field))) SetObject(changed);
        for (int i = 0; i < row->FieldCount(); ++i)
          if (rows::LabeledMathWindow* f = row->GetField(i)) f->FitToInput();
      }
      return 0;
    }
    default: return QVAutoFitDialog::HandleMessage(message);
  }
}

// Fields are stored once more on OK, which catches texts whose signal has not come in. Ownership
// then passes to the caller, and clearing the member keeps the destructor from deleting the
// result. Any other way out returns null.
gobject* GeoGraphDialog::Run(GeoGraphDialog* dialog) {
  gobject* result = nullptr;
  if (dialog->ExecuteModal(false, true) == kButtonOk) {
    dialog->StoreFields();
    result = dialog->object;
    dialog->object = nullptr;
  }
  // This runs while the caller's AngleUnitScope is still alive, so late messages see the dialog's
  // unit.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  return result;
}

// The dialog is made in the Geometry application's angle unit too, so that
// the range defaults of its type are in the unit shown.
gobject* GeoGraphDialog::RunForNew(uint32_t type, bool showTypeBox) {
  if (PegGetPresentationManager() == nullptr) return nullptr;
  AngleUnitScope unit;
  return Run(new GeoGraphDialog(type, showTypeBox));
}

gobject* GeoGraphDialog::RunForEdit(const gobject* existing, bool showTypeBox) {
  if (PegGetPresentationManager() == nullptr) return nullptr;
  // The scope must begin before the dialog is made, since the constructor turns a polar range into
  // texts in the current unit: an upper end of two pi reads 360 in degrees and 400 in gradians.
  AngleUnitScope unit;
  return Run(new GeoGraphDialog(existing, showTypeBox));
}

bool DumpGeoGraphDialog(PegThing* thing, std::FILE* out) {
  auto* dialog = dynamic_cast<GeoGraphDialog*>(thing);
  // Nothing has been written when the answer is false.
  if (dialog == nullptr) return false;
  std::fprintf(out, "dialog Function\n");
  const uint32_t type = dialog->object != nullptr ? dialog->object->GetTypeCode() : gtype::kFunction;
  const char* name = shell::MessageTextOr(GraphObjectTitleMessage(KnownType(type)), "");
  if (dialog->typeBox != nullptr) {
    // With no entry selected the line still appears, with an empty text.
    auto* item = dynamic_cast<PegTextThing*>(dialog->typeBox->GetSelected());
    std::fprintf(out, "combo %u %s\n", kGraphTypeBoxId,
                 Utf8FromCalcTextEscaped(item != nullptr && item->DataGet() != nullptr ? item->DataGet() : "").c_str());
  } else {
    std::fprintf(out, "type %s\n", Utf8FromCalcTextEscaped(name).c_str());
  }
  if (dialog->rowsWindow != nullptr)
    for (const std::string& line : rows::DescribeRows(*dialog->rowsWindow))
      std::fprintf(out, "%s\n", Utf8FromCalcTextEscaped(line.c_str()).c_str());
  return true;
}
