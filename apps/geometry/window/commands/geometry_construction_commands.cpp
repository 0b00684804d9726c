// The Draw menu's commands that work at once: the constructions over the
// selection (Construct), the function tools that ask for a function, the
// regular n-gon's vertex count, Tangent to Curve's picking mode and the
// selection tools; with the one-value dialog they share.
#include <algorithm>

#include "algebra/core/output/error_text.h"
#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/commands/geometry_constructions.h"
#include "apps/geometry/window/geometry_drawing_window.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "geometry/graph_editing/geo_graph_dialog.h"
#include "geometry/selection/graph_selections.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "storage/messages/message_box.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace geomapp {
namespace {

constexpr uint16_t kAngleBisectorCommand = 2019;
constexpr uint16_t kPerpendicularBisectorCommand = 2020;
constexpr uint16_t kIntersectionCommand = 2021;
constexpr uint16_t kMidpointCommand = 2022;
constexpr uint16_t kParallelCommand = 2024;
constexpr uint16_t kPerpendicularCommand = 2025;
constexpr uint16_t kCurveTangentCommand = 2026;
constexpr uint16_t kToolbarFunctionCommand = 2034;
constexpr uint16_t kSelectDeselectTool = 2112;
constexpr uint16_t kRegularPolygonCommand = 2119;
// Parametric, Polar and f(x): type codes 20, 19 and 17.
struct FunctionCommand {
  uint16_t command;
  uint32_t typeCode;
};
constexpr FunctionCommand kFunctionCommands[] = {{2135, 20}, {2136, 19}, {2137, 17}};
constexpr uint32_t kErrorTitle = 340;
constexpr uint32_t kPolygonTitle = 1178;
constexpr uint32_t kPolygonPrompt = 1179;
constexpr int32_t kDefaultSides = 6;
constexpr int32_t kFewestSides = 3;
constexpr int32_t kMostSides = 20;
// The field is as wide as the dialog less this.
constexpr int16_t kFieldInset = 7;
constexpr int16_t kDialogWidth = 200;
// The prompt's margins and the gaps of its row beside the text.
constexpr int16_t kPromptRoom = 24;

// True only for the clicked signal of the control with this id; other signals that control sends
// don't match, so they fall through the handler below.
bool IsCommandClick(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

// The kernel's angle unit set for a dialog's time, the old one back after.
class AngleUnitScope {
 public:
  // The old unit is read in the initializer list, before the body sets the new one, so the
  // destructor has the right value to put back on every way out of the scope.
  explicit AngleUnitScope(uint32_t unit) : saved_(CasGetAngleUnit()) { CasSetAngleUnit(static_cast<int>(unit)); }
  ~AngleUnitScope() { CasSetAngleUnit(saved_); }
  // A copy would restore the saved unit a second time, at the end of its own life, so copying is
  // ruled out.
  AngleUnitScope(const AngleUnitScope&) = delete;
  AngleUnitScope& operator=(const AngleUnitScope&) = delete;

 private:
  int saved_;
};

}  // namespace

// Builds one prompt row with a number field and OK/Cancel. The field's width has to be known
// before the field is created, so the prompt text is measured first; the dialog is fitted and
// placed only after its rows are in.
GeometryNumberDialog::GeometryNumberDialog(uint32_t title, uint32_t prompt, const OBCD& value, const OBCD* minimum,
                                           const OBCD* maximum)
    : QVAutoFitDialog(QVDialogSize{0, 0}, shell::MessageTextOr(static_cast<int32_t>(title)), 0) {
  QVPositioningWindow* rows = Positioning();
  // The field takes what the prompt leaves of the row, at most its usual width.
  int16_t width = kDialogWidth - kFieldInset;
  if (PegScreen* screen = PegGetScreen()) {
    const int16_t promptWidth = screen->TextWidth(shell::MessageTextOr(static_cast<int32_t>(prompt)), PegGetDefaultFont());
    // With a row 200 wide and a prompt of 90, the field gets 200 - 90 - 24 = 86. A short prompt
    // leaves more, but the width stops at 200 - 7 = 193, which is also the width used when there
    // is no screen to measure with.
    width = std::min<int16_t>(width, static_cast<int16_t>(rows->client.Width() - promptWidth - kPromptRoom));
  }
  edit = new QVOBCDEdit(width, value, 0);
  // The range is set only when both limits are given; one limit alone is ignored. AskValue passes
  // neither and so sets no range.
  if (minimum != nullptr && maximum != nullptr) edit->SetRange(*minimum, *maximum);
  rows->AddPromptRow(prompt, edit, kRowFixedControl);
  rows->ResetLayout();
  rows->FitSize(true);
  rows->AddOkCancel();
  rows->PlaceDialog();
}

// The value goes in as the field's starting content and comes back changed only when the answer is
// OK; on any other answer the caller's number is left as it was. The value pointer is read at
// once, so it must not be null.
uint32_t GeometryModuleWindow::NumberInputDialog(uint32_t title, uint32_t prompt, OBCD* value, const OBCD* minimum,
                                                 const OBCD* maximum) {
  auto* dialog = new GeometryNumberDialog(title, prompt, *value, minimum, maximum);
  QVOBCDEdit* edit = dialog->edit;
  // Marks the window as having a dialog open for exactly the length of the modal run.
  dialogOpen = 1;
  // The dialog stays until the value is read.
  const uint32_t answer = dialog->ExecuteModal(false, false);
  dialogOpen = 0;
  // The edit belongs to the dialog, so its value is copied out before the dialog is deleted.
  if (answer == kButtonOk) *value = edit->Value();
  delete dialog;
  return answer;
}

uint32_t GeometryModuleWindow::AskValue(uint32_t title, uint32_t prompt, OBCD* value) {
  return NumberInputDialog(title, prompt, value, nullptr, nullptr);
}

// Offers 6 sides and accepts 3 to 20. Any answer but OK gives -1, which lies below the smallest
// polygon, so the caller needs one comparison to catch it.
int32_t GeometryModuleWindow::AskRegularPolygonSides() {
  AngleUnitScope unit(FunctionAngleUnit());
  OBCD sides = ObcdFromInt(kDefaultSides);
  const OBCD fewest = ObcdFromInt(kFewestSides);
  const OBCD most = ObcdFromInt(kMostSides);
  if (NumberInputDialog(kPolygonTitle, kPolygonPrompt, &sides, &fewest, &most) != kButtonOk) return -1;
  return ObcdToIntClamped(sides);
}

void GeometryModuleWindow::RunRegularPolygonTool() {
  PrepareCreateTool();
  const int32_t sides = AskRegularPolygonSides();
  // A cancelled dialog arrives here as -1. The create tool was already prepared, so the tool mode
  // is restored before leaving.
  if (sides < kFewestSides) {
    RestoreToolMode();
    return;
  }
  // The count is capped again on its own, so the shape tool gets at most 20 whatever the dialog
  // returned.
  InstallSpecialShapeTool(kRegularPolygonCommand, sides > kMostSides ? kMostSides : sides);
}

// The angle unit is switched while the graph dialog runs and is back before the new object reaches
// the caller.
gobject* GeometryModuleWindow::RunFunctionDialog(uint32_t typeCode) {
  AngleUnitScope unit(FunctionAngleUnit());
  return GeoGraphDialog::RunForNew(typeCode, true);
}

// Runs the dialog, checks the object it made and only then adds it to the drawing. False means
// that nothing was added, either because no object came back or because its definition was
// refused.
bool GeometryModuleWindow::CreateFunction(uint32_t typeCode) {
  PrepareCreateTool();
  gobject* made = RunFunctionDialog(typeCode);
  if (made == nullptr) return false;
  // Remembered before the refusal check, so even a refused function sets the type that the
  // toolbar's function command opens next.
  lastFunctionType = made->GetTypeCode();
  const int32_t refusal = geomsel::GraphDefinitionRefusal(made);
  if (refusal != 0) {
    RunMessageBox(shell::MessageTextOr(kErrorTitle, "ERROR!"), shell::MessageTextOr(refusal), 0);
    // Until AddObject takes it, the object is still this method's to delete.
    delete made;
    return false;
  }
  GeometryDocument& d = *Drawing();
  // The undo point comes before the object is added, so that undo returns to the drawing without
  // it.
  d.SaveUndoPoint();
  d.engine.AddObject(made);
  d.NotifyChangedFrom(this);
  RefreshView();
  return true;
}

// Shared frame of the Construct commands. The construction reports a prompt number or 0: a prompt
// is shown in place of a refresh, and the tool mode is restored in both cases. The parameter is a
// plain function pointer, so a lambda passed here cannot capture anything.
void GeometryModuleWindow::RunConstruction(uint32_t (*construct)(GeometryDocument&)) {
  StopAnimation();
  ClearStatusField1();
  shell::BusyBegin();
  const uint32_t prompt = construct(*Drawing());
  if (prompt != 0) ShowPrompt(prompt);
  else RefreshView();
  RestoreToolMode();
}

void GeometryModuleWindow::RunCurveTangentTool() {
  ClearStatusField1();
  shell::BusyBegin();
  // Unlike the constructions, this installs a picking mode and returns, so the tool mode must not
  // be restored here or the new mode would be replaced.
  drawingWindow_->SetMode(new CreateCurveTangentMode(drawingWindow_, this));
}

// Answers whether the signal was one of these commands, not whether it built something: a
// cancelled dialog or a refused selection still gives true.
bool GeometryModuleWindow::HandleDrawingCommand(uint16_t type) {
  if (IsCommandClick(type, kSelectDeselectTool) || IsCommandClick(type, kSelectPlusTool)) {
    currentTool = IsCommandClick(type, kSelectDeselectTool) ? kSelectDeselectTool : kSelectPlusTool;
    ClearStatusField1();
    RestoreToolMode();
    return true;
  }
  // Transformations get the signal before the constructions; one they handle goes no further.
  if (HandleTransformCommand(type)) return true;
  if (IsCommandClick(type, kPerpendicularBisectorCommand)) RunConstruction(ConstructPerpendicularBisector);
  else if (IsCommandClick(type, kMidpointCommand)) RunConstruction(ConstructMidpoint);
  else if (IsCommandClick(type, kAngleBisectorCommand)) RunConstruction(ConstructAngleBisector);
  else if (IsCommandClick(type, kIntersectionCommand)) RunConstruction(ConstructIntersection);
  else if (IsCommandClick(type, kParallelCommand))
    RunConstruction([](GeometryDocument& d) { return ConstructLineAtAngle(d, ObcdZero()); });
  else if (IsCommandClick(type, kPerpendicularCommand))
    RunConstruction([](GeometryDocument& d) { return ConstructLineAtAngle(d, ObcdHalfPiValue()); });
  else if (IsCommandClick(type, kCurveTangentCommand)) RunCurveTangentTool();
  else if (IsCommandClick(type, kRegularPolygonCommand)) RunRegularPolygonTool();
  else if (IsCommandClick(type, kToolbarFunctionCommand)) CreateFunction(lastFunctionType);
  else {
    // Looks the command up in the table: 2136 opens the dialog for type 19, for example. A signal
    // that matches no entry is left to the caller with false.
    for (const FunctionCommand& f : kFunctionCommands) {
      if (IsCommandClick(type, f.command)) {
        CreateFunction(f.typeCode);
        return true;
      }
    }
    return false;
  }
  return true;
}

}  // namespace geomapp
