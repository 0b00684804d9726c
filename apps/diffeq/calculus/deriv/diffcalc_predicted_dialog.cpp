/*
 * Lets the user type a guess of f' and stores it only after it has passed every check. The
 * constructor stacks the explanation, the row and the buttons, and fills the row from the stored
 * guess. A click on OK reaches HandleMessage, which runs Confirm and passes the click on to the
 * base dialog only when Confirm returns 0. The stored text variable is the link between one
 * opening of the dialog and the next.
 */
#include "apps/diffeq/calculus/deriv/diffcalc_predicted_dialog.h"

#include <string>

#include "apps/diffeq/calculus/diffcalc_checks.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "geometry/graph_editing/graph_object_fields.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/edit_box.h"
#include "matheditor/rows/equation_line_control.h"
#include "matheditor/rows/labeled_math_window.h"
#include "matheditor/rows/positioning_window.h"
#include "matheditor/rows/rows_dump.h"
#include "mathml/unicode_converter.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"

namespace diffcalc {

namespace {

constexpr int32_t kPfTitleMessage = 2804;
constexpr int32_t kPfExplanationMessage = 3184;
constexpr const char* kPfExplanationText =
    "Predict the function that calculates the slope of a tangent at any point. Enter it to see if your prediction "
    "is correct.";
constexpr uint16_t kPfExplanationStyle = 0x401;
constexpr uint16_t kPfExplanationLength = 1000;
constexpr uint16_t kPfRowsFrameStyle = 2;
constexpr int32_t kPfInsufficientMemory = 4;
constexpr uint16_t kPfOkButton = 1002;

}  // namespace

// The layout is worked out from the top down, so the explanation's bottom edge must be known
// before the rows window is placed.
IADiffCalcGraphDialog::IADiffCalcGraphDialog()
    : QVAutoFitDialog(QVDialogSize{1, 0}, shell::MessageTextOr(kPfTitleMessage, "Predicted Function"), 0) {
  QVPositioningWindow* layout = Positioning();
  layout->ResetLayout();
  const PegRect c = client;
  const PegFont* font = PegGetFont(31);
  const int32_t lineHeight = font != nullptr ? font->height : 14;
  // Room for four text lines plus 22. With the fallback height 14 and c.top 0 this is 4 * 14 + 22
  // = 78, so the explanation spans 5 to 78 and the rows window starts at 82.
  const auto explanationBottom = static_cast<int16_t>(c.top + 4 * lineHeight + 22);
  auto* explanation = new PegEditBox(
      PegRect::Make(static_cast<int16_t>(c.left + 5), static_cast<int16_t>(c.top + 5), static_cast<int16_t>(c.right - 5),
                    explanationBottom),
      0, kPfExplanationStyle, shell::MessageTextOr(kPfExplanationMessage, kPfExplanationText), kPfExplanationLength);
  AddChild(explanation, false);
  // The rows window ends 40 above the client's bottom edge, leaving that strip free below it.
  rowsWindow = new rows::ValidatingPositioningWindow(
      PegRect::Make(static_cast<int16_t>(c.left + 4), static_cast<int16_t>(explanationBottom + 4),
                    static_cast<int16_t>(c.right - 4), static_cast<int16_t>(c.bottom - 40)),
      kPfRowsFrameStyle);
  // The frame around the row does not take the focus itself; GetFocusTarget leads to the row
  // instead.
  rowsWindow->RemoveStatus(kStatusAcceptsFocus);
  rowsWindow->SetScrollMode(kScrollVAlways);
  row = CreateGraphObjectRowControl(nullptr, rowsWindow->client, 1);
  if (row->CheckBox() != nullptr) row->RemoveCheckBox();
  rowsWindow->AddChild(row, false);
  layout->AddPromptRow(0, rowsWindow, kRowFixedControl);
  layout->ResetLayout();
  layout->AddOkCancel();
  // Without a stored guess the string stays empty and the row is left blank.
  QVString guess;
  ReadTextVariable(kSystemFolder, kPredictedVariable, guess);
  if (!guess.IsEmpty()) row->SetField(0, "y", "", guess.Text(), true, false);
}

// Prefers the row, so typing can start at once. The base dialog's choice applies when there is no
// row yet or the row offers no target.
PegThing* IADiffCalcGraphDialog::GetFocusTarget() {
  if (row != nullptr)
    if (PegThing* first = row->GetFocusTarget()) return first;
  return QVAutoFitDialog::GetFocusTarget();
}

// Each step runs only while code is still 0, so the first failure is the one shown and nothing is
// stored after it. Without a field it returns 0 and stores nothing.
int32_t IADiffCalcGraphDialog::Confirm() {
  rows::LabeledMathWindow* field = row != nullptr ? row->GetField(0) : nullptr;
  if (field == nullptr) return 0;
  QVString text;
  rows::GetFieldLinearText(field, text);
  // Normalised before the checks, so that they and the store work on the normalised form and not
  // on the raw input.
  NormalizeLinearText(text);
  QVString display;
  int32_t code = CheckGraphableText(display, text);
  if (code == 0) code = CheckFunctionOfX(text);
  if (code == 0) code = CheckEvaluatesAtOne(text, "x");
  // The old guess stays until the new one is stored.
  if (code == 0 && StoreTextVariable(kSystemFolder, kPredictedVariable, text) != 0) code = kPfInsufficientMemory;
  if (code != 0) shell::ShowErrorBox(code, 0);
  return code;
}

int32_t IADiffCalcGraphDialog::HandleMessage(const PegMessage& message) {
  // OK is held back for the checks only while the dialog is visible and has a field. Returning 0
  // here keeps the click from the base class, so the dialog stays open with the typed text; Cancel
  // and all other messages go straight through.
  if (message.type == PegSignalType(kPfOkButton, kSignalClicked) && IsVisible() && row != nullptr &&
      row->GetField(0) != nullptr) {
    if (Confirm() != 0) return 0;
  }
  return QVAutoFitDialog::HandleMessage(message);
}

// Without a presentation manager no dialog is made and the result is 0, which differs from the
// 1002 of OK. Messages still queued after the modal run are dispatched before the caller
// continues.
int32_t RunPredictedFunctionDialog() {
  if (PegGetPresentationManager() == nullptr) return 0;
  auto* dialog = new IADiffCalcGraphDialog();
  const int32_t result = dialog->ExecuteModal(false, true);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  return result;
}

// A thing of another class, or null, gives false before anything is written, so the caller can go
// on to try another dump. The row texts are converted to UTF-8 line by line.
bool DumpPredictedFunctionDialog(PegThing* thing, std::FILE* out) {
  auto* dialog = dynamic_cast<IADiffCalcGraphDialog*>(thing);
  if (dialog == nullptr) return false;
  std::fprintf(out, "dialog Predicted Function\n");
  if (dialog->rowsWindow != nullptr)
    for (const std::string& line : rows::DescribeRows(*dialog->rowsWindow))
      std::fprintf(out, "%s\n", Utf8FromCalcTextEscaped(line.c_str()).c_str());
  return true;
}

}  // namespace diffcalc
