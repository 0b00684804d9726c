/*
 * Gives a graph module its Tangent page behaviour: ApplyTangentKind installs hooks that take its
 * refreshes, commands, pen messages and keys. The state they share is the module's tangent block,
 * while the graph tool holds the two points as they lie on f. A change usually goes to the tool
 * first, is read back into the block with its y and pixel, and then leads to a redraw, a store
 * into the point variables and a notice to the page window. The steps depend on that order,
 * because the drawing and the storing both read the block and not the tool.
 */
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_graph.h"

#include <cstdio>
#include <new>
#include <string>

#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/generated/tangent_module_menus.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/graph/diffcalc_page_graph.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_tool.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_window.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window_key_rules.h"
#include "plot/graphwindow/view_window_record.h"
#include "storage/hooks/break_suppress.h"

namespace diffcalc {

namespace {

// These serve as the tool's point numbers, the values of activePoint, the toolbar's selector
// entries and the bit numbers in the PointsUnderPen mask, so they must stay 0 and 1.
constexpr int32_t kPointIndexD = 0, kPointIndexE = 1;
constexpr uint16_t kGuideColour = 0xF99B, kMarkColour = 0x0000;
constexpr uint16_t kFiniteValueClass = 4;
// kShowTangent and kHideTangent must stay consecutive in this order: UndoneOutsideTrace rebuilds a
// command as the first id plus the old state, so state 1 gives 3307 + 1 = 3308.
constexpr uint16_t kSelectD = 3305, kSelectE = 3306, kShowTangent = 3307, kHideTangent = 3308;

constexpr uint16_t kLabelRowsD[kLabelHeight] = {0x3F8, 0x30C, 0x306, 0x306, 0x306, 0x306,
                                                0x306, 0x306, 0x306, 0x30C, 0x3F8};
constexpr uint16_t kLabelRowsE[kLabelHeight] = {0x3FE, 0x300, 0x300, 0x300, 0x300, 0x3FC,
                                                0x300, 0x300, 0x300, 0x300, 0x3FE};

TangentKindBlock& BlockOf(IADiffCalcGraphModule* module) { return module->tangent; }

bool IsDefinedValue(const OBCD& value) { return BcdClassify(&value) == kFiniteValueClass; }

bool AllDefined(const TangentKindBlock& b) {
  return IsDefinedValue(b.pointD[0]) && IsDefinedValue(b.pointD[1]) && IsDefinedValue(b.pointE[0]) && IsDefinedValue(b.pointE[1]);
}

// Without a toolbar, whose allocation may fail, E counts as movable.
bool EFixed(IADiffCalcGraphModule* module) {
  return module->tangentToolbar != nullptr && module->tangentToolbar->GetPointMode() == 1;
}

int32_t ToolIndex(IADiffCalcGraphModule* module) {
  return module->tangentToolbar != nullptr ? module->tangentToolbar->GetGraphToolIndex() : kToolTrace;
}

// The graph tool's points copied into the block.
void ReadPointsFromTool(IADiffCalcGraphModule* module) {
  IADiffCalcGraphTool* tool = module->Tool();
  TangentKindBlock& b = BlockOf(module);
  DiffCalcCursor record;
  // When GetPoint fails, that point's old values stay in the block. The pixel is copied along with
  // the numbers, because the marks and the pen test work from it.
  if (tool->GetPoint(kPointIndexD, &record) == 0) {
    b.pointD[0] = record.x;
    b.pointD[1] = record.y;
    b.pixelD[0] = record.column;
    b.pixelD[1] = record.row;
  }
  if (tool->GetPoint(kPointIndexE, &record) == 0) {
    b.pointE[0] = record.x;
    b.pointE[1] = record.y;
    b.pixelE[0] = record.column;
    b.pixelE[1] = record.row;
  }
}

// The block's x values put onto f as the tool's two points (made when
// missing).
void PlacePoints(IADiffCalcGraphModule* module) {
  IADiffCalcGraphTool* tool = module->Tool();
  TangentKindBlock& b = BlockOf(module);
  // The tool numbers points by position, so a lone leftover point is dropped first and D and then
  // E are added. With one point present, it is removed and the new ones become 0 and 1.
  if (tool->PointCount() < 2) {
    while (tool->PointCount() > 0) tool->RemovePoint(0);
    OBCD y{};
    int32_t column = 0, row = 0;
    tool->AddPoint(0, b.pointD[0], &y, &column, &row, 0);
    tool->AddPoint(0, b.pointE[0], &y, &column, &row, 0);
  }
  for (int32_t point : {kPointIndexD, kPointIndexE}) {
    DiffCalcCursor record;
    record.x = point == kPointIndexD ? b.pointD[0] : b.pointE[0];
    // An undefined x has no place on f, so the point is not moved along the graph; its y is made
    // undefined too and the record is set as it stands.
    if (IsDefinedValue(record.x)) {
      tool->MovePointTo(point, &record);
    } else {
      BcdSetUndefined(&record.y);
      tool->SetPointAndCursor(point, nullptr, record);
    }
  }
  // Only x was given for a defined point, so y and the pixel have to come back from the tool
  // before anything is drawn or stored.
  ReadPointsFromTool(module);
}

// A variable that cannot be read makes its coordinate undefined instead of leaving the previous
// number in the block. PlacePoints, which runs afterwards, works from the x values and takes y
// from the tool.
void LoadPointVariables(IADiffCalcGraphModule* module) {
  TangentKindBlock& b = BlockOf(module);
  const struct {
    const char* folder;
    const char* name;
    OBCD* out;
  } reads[] = {{kSystemFolder, kPointDxVariable, &b.pointD[0]},
               {kWorkFolder, kPointDyVariable, &b.pointD[1]},
               {kSystemFolder, kPointExVariable, &b.pointE[0]},
               {kWorkFolder, kPointEyVariable, &b.pointE[1]}};
  for (const auto& r : reads)
    if (ReadNumberVariable(r.folder, r.name, *r.out) != 0) BcdSetUndefined(r.out);
}

// D.x, E.x, D.y, E.y into their variables: the first failure as a
// calculator error, or 0.
int32_t StorePointVariables(IADiffCalcGraphModule* module) {
  const TangentKindBlock& b = BlockOf(module);
  // All four stores run before the first code is looked at, so one failure does not keep the
  // others from being tried. If E.x and E.y both fail, the code for E.x is the one returned.
  const int32_t codes[] = {StoreNumberVariable(kSystemFolder, kPointDxVariable, b.pointD[0]),
                           StoreNumberVariable(kSystemFolder, kPointExVariable, b.pointE[0]),
                           StoreNumberVariable(kWorkFolder, kPointDyVariable, b.pointD[1]),
                           StoreNumberVariable(kWorkFolder, kPointEyVariable, b.pointE[1])};
  for (int32_t code : codes)
    if (code != 0) return StoreErrorToMessageCode(code);
  return 0;
}

// Stored and the page window told.
int32_t StoreAndTell(IADiffCalcGraphModule* module) {
  const int32_t code = StorePointVariables(module);
  // Posted even when a store failed; the code goes back to the caller, which reports it once its
  // drawing is done.
  PostValuesChanged(module);
  return code;
}

// The trace cursor put on the active point.
void PlaceCursor(IADiffCalcGraphModule* module) {
  DiffCalcCursor record;
  const int32_t active = BlockOf(module).activePoint;
  // Takes the position from the tool, so the points must have been placed there first. If the
  // point is missing, the cursor stays where it is.
  if (module->Tool()->GetPoint(active, &record) == 0) module->Tool()->SetPointAndCursor(active, nullptr, record);
}

// 0, or -1 (nothing changed) when a coordinate is undefined.
int32_t SelectPoint(IADiffCalcGraphModule* module, int32_t point) {
  TangentKindBlock& b = BlockOf(module);
  // Both points must be defined, even though only one is being selected.
  if (!AllDefined(b)) return -1;
  b.activePoint = point;
  PlaceCursor(module);
  return 0;
}

// Points outside the View Window moved onto f inside it: true when one moved.
bool BringPointsIntoView(IADiffCalcGraphModule* module) {
  ReadPointsFromTool(module);
  // The tool is told whether E is the active point. The block is read again only after a move, and
  // the result lets callers skip the store when the points stayed put.
  const uint32_t moved = module->Tool()->KeepPointsInView(BlockOf(module).activePoint == kPointIndexE);
  if (moved != 0) ReadPointsFromTool(module);
  return moved != 0;
}

void DrawLayerDot(uint8_t* layer, int32_t column, int32_t row, uint16_t colour) {
  WriteLayerPixel(column, row, layer, colour);
}

// D and E with their labels; the active one in Trace as the cross of the
// trace cursor, the others as square markers.
void DrawPointMarks(IADiffCalcGraphModule* module) {
  GraphBitmapWindow* bitmap = module->BitmapWindow();
  uint8_t* layer = bitmap != nullptr ? bitmap->LayerBytes(kPageMarkLayer) : nullptr;
  if (layer == nullptr) return;
  const TangentKindBlock& b = BlockOf(module);
  // The block's rows count within the plot, while the layer's rows are shifted by this offset
  // unless the view has full height. The area test below therefore uses the plain row and the
  // drawing uses r.
  const int32_t offset = module->IsFullHeight() ? 0 : GraphLayerRowOffset();
  const PlotArea& area = module->Engine()->Area();
  for (int32_t point : {kPointIndexD, kPointIndexE}) {
    const OBCD* p = point == kPointIndexD ? b.pointD : b.pointE;
    const int32_t* pixel = point == kPointIndexD ? b.pixelD : b.pixelE;
    if (!IsDefinedValue(p[0]) || !IsDefinedValue(p[1])) continue;
    const int32_t column = pixel[0], row = pixel[1];
    if (column < area.left || column > area.right || row < area.top || row > area.bottom) continue;
    const int32_t r = row + offset;
    if (point == b.activePoint && module->StateCode() == kGraphTrace) {
      // Starting at 2 keeps the pixels next to the centre clear, so the curve shows through the
      // cross. Each arm is five pixels long and the whole cross spans 13, from -6 to 6.
      for (int32_t d = 2; d <= 6; ++d) {
        DrawLayerDot(layer, column - d, r, kMarkColour);
        DrawLayerDot(layer, column + d, r, kMarkColour);
        DrawLayerDot(layer, column, r - d, kMarkColour);
        DrawLayerDot(layer, column, r + d, kMarkColour);
      }
    } else {
      // A filled square of 5 by 5 pixels centred on the point.
      for (int32_t dy = -2; dy <= 2; ++dy)
        for (int32_t dx = -2; dx <= 2; ++dx) DrawLayerDot(layer, column + dx, r + dy, kMarkColour);
    }
    const TangentLabelBitmap& label = TangentLabel(point);
    // The label starts five columns right of the point and sixteen rows above it. A row's leftmost
    // pixel is bit width - 1, hence the falling shift; clear bits are not written, so the picture
    // shows between the strokes.
    for (int32_t y = 0; y < label.height; ++y)
      for (int32_t x = 0; x < label.width; ++x)
        if ((label.rows[y] >> (label.width - 1 - x)) & 1) DrawLayerDot(layer, column + 5 + x, r - 16 + y, kMarkColour);
  }
  bitmap->SetShown(GraphBitmapWindow::kShown6, true);
}

// The drawing flag is up just for the replot and is taken down whatever code comes back, so a
// failed replot does not leave the module marked as drawing.
int32_t ReplotMarked(IADiffCalcGraphModule* module, bool replot) {
  module->SetDrawingFlag(true);
  const int32_t code = module->Tool()->Replot(replot);
  module->SetDrawingFlag(false);
  return code;
}

// The picture redrawn, invalidated and drawn inside one drawing pair.
int32_t RedrawAndShow(IADiffCalcGraphModule* module, bool replot) {
  DrawBracket bracket(module);
  const int32_t code = RedrawTangentPicture(module, replot);
  module->Invalidate();
  module->Draw();
  return code;
}

// 0 and -1 pass silently. Any other code closes the page, which is why callers report after their
// drawing and storing.
void ReportCode(int32_t code) {
  if (code != 0 && code != -1) ReportErrorAndClosePage(code);
}

// ---- refresh ----

int32_t FirstTangentRefresh(IADiffCalcGraphModule* module) {
  IADiffCalcGraphTool* tool = module->Tool();
  module->CancelFunctionMode(false, false, false, false);
  tool->ClearGraphs();
  // The order fixes the graph numbers used elsewhere: f is graph 0, which the tangent is sketched
  // on, and the secant is graph 1.
  tool->AddFunctionGraph(0);
  tool->AddSecantGraph(1);
  const int32_t code = ReplotMarked(module, true);
  // Leaving here keeps firstRefreshPending at -1, so the next refresh tries the whole setup again.
  if (code != 0) return code;
  TangentKindBlock& b = BlockOf(module);
  module->SetStateCode(kGraphTrace);
  module->SetLeaveOnViewChange(false);
  module->SetCursorTapEnabled(true);
  b.activePoint = kPointIndexE;
  while (tool->PointCount() > 0) tool->RemovePoint(0);
  // The points were just emptied, so PlacePoints adds both afresh from the block's x values. The
  // cursor can go onto E only after that.
  PlacePoints(module);
  PlaceCursor(module);
  StorePointVariables(module);
  return 0;
}

void TangentRefresh(IADiffCalcGraphModule* module, const PegMessage& message) {
  IADiffCalcGraphTool* tool = module->Tool();
  if (tool == nullptr) return;
  TangentKindBlock& b = BlockOf(module);
  const int32_t fit = AutoFitViewWindow(module, module->FunctionText().c_str());
  // The trace step survives only when the fit gives 2 and the message's source is its target. A
  // result of 2 with a different source still resets the step and invalidates the module.
  if (!(fit == 2 && message.source == message.target)) {
    tool->ResetTraceStep();
    module->Invalidate();
  }
  // The variables are read at each refresh, so values stored there since the last one reach the
  // block before the points are placed on f.
  LoadPointVariables(module);
  int32_t code = 0, storeCode = 0;
  {
    DrawBracket bracket(module);
    // Stays -1 until FirstTangentRefresh has returned 0.
    const bool first = b.firstRefreshPending == -1;
    if (first) code = FirstTangentRefresh(module);
    if (code == 0) {
      PlacePoints(module);
      if (BringPointsIntoView(module)) storeCode = StoreAndTell(module);
      // Trace stays on while the drop-down shows it.
      if (ToolIndex(module) == kToolTrace) module->SetStateCode(kGraphTrace);
      code = RedrawTangentPicture(module, true);
      PlaceCursor(module);
      if (first) {
        b.firstRefreshPending = 0;
        b.partnerToTell = 1;
      }
      // The page window learns the points once it stands beside the view
      // (the first refresh may run while the page switch still builds it).
      QVMainFrame* frame = module->Frame();
      QVModuleWindow* partner = frame != nullptr ? frame->GetOtherWindow(module) : nullptr;
      // partnerToTell stays 1 while the Tangent page is not yet the other window. If the first
      // refresh finds no partner, a later one that does posts the values and clears the flag, so
      // the notice goes out once.
      if (b.partnerToTell != 0 && partner != nullptr && partner->type_code == kTangentModuleKind) {
        b.partnerToTell = 0;
        PostValuesChanged(module);
      }
    }
    module->Invalidate();
    module->Draw();
  }
  // Reported after the drawing pair has ended, since a report closes the page.
  ReportCode(code);
  ReportCode(storeCode);
}

// ---- keys ----

// The selector put on the point, and the point selected (E only while it is
// movable); the picture drawn again. False when the point stays.
bool SwitchToPoint(IADiffCalcGraphModule* module, int32_t point) {
  TangentToolbar* bar = module->tangentToolbar.get();
  const int32_t before = BlockOf(module).activePoint;
  // A command may already have changed the selector's entry, so a refusal writes the previous
  // point back. The test for a fixed E comes first, because SelectPoint changes the active point
  // when it succeeds.
  if ((point == kPointIndexE && EFixed(module)) || SelectPoint(module, point) != 0) {
    if (bar != nullptr) bar->SetActivePointIndex(before);
    return false;
  }
  if (bar != nullptr) bar->SetActivePointIndex(point);
  RedrawAndShow(module, false);
  return true;
}

int16_t ZoomCommand(IADiffCalcGraphModule* module, const PegMessage& message, uint16_t command);

// A typed key in Trace: the graph window's trace asks for an x with the key
// as its first character; the active point follows the trace cursor to the
// point of f there, the picture is drawn again, the points are stored and
// the page window told.
void FollowTypedX(IADiffCalcGraphModule* module, uint16_t key) {
  const ViewWindowRecord& view = module->Engine()->ViewWindow();
  DiffCalcCursor record;
  // When no value is given, nothing has been touched yet and the point stays. The view's xmin and
  // xmax are handed to the prompt with the typed key.
  if (!AskForValue(key, "x-value:", view.xmin, view.xmax, &record.x)) return;
  TangentKindBlock& b = BlockOf(module);
  module->Tool()->MovePointTo(b.activePoint, &record);
  ReadPointsFromTool(module);
  PlaceCursor(module);
  RedrawAndShow(module, false);
  ReportCode(StoreAndTell(module));
}

int16_t TangentKey(IADiffCalcGraphModule* module, const PegMessage& message) {
  const uint16_t key = message.iData;
  const int32_t state = module->StateCode();
  // Enter and Esc end here and do not reach the graph window's own handling.
  if (key == kKeyEnter || key == kKeyEsc) return 0;
  // Tested before the plus and minus keys: in Trace, a key that IsPassThroughKey accepts opens the
  // x prompt. Below, plus and minus zoom only in Pan and are swallowed in the other states.
  if (state == kGraphTrace && module->Tool() != nullptr && IsPassThroughKey(static_cast<int16_t>(key)) != 0) {
    FollowTypedX(module, key);
    return 0;
  }
  if (key == '+' || key == '-') {
    if (state == kGraphPan) return ZoomCommand(module, message, key == '+' ? kZoomInCommand : kZoomOutCommand);
    return 0;
  }
  // A range test, which relies on the four arrow codes being consecutive with Up first and Right
  // last.
  const bool arrow = key >= kKeyUp && key <= kKeyRight;
  if (arrow && state == kGraphTrace) {
    // Up and Down swap D and E; Left and Right move the active point along f.
    if (key == kKeyUp || key == kKeyDown) SwitchToPoint(module, BlockOf(module).activePoint == kPointIndexD ? kPointIndexE : kPointIndexD);
    else StepActivePoint(module, key);
    return 0;
  }
  if (arrow && state == kGraphNoFunction) return 0;
  return static_cast<int16_t>(module->GraphHandle(message));
}

// ---- pointer ----

int16_t TangentPointer(IADiffCalcGraphModule* module, const PegMessage& message) {
  TangentKindBlock& b = BlockOf(module);
  const int32_t state = module->StateCode();
  const PegPoint pen = PegUnpackPoint(message.Point());
  if (state == kGraphTrace && module->Tool() != nullptr &&
      (message.type == kMsgPointerDown || message.type == kMsgPointerMove || message.type == kMsgPointerUp)) {
    if (message.type == kMsgPointerDown) {
      const uint32_t under = PointsUnderPen(module, pen.x, pen.y);
      b.dragged = 0;
      // Decided from the point that was active before the press. With E active and the pen on D
      // alone, under is 1 and E's bit is 2, so dragging stays 0 and the press just selects D; a
      // second press there starts a drag.
      b.dragging = (under & (1u << b.activePoint)) != 0 ? 1 : 0;
      // With both points under the pen, the press swaps them and starts no drag, so overlapping
      // points can be told apart by tapping.
      if (under == 3u) {
        b.dragging = 0;
        SwitchToPoint(module, b.activePoint == kPointIndexD ? kPointIndexE : kPointIndexD);
      } else if (under == 1u && b.activePoint == kPointIndexE) {
        SwitchToPoint(module, kPointIndexD);
      } else if (under == 2u && b.activePoint == kPointIndexD) {
        SwitchToPoint(module, kPointIndexE);
      }
      return 0;
    }
    if (b.dragging == 0) return 0;
    if (message.type == kMsgPointerMove) {
      // The active point follows the pen's column along f.
      const PlotArea& area = module->Engine()->Area();
      // Undoes the 4 pixel shift of PointOnScreen, so a pen at x 100 means column 96. The clamp
      // keeps the point on the nearest edge when the pen leaves the plot.
      int32_t column = pen.x - 4;
      column = column < area.left ? area.left : (column > area.right ? area.right : column);
      DiffCalcCursor record;
      module->Engine()->PixelToWorldX(&record.x, static_cast<uint16_t>(column));
      module->Tool()->MovePointTo(b.activePoint, &record);
      ReadPointsFromTool(module);
      PlaceCursor(module);
      // Lets the release tell a drag from a tap. The variables are written and the page told once,
      // at the release, and not for each move.
      b.dragged = 1;
      RedrawAndShow(module, true);
      return 0;
    }
    b.dragging = 0;
    if (b.dragged != 0) ReportCode(StoreAndTell(module));
    return 0;
  }
  // The state read on entry is used after this call, because the graph window's handling may
  // change it.
  const int32_t result = module->PassKeepingFunctionNoBreak(message);
  if (module->Tool() != nullptr && message.type == kMsgPointerUp && state != kGraphTrace && state != kGraphNoFunction) {
    // A pan or a zoom box may have moved the view.
    module->Tool()->ResetTraceStep();
    PlacePoints(module);
    int32_t code = 0;
    if (BringPointsIntoView(module)) code = StoreAndTell(module);
    // The box drawn: back to the mode it was chosen from, the active point
    // the trace cursor again in Trace.
    if (state == kGraphTemporary) {
      module->SetStateCode(module->SavedState());
      if (module->StateCode() == kGraphTrace) PlaceCursor(module);
    }
    RedrawAndShow(module, true);
    ReportCode(code);
  }
  return static_cast<int16_t>(result);
}

// ---- commands ----

void TraceOn(IADiffCalcGraphModule* module) {
  module->Tool()->ResetTraceStep();
  // Set before the redraw, since the active point is drawn as a cross only in this state.
  module->SetStateCode(kGraphTrace);
  PlaceCursor(module);
  RedrawAndShow(module, false);
}

int16_t ZoomCommand(IADiffCalcGraphModule* module, const PegMessage& message, uint16_t command) {
  const int32_t state = module->StateCode();
  // The box state is not a mode to come back to. Going from Trace to the box and then zooming in
  // keeps Trace as the saved state, and the zoom ends in Trace.
  if (state != kGraphBox) module->SetSavedState(state);
  PegMessage zoom = message;
  // The plus and minus keys arrive here as key messages, so the copy is given the type of a click
  // on the zoom command before it is passed on.
  zoom.type = PegSignalType(command, kSignalClicked);
  module->PassKeepingFunctionNoBreak(zoom);
  module->Tool()->ResetTraceStep();
  PlacePoints(module);
  int32_t code = 0;
  // Zooming in narrows the view and can leave a point outside it; after zooming out this step is
  // skipped.
  if (command == kZoomInCommand && BringPointsIntoView(module)) code = StoreAndTell(module);
  const int32_t saved = module->SavedState();
  if (saved == kGraphPan || saved == kGraphTrace) {
    module->SetStateCode(saved);
    PlaceCursor(module);
    RedrawAndShow(module, true);
  }
  ReportCode(code);
  return 0;
}

// The two-state buttons whose change holds only while tracing: outside
// Trace the opposite command is replayed, which puts the buttons (and the
// page's) back.
bool UndoneOutsideTrace(IADiffCalcGraphModule* module, void (TangentToolbar::*protocol)(const PegMessage&, QVModuleWindow*),
                        uint16_t first, int32_t before) {
  if (module->StateCode() == kGraphTrace) return false;
  // The old state picks the command that restores it: for first 3307 and before 1 this is 3308.
  // The caller must therefore read the state ahead of its own protocol call.
  PegMessage back(PegSignalType(static_cast<uint16_t>(first + before), kSignalClicked), nullptr, module);
  (module->tangentToolbar.get()->*protocol)(back, module);
  return true;
}

int16_t TangentCommand(IADiffCalcGraphModule* module, const PegMessage& message) {
  const uint16_t command = CommandOf(message);
  TangentToolbar* bar = module->tangentToolbar.get();
  IADiffCalcGraphTool* tool = module->Tool();
  // The cases below use the tool and the toolbar freely, so without either one the graph window
  // handles the command alone.
  if (tool == nullptr || bar == nullptr) return static_cast<int16_t>(module->GraphHandle(message));
  // A synchronisation this view posted to its partner that came back.
  if (message.source == module && message.target != module) return 0;
  TangentKindBlock& b = BlockOf(module);
  if (command == kViewWindowCommand) {
    const int32_t result = module->GraphHandle(message);
    tool->ResetTraceStep();
    PlacePoints(module);
    if (BringPointsIntoView(module)) {
      ReportCode(StoreAndTell(module));
      RedrawAndShow(module, true);
    } else if (ToolIndex(module) == kToolTrace) {
      TraceOn(module);
    }
    return static_cast<int16_t>(result);
  }
  // The toolbar takes the new tool before the switch, which may end in code that asks ToolIndex.
  if (IsGraphToolCommand(command)) bar->OnGraphToolCommand(message, module);
  switch (command) {
    case kTraceCommand:
      TraceOn(module);
      return 0;
    case kPanCommand: {
      module->SetStateCode(kGraphPan);
      RedrawAndShow(module, true);
      module->SetLeaveOnViewChange(false);
      return static_cast<int16_t>(module->GraphHandle(message));
    }
    case kZoomInCommand:
    case kZoomOutCommand:
      return ZoomCommand(module, message, command);
    case kGraphToolBoxCommand: {
      // Remembered for the pen release that ends the box, where TangentPointer goes back to it.
      // Choosing the box twice must not save the box state itself.
      if (module->StateCode() != kGraphBox) module->SetSavedState(module->StateCode());
      module->SetStateCode(kGraphBox);
      RedrawAndShow(module, false);
      return static_cast<int16_t>(module->PassKeepingFunctionNoBreak(message));
    }
    case kMovePointE:
    case kFixPointE: {
      const int32_t before = bar->GetPointMode();
      bar->OnPointModeCommand(message, module);
      if (UndoneOutsideTrace(module, &TangentToolbar::OnPointModeCommand, kMovePointE, before)) return 0;
      // A fixed E may not stay active, as the arrow keys refuse to move it, so the selection
      // passes to D.
      if (bar->GetPointMode() == 1 && b.activePoint == kPointIndexE) {
        // D cannot be selected while a coordinate is undefined. The mode is then put back by
        // replaying the old command: a before of 0 gives kMovePointE again.
        if (SelectPoint(module, kPointIndexD) != 0) {
          PegMessage back(PegSignalType(static_cast<uint16_t>(kMovePointE + before), kSignalClicked), nullptr, module);
          bar->OnPointModeCommand(back, module);
        } else {
          // The view's own selector; the page's keeps its entry.
          bar->SetActivePointIndex(kPointIndexD);
        }
      }
      RedrawAndShow(module, false);
      return 0;
    }
    case kSelectD:
    case kSelectE: {
      const int32_t before = b.activePoint;
      bar->OnActivePointCommand(message, module);
      // A message sent by another window carries the point in the low byte of word 0; for the
      // view's own selector the command id tells which one is meant.
      const int32_t wanted = message.target == module && message.source != nullptr && message.source != module
                                 ? static_cast<int32_t>(message.Word(0) & 0xFF)
                                 : (command == kSelectE ? kPointIndexE : kPointIndexD);
      if (module->StateCode() != kGraphTrace) {
        bar->SetActivePointIndex(before);
        return 0;
      }
      SwitchToPoint(module, wanted);
      return 0;
    }
    case kShowTangent:
    case kHideTangent: {
      const int32_t before = bar->GetTangentVisibility();
      bar->OnTangentCommand(message, module);
      UndoneOutsideTrace(module, &TangentToolbar::OnTangentCommand, kShowTangent, before);
      // The toolbar counts 0 as shown, the reverse of the block's flag. It is read after the
      // possible undo, so a change refused outside Trace leaves the flag as it was.
      b.tangentShown = bar->GetTangentVisibility() == 0 ? 1 : 0;
      RedrawAndShow(module, true);
      return 0;
    }
    default:
      return static_cast<int16_t>(module->GraphHandle(message));
  }
}

void DrawGuidesAndMarks(IADiffCalcGraphModule* module);

}  // namespace

const TangentLabelBitmap& TangentLabel(int32_t point) {
  static const TangentLabelBitmap d{kLabelWidth, kLabelHeight, kLabelRowsD};
  static const TangentLabelBitmap e{kLabelWidth, kLabelHeight, kLabelRowsE};
  return point == kPointIndexD ? d : e;
}

// Turns a plot pixel into screen coordinates, with the bitmap window's top or, without one, the
// module's. For pixel (96, 40) and a top of 50 the result is (100, 91).
void PointOnScreen(IADiffCalcGraphModule* module, int32_t point, int32_t* x, int32_t* y) {
  const TangentKindBlock& b = BlockOf(module);
  const int32_t* pixel = point == kPointIndexD ? b.pixelD : b.pixelE;
  GraphBitmapWindow* bitmap = module->BitmapWindow();
  const int32_t top = bitmap != nullptr ? bitmap->outer.top : module->outer.top;
  *x = pixel[0] + 4;
  *y = top + 1 + pixel[1];
}

// The result has bit 0 set for D and bit 1 for E, so 3 means both. Vertically, the distance is
// taken from the same screen row as in PointOnScreen: with top 50, pixel row 40 and the pen at y
// 89, dy is 2, a hit if the tolerance is at least 2.
uint32_t PointsUnderPen(IADiffCalcGraphModule* module, int32_t x, int32_t y) {
  const TangentKindBlock& b = BlockOf(module);
  GraphBitmapWindow* bitmap = module->BitmapWindow();
  const int32_t top = bitmap != nullptr ? bitmap->outer.top : module->outer.top;
  uint32_t under = 0;
  for (int32_t point : {kPointIndexD, kPointIndexE}) {
    const int32_t* pixel = point == kPointIndexD ? b.pixelD : b.pixelE;
    const int32_t dy = top - y + 1 + pixel[1];
    const PegPoint pen{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    if (module->HitsTraceCursorColumn(pen, pixel[0], pixel[1]) && dy >= -b.hitTolerance && dy <= b.hitTolerance)
      under |= 1u << point;
  }
  return under;
}

int32_t RedrawTangentPicture(IADiffCalcGraphModule* module, bool replot) {
  IADiffCalcGraphTool* tool = module->Tool();
  if (tool == nullptr) return 0;
  const TangentKindBlock& b = BlockOf(module);
  tool->SelectLayer(true);
  tool->ClearLayer();
  int32_t code = 0;
  const bool same = AllDefined(b) && NumbersEqual(b.pointD[0], b.pointE[0]) == 0 &&
                    NumbersEqual(b.pointD[1], b.pointE[1]) == 0;
  if (!AllDefined(b) || same) {
    // The secant is hidden and not removed, so graph 1 keeps its number and can be given a new
    // line later.
    if (tool->HasGraph(1)) tool->SetGraphHidden(1, 1);
    if (!same || tool->HasGraph(1)) code = ReplotMarked(module, replot);
  } else {
    const QVString line = BuildLineFromNumbers(b.pointD[0], b.pointD[1], b.pointE[0], b.pointE[1]);
    if (tool->HasGraph(1)) {
      tool->SetGraphHidden(1, 0);
      tool->SetGraphText(1, line.Text());
    } else {
      // AddSecantGraph takes no text, so the line has to be in its variable first. A secant that
      // already exists gets the text directly.
      StoreTextVariable(kWorkFolder, kSecantVariable, line);
      tool->AddSecantGraph(1);
    }
    code = ReplotMarked(module, replot);
  }
  const OBCD* active = b.activePoint == kPointIndexD ? b.pointD : b.pointE;
  // Needs just the active point, so the tangent can be drawn while the other one is undefined. It
  // comes after the replot so that it lies over the graphs.
  if (b.tangentShown != 0 && IsDefinedValue(active[0]) && IsDefinedValue(active[1]))
    tool->SketchTangent(0, active[0], active[1], false, false, false);
  DrawGuidesAndMarks(module);
  return code;
}

namespace {

// The picture's top layers, over the graphs, the secant and the tangent: the
// rise and run guide lines between D and E, and the points' marks.
void DrawGuidesAndMarks(IADiffCalcGraphModule* module) {
  const TangentKindBlock& b = BlockOf(module);
  // One undefined y drops the guide lines, but DrawPointMarks still marks the other point if that
  // one is defined.
  if (IsDefinedValue(b.pointD[1]) && IsDefinedValue(b.pointE[1]))
    module->Tool()->DrawRiseRunLines(b.pointD[0], b.pointD[1], b.pointE[0], b.pointE[1],
                                     module->IsFullHeight() ? 1 : 0, kGuideColour, 1, false);
  DrawPointMarks(module);
  if (GraphBitmapWindow* bitmap = module->BitmapWindow()) bitmap->Invalidate();
}

}  // namespace

void DrawTangentMarks(IADiffCalcGraphModule* module) {
  // Until the first refresh is done the block may hold no placed points, so nothing is drawn.
  if (module->Tool() == nullptr || BlockOf(module).firstRefreshPending != 0) return;
  DrawBracket bracket(module);
  DrawGuidesAndMarks(module);
  if (GraphBitmapWindow* bitmap = module->BitmapWindow()) bitmap->Draw();
}

// True only when the active point moved. The cursor is put on that point first, since the step
// starts from the cursor.
bool StepActivePoint(IADiffCalcGraphModule* module, uint16_t key) {
  IADiffCalcGraphTool* tool = module->Tool();
  TangentKindBlock& b = BlockOf(module);
  if (tool == nullptr || (b.activePoint == kPointIndexE && EFixed(module))) return false;
  PlaceCursor(module);
  // At -1 the cursor did not move, so there is nothing to redraw or store.
  if (tool->StepCursor(key, nullptr) == -1) return false;
  // The step moves only the cursor; this makes its position the tool's point, which is then read
  // into the block.
  tool->StoreCursorAsPoint(b.activePoint, nullptr);
  ReadPointsFromTool(module);
  const int32_t code = RedrawAndShow(module, true);
  // The store runs before either code is reported, because a report closes the page and the moved
  // point should be in its variables by then.
  const int32_t storeCode = StoreAndTell(module);
  ReportCode(code);
  ReportCode(storeCode);
  return true;
}

void ApplyTangentKind(IADiffCalcGraphModule* module) {
  IADiffCalcGraphModule::Hooks& hooks = module->KindHooks();
  // Emptied first so that no hook set earlier stays beside the ones below; the fresh block
  // likewise drops earlier points and flags.
  hooks = {};
  module->tangent = TangentKindBlock{};
  // May be null when memory runs out, which is why the toolbar's users in this kind test for it.
  module->tangentToolbar.reset(new (std::nothrow) TangentToolbar);
  hooks.menu = [](IADiffCalcGraphModule*) { return static_cast<const PegMenuDescription*>(kDiffCalcTangentMenusDescription); };
  hooks.toolbarFill = [](IADiffCalcGraphModule* m) {
    if (m->tangentToolbar != nullptr) m->tangentToolbar->Fill(m->Toolbar());
  };
  hooks.menuUpdate = [](IADiffCalcGraphModule*) {};
  hooks.toolbarSetup = [](IADiffCalcGraphModule* m) {
    if (m->tangentToolbar == nullptr) return;
    m->tangentToolbar->SetMenuBar(m->MenuBar());
    m->tangentToolbar->Reset();
    // Read after Reset, so the block starts out agreeing with the toolbar's entry.
    m->tangent.tangentShown = m->tangentToolbar->GetTangentVisibility() == 0 ? 1 : 0;
  };
  hooks.release = [](IADiffCalcGraphModule* m) { m->tangentToolbar.reset(); };
  hooks.refresh = TangentRefresh;
  hooks.command = TangentCommand;
  hooks.pointer = TangentPointer;
  hooks.key = TangentKey;
}

// Prints the block's points, not the stored variables. The zeroed buffer keeps the text empty and
// terminated if the conversion writes nothing.
void DumpTangentPoints(IADiffCalcGraphModule& module, std::FILE* out) {
  const TangentKindBlock& b = module.tangent;
  const auto text = [](const OBCD& value) {
    char buffer[48] = {};
    BcdToText(&value, buffer, sizeof buffer);
    return std::string(buffer);
  };
  std::fprintf(out, "point D %s %s\n", text(b.pointD[0]).c_str(), text(b.pointD[1]).c_str());
  std::fprintf(out, "point E %s %s\n", text(b.pointE[0]).c_str(), text(b.pointE[1]).c_str());
  std::fprintf(out, "points active=%d tangent=%u\n", b.activePoint, b.tangentShown);
}

}  // namespace diffcalc
