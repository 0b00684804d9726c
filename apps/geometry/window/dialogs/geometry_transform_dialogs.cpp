// The transformation dialogs of a Geometry window: "Transform" over a 2 × 2
// matrix and a translation column, "Translation" over a vector with its
// "Select Vector" button, and the Construct menu's Translation and General
// Transform that map the selection by what they give. The Function Angle
// unit is in force while a dialog runs, and the dialog-open flag is set.
#include <cstdint>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_select_modes.h"
#include "apps/geometry/window/geometry_drawing_window.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/dialogs/geometry_transform_dialog.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/gtransform.h"
#include "geometry/selection/point_text.h"
#include "geometry/selection/transform_matrix_fields.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/peg_window.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "matheditor/math_line_containers.h"
#include "matheditor/math_window.h"
#include "numbers/obcd_values.h"
#include "storage/messages/message_box.h"
#include "system/messages.h"

namespace geomapp {
namespace {

using geomsel::AffineRows;

constexpr uint32_t kTdTransformTitle = 1199;
constexpr uint32_t kTdRotationScalePrompt = 1193;
constexpr uint32_t kTdTranslationTitle = 1200;
constexpr uint32_t kTdSelectVectorText = 1382;
constexpr uint32_t kTdDegenerateTransform = 2159;
constexpr uint32_t kTdErrorTitle = 340;
// The dialog's answer is this id when the button ends it, which lets Translate tell it from OK and
// cancel.
constexpr uint16_t kTdSelectVectorId = 1006;
constexpr uint16_t kTdSelectVectorStyle = 0x8080;
constexpr uint16_t kTdButtonClose = 1000;
// The map dialog's layout: the prompts 6 below the top, 16 high, the first
// 160 wide and the second 10 to its right, 90 wide; the fields 1 below
// them, 170 high, the first 161 wide from 2 inside the left edge.
constexpr int16_t kTdPromptTop = 6;
constexpr int16_t kTdPromptHeight = 16;
constexpr int16_t kTdFirstPromptWidth = 160;
constexpr int16_t kTdPromptGap = 10;
constexpr int16_t kTdSecondPromptWidth = 90;
constexpr int16_t kTdFieldHeight = 170;
constexpr int16_t kTdFirstFieldWidth = 161;
constexpr int16_t kTdInset = 2;
constexpr int16_t kTdColumnFieldWidth = 93;
constexpr int16_t kTdVectorFieldHeight = 150;
constexpr int16_t kTdVectorFieldWidth = 236;

// A math field with the content, at the rectangle of its parent's client;
// its editor signals EXE to the dialog (with the editor's id), which moves
// on to the next field or confirms.
ScrollableMathWindowQV* TdMathField(const PegRect& r, const LMORef& content, uint16_t editId) {
  auto* field = new ScrollableMathWindowQV(PegPackPoint(r.left, r.top), PegPackPoint(r.right, r.bottom), 0,
                                           kFrameThin, 0, 0);
  // Content, id and signal belong to the inner editor, not to the scrolling field around it; the
  // click bit is added to the mask because the dialog acts on EXE through that signal.
  if (MathWindowQV* edit = field->GetMathWindow()) {
    edit->SetMathObject(content);
    edit->id = editId;
    edit->signal_mask = static_cast<uint16_t>(edit->signal_mask | (1u << kSignalClicked));
  }
  return field;
}

LMORef TdContentOf(ScrollableMathWindowQV* field) {
  MathWindowQV* edit = field != nullptr ? field->GetMathWindow() : nullptr;
  return edit != nullptr ? edit->GetContent() : LMORef();
}

// The selection mapped by the new plain map (no defining object), solved.
void TdAddPlainMap(GeometryDocument& d, const OBCDTransform& map, uint8_t translationOnly) {
  // The map is filled in and marked defined and computed before it is registered, since its values
  // come from the dialog and no defining object supplies them. The images are made next, and
  // solving comes last so that it includes them. The pointer is handed to the engine and not
  // deleted here.
  auto* t = new gtransform();
  t->transform = map;
  t->translationOnly = translationOnly;
  t->displayFlags |= gdisplay::kDefined;
  t->engineFlags |= gengine::kComputed;
  d.engine.Register(t);
  d.ApplyTransformToSelection(t, nullptr);
  d.engine.Solve();
}

// Columns 0 and 1 hold the matrix and column 2 the translation: the rows 1, 2, 5 and 3, 4, 6 give
// the matrix rows (1, 2) and (3, 4) and the shift (5, 6).
OBCDTransform TdMapOf(const AffineRows& v) {
  return OBCDTransform::FromAffine({v[0][0], v[0][1]}, {v[1][0], v[1][1]}, {v[0][2], v[1][2]});
}

}  // namespace

// Answers kButtonOk only when the fields could be read as a transform, which is then in values,
// with the member translationOnly set to match.
uint16_t GeometryModuleWindow::EditGeneralTransform(OBCD (*values)[2][3], bool filled) {
  dialogOpen = 1;
  auto* dialog = new QVAutoTransformDialog(QVDialogSize{1, 0}, shell::MessageTextOr(kTdTransformTitle, "Transform"), 0);
  // The prompts and the two fields side by side, one row of the dialog.
  const int16_t width = static_cast<int16_t>(kTdInset + kTdFirstFieldWidth + kTdInset + kTdColumnFieldWidth + kTdInset);
  // The pane comes to 260 by 193. With inclusive corners the first field covers x 2 to 162, the
  // second 165 to 257, and both cover y 23 to 192, the pane's last row.
  const int16_t height = static_cast<int16_t>(kTdPromptTop + kTdPromptHeight + 1 + kTdFieldHeight);
  auto* pane = new PegWindow(PegRect{0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1)}, 0);
  const int16_t fieldTop = static_cast<int16_t>(kTdPromptTop + kTdPromptHeight + 1);
  const int16_t secondPromptLeft = static_cast<int16_t>(kTdFirstPromptWidth + kTdPromptGap);
  pane->AddChild(new PegPrompt(PegRect{0, kTdPromptTop, static_cast<int16_t>(kTdFirstPromptWidth - 1),
                                       static_cast<int16_t>(kTdPromptTop + kTdPromptHeight - 1)},
                               shell::MessageTextOr(kTdRotationScalePrompt, "Rotation/Scale"), 0, 0),
                 false);
  pane->AddChild(new PegPrompt(PegRect{secondPromptLeft, kTdPromptTop,
                                       static_cast<int16_t>(secondPromptLeft + kTdSecondPromptWidth - 1),
                                       static_cast<int16_t>(kTdPromptTop + kTdPromptHeight - 1)},
                               shell::MessageTextOr(kTdTranslationTitle, "Translation"), 0, 0),
                 false);
  LMORef matrix;
  LMORef column;
  geomsel::TransformToMatrixFields(*values, filled, &matrix, &column);
  const int16_t firstRight = static_cast<int16_t>(kTdInset + kTdFirstFieldWidth - 1);
  ScrollableMathWindowQV* first = TdMathField(
      PegRect{kTdInset, fieldTop, firstRight, static_cast<int16_t>(fieldTop + kTdFieldHeight - 1)}, matrix,
      kTdFirstEditId);
  ScrollableMathWindowQV* second =
      TdMathField(PegRect{static_cast<int16_t>(firstRight + 1 + kTdInset), fieldTop, static_cast<int16_t>(width - 1 - kTdInset),
                        static_cast<int16_t>(fieldTop + kTdFieldHeight - 1)},
                column, kTdLastEditId);
  // The field added last is the pane's first child, which takes the focus.
  pane->AddChild(second, false);
  pane->AddChild(first, false);
  QVPositioningWindow* rows = dialog->Positioning();
  rows->AddRow(nullptr, pane, kRowFixedControl);
  rows->Fit();
  // Set before the dialog runs: showing it sends the caret key to firstField, and EXE there moves
  // on to nextField.
  dialog->firstField = first;
  dialog->nextField = second;
  uint16_t answer = 0;
  {
    // The scope also covers the reading of the fields, so the entries are read under the angle
    // unit that was in force while they were typed.
    geomsel::FunctionAngleScope unit;
    // The dialog has to outlive its modal run, because the fields read next are its children; it
    // is deleted below.
    answer = static_cast<uint16_t>(dialog->ExecuteModal(false, false));
    if (answer == kButtonOk) {
      bool onlyTranslation = false;
      if (geomsel::MatrixFieldsToTransform(values, TdContentOf(first), TdContentOf(second), &onlyTranslation)) {
        translationOnly = onlyTranslation ? 1 : 0;
      } else {
        // Turning the answer into cancel keeps GeneralTransform from saving an undo point or
        // mapping anything with the rejected values.
        answer = kButtonCancel;
        RunMessageBox(shell::MessageTextOr(kTdErrorTitle, "ERROR!"),
                      shell::MessageTextOr(kTdDegenerateTransform, "Degenerate Transform"), 0);
      }
    }
  }
  delete dialog;
  dialogOpen = 0;
  return answer;
}

// Runs the vector dialog and passes its answer through, so Select Vector reaches the caller as an
// answer of its own. The vector is meant for use only after kButtonOk; content that gives no
// vector becomes cancel, without a message.
uint16_t GeometryModuleWindow::EditTranslation(OBCDPoint* vector, bool filled) {
  dialogOpen = 1;
  auto* dialog =
      new QVAutoTransformDialog(QVDialogSize{1, 0}, shell::MessageTextOr(kTdTranslationTitle, "Translation"), 0);
  LMORef column;
  if (filled) {
    geomsel::VectorToMatrixField(*vector, &column);
  } else {
    AffineRows empty{};
    LMORef unused;
    geomsel::TransformToMatrixFields(empty, false, &unused, &column);
  }
  // The only field carries the last field's id and nextField stays null, so EXE in it presses OK
  // at once.
  ScrollableMathWindowQV* field = TdMathField(
      PegRect{kTdInset, 0, static_cast<int16_t>(kTdInset + kTdVectorFieldWidth - 1), static_cast<int16_t>(kTdVectorFieldHeight - 1)},
      column, kTdLastEditId);
  QVPositioningWindow* rows = dialog->Positioning();
  rows->AddRow(nullptr, field, 0);
  rows->AddRow(nullptr,
               new PegTextButton(0, 0, kTdVectorFieldWidth, shell::MessageTextOr(kTdSelectVectorText, "Select Vector"),
                                 kTdSelectVectorId, kTdSelectVectorStyle, 0),
               0);
  rows->Fit();
  dialog->firstField = field;
  uint16_t answer = 0;
  {
    geomsel::FunctionAngleScope unit;
    answer = static_cast<uint16_t>(dialog->ExecuteModal(false, false));
    if (answer == kButtonOk && !geomsel::MatrixFieldToVector(TdContentOf(field), vector)) answer = kButtonCancel;
  }
  delete dialog;
  dialogOpen = 0;
  return answer;
}

// OK and cancel bring back the tool's mode, while Select Vector installs the picking mode instead.
// RunTranslationCommand relies on this and restores no mode itself.
void GeometryModuleWindow::Translate() {
  OBCDPoint vector;
  const uint16_t answer = EditTranslation(&vector, false);
  if (answer == kButtonOk) {
    GeometryDocument& d = *Drawing();
    // Saved before the map is registered, so that one undo takes away the map together with its
    // images.
    d.SaveUndoPoint();
    TdAddPlainMap(d, OBCDTransform::Translation(vector), 0);
    d.NotifyChangedFrom(this);
    MakeCurrent();
    RefreshView();
    measurement.SelectionRebuilt();
    RestoreToolMode();
  } else if (answer == kTdSelectVectorId) {
    DrawingWindow()->SetMode(new CreateTranslationMode(DrawingWindow(), this));
    // EditTranslation lowered this flag on its return, so it is raised again as the picking mode
    // takes over.
    dialogOpen = 1;
  } else if (answer == kTdButtonClose || answer == kButtonCancel) {
    RestoreToolMode();
  }
}

// Does not restore the tool's mode, unlike Translate, because RunGeneralTransformCommand does so
// afterwards in either case. Returning ahead of the undo point keeps a cancelled or degenerate
// entry out of the undo history.
void GeometryModuleWindow::GeneralTransform() {
  AffineRows values{};
  if (EditGeneralTransform(&values, false) != kButtonOk) return;
  GeometryDocument& d = *Drawing();
  d.SaveUndoPoint();
  // EditGeneralTransform has just set the member translationOnly from the confirmed fields, so it
  // describes these values.
  TdAddPlainMap(d, TdMapOf(values), translationOnly);
  d.NotifyChangedFrom(this);
  MakeCurrent();
  RefreshView();
  measurement.SelectionRebuilt();
}

}  // namespace geomapp
