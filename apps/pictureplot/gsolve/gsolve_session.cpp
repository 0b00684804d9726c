/*
 * Takes a G-Solve command from the menu to a marked point in the graph window and moves that point
 * on later keys. RunCommand prepares the window, the view and the function table, then calls
 * StartGSolve with the command to choose the curve and, once that is confirmed, with 0 to solve
 * it. Keys fetch the view again and work on the same record. A solved or stepped point goes
 * through ShowPoint, which publishes x and y and rebuilds the cursor overlay. The analysis state
 * follows these stages, and RemoveCursor sets it back to 0.
 */
#include "apps/pictureplot/gsolve/gsolve_session.h"

#include <cstdio>

#include "algebra/core/output/number_text.h"
#include "apps/pictureplot/gsolve/gsolve_solving.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/presentation_manager.h"
#include "plot/graphwindow/overlays/graph_overlays.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "system/messages.h"

namespace {

constexpr int32_t kGSolveStatusField = 1;

// The status text's number: the number printer's mode 2, as "%f" prints.
std::string GSolveShownNumber(const OBCD& x) {
  char text[64] = {};
  ObcdToTextNormal(&x, text, 2);
  return text;
}

}  // namespace

PPGSolveSession::PPGSolveSession(PPGSolveWindowServices& window) : window_(window) {}

PPGSolveSession::~PPGSolveSession() { DropCursor(); }

void PPGSolveSession::RunCommand(uint32_t command) {
  std::string text;
  if (!window_.CurveToSolve(&text)) {
    window_.SetStatusField(kGSolveStatusField, QVString("Need series selected"));
    return;
  }
  window_.CloseSliderWindow(true);
  window_.ResetToSelectMode(true);
  view_ = window_.SolveView();
  // A text that does not tokenise leaves the table empty, and StartGSolve then answers
  // kGSolveNothing without a message.
  BuildGSolveFunctionTable(table_, text.c_str());
  // Comes before the state is set, since RemoveCursor writes 0 to it.
  RemoveCursor();
  window_.AnalysisState() = kGSolveChoosing;
  record_.reset();
  const int32_t result = StartGSolve(command);
  if (result == kGSolveNothing || result == kGSolveCancelled) {
    RemoveCursor();
  } else if (result == kGSolveConfirmed) {
    window_.AnalysisState() = kGSolveShowing;
    if (StartGSolve(0) == kGSolveCancelled) RemoveCursor();
  }
  if (PegThing* geometry = window_.GeometryWindow())
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(geometry);
}

int32_t PPGSolveSession::StartGSolve(uint32_t command) {
  if (command != 0) {
    record_ = std::make_unique<GSolveCursorRecord>();
    record_->command = static_cast<int32_t>(command);
    uint32_t error = 0;
    const int32_t result = ChooseGSolveCurve(view_, table_, *record_, &error);
    if (result == kGSolveCancelled) shell::ShowErrorBox(static_cast<int32_t>(error), 0);
    return result;
  }
  if (record_ == nullptr) return kGSolveCancelled;
  const uint32_t code = SolveGSolveCommand(view_, table_, *record_);
  if (code != 0) {
    if (code != kGSolveSilent) shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return kGSolveCancelled;
  }
  ShowPoint();
  return kGSolveDone;
}

void PPGSolveSession::HandleGSolveKey(uint16_t key) {
  if (record_ == nullptr) return;
  view_ = window_.SolveView();
  if (key == kGSolveKeyRefresh) {
    // The solved point itself stands; its pixels and flags are worked out again from the fresh
    // view.
    ComputeOffScreenFlags(view_, *record_);
    PlaceCursor(0);
  } else if (key == kGSolveKeyLeft || key == kGSolveKeyRight) {
    if (const uint32_t code = StepGSolveKey(view_, table_, *record_, key)) {
      if (code != kGSolveSilent) shell::ShowErrorBox(static_cast<int32_t>(code), 0);
      // After an error the cursor and the status text stay as they were.
      return;
    }
    ShowPoint();
  }
  window_.SetStatusField(kGSolveStatusField, GSolveStatusText(*record_));
  window_.Redraw();
}

void PPGSolveSession::ShowPoint() {
  WriteCursorVariable(kCursorX, record_->x);
  WriteCursorVariable(kCursorY, record_->y);
  PlaceCursor(0);
  window_.SetStatusField(kGSolveStatusField, GSolveStatusText(*record_));
}

void PPGSolveSession::PlaceCursor(int32_t style) {
  PegThing* geometry = window_.GeometryWindow();
  if (record_ == nullptr || geometry == nullptr) return;
  // The analysis state outlasts the cursor's removal.
  const int32_t state = window_.AnalysisState();
  RemoveCursor();
  window_.AnalysisState() = state;
  cursor_ = new GraphCursor(0, 0, style != 0, kGSolveCursorColour);
  geometry->AddChild(cursor_, false);
  PegRect rect = PegRect::Make(0, 0, 19, 19);
  if (record_->offScreenFlags == 0) {
    const int x = record_->pixelX + geometry->outer.left, y = record_->pixelY + geometry->outer.top;
    // The box is 19 pixels square, 9 columns either side of x but 8 rows above and 10 below y: a
    // point at (100, 74) gives columns 91 to 109 and rows 66 to 84.
    rect = PegRect::Make(x - 9, y - 8, x + 9, y + 10);
  }
  cursor_->Resize(rect);
  cursor_->Draw();
}

void PPGSolveSession::RemoveCursor() {
  DropCursor();
  window_.AnalysisState() = 0;
}

bool PPGSolveSession::DropCursor() {
  if (cursor_ == nullptr) return false;
  // Taken out of its parent before the delete, so that the parent is not left with a deleted
  // child.
  if (PegThing* parent = cursor_->parent) parent->RemoveChild(cursor_, false);
  delete cursor_;
  cursor_ = nullptr;
  return true;
}

std::string PPGSolveSession::DumpLine() const {
  if (record_ == nullptr || window_.AnalysisState() != kGSolveShowing) return std::string();
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%04X", record_->offScreenFlags & 0xFFFFu);
  return "gsolve command=" + std::to_string(record_->command) + " x=" + GSolveShownNumber(record_->x) + " y=" +
         GSolveShownNumber(record_->y) + " flags=" + flags;
}
