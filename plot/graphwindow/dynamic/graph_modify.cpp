/*
 * Plots an edited copy of a graph's equation while the stored function stays as it is. The text
 * line holds the working text: StartModify and the up and down keys fill it from a graph record,
 * left and right rewrite its selected part through the kernel, and Enter takes it as typed. These
 * paths end in PlotLineText, which redraws the graphs and then plots the text on layer 6 through a
 * short-lived record. The point state made by StartModify says which graph is current, so it must
 * exist before a plot or a key.
 */
#include "plot/graphwindow/dynamic/graph_modify.h"

#include <memory>
#include <vector>

#include "algebra/core/entries/entry_text.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/output/number_text.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace {

constexpr uint32_t kModifyCommand = 3007;
constexpr uint32_t kModifyCopy = 0x200000;
constexpr uint32_t kTokenRoom = 30720;
constexpr uint16_t kKeyUp = 606, kKeyDown = 607, kKeyLeft = 608, kKeyRight = 609;
constexpr int32_t kNoItem = 49, kSyntax = 2;
constexpr uint8_t kModifyKind = 13;
// "GconWStep".
constexpr const char* kModifyStep = "\xE4\x28";

QVResizableLineEdit* TextLineOf(GraphPlotEngine& engine) {
  return engine.Window() != nullptr ? engine.Window()->TextLine() : nullptr;
}

std::string LineText(QVResizableLineEdit* line) {
  return line != nullptr && line->DataGet() != nullptr ? line->DataGet() : "";
}

void ShowLine(QVResizableLineEdit* line, const std::string& text) {
  if (line == nullptr) return;
  line->SetText(text.c_str());
  line->Invalidate();
  line->Draw();
}

// The error shown and every graph record discarded, so that the window
// builds them again from the functions at its next redraw: 3.
uint32_t FailAndDiscard(GraphPlotEngine& engine, uint32_t code) {
  shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  engine.ClearDrawnGraphs();
  return 3;
}

// The text line's token text plotted as a y = f(x) curve on the second
// overlay in the current graph's colour; 0 or the code (the records kept).
uint32_t PlotLineText(GraphPlotEngine& engine, const std::string& display) {
  GraphWindow* window = engine.Window();
  GraphPointState* point = engine.Point();
  if (point == nullptr) return 2;
  // Colour and style are copied out before the redraw, because the redraw can add the graph
  // records again and leave this pointer dangling.
  const PlotGraphRecord* current = engine.Graph(point->graph);
  const uint16_t colour = current != nullptr ? current->colour : engine.CurveColour();
  const int32_t style = current != nullptr ? current->lineStyle : 0;
  if (const uint32_t code = engine.RedrawGraphWindow()) return code;
  std::vector<uint8_t> tokens(kTokenRoom, 0);
  uint32_t length = 0, position = 0;
  if (const int32_t code = TokeniseText(display.c_str(), tokens.data(), &length, &position))
    return static_cast<uint32_t>(code);
  // Tested before the record is added, so returning 4 leaves the record list as it was.
  if (length >= kTokenRoom || engine.GraphCount() >= kMaxDrawnGraphs) return 4;
  GraphBitmapWindow* bitmap = window != nullptr ? window->BitmapWindow() : nullptr;
  if (bitmap != nullptr) {
    bitmap->SetShown(GraphBitmapWindow::kShown6, true);
    bitmap->ClearLayer(GraphBitmapWindow::kLayer6);
  }
  auto record = std::make_unique<PlotGraphRecord>();
  // The explicit length keeps zero bytes within the tokens, where a C string copy would stop.
  record->text.assign(reinterpret_cast<const char*>(tokens.data()), length);
  record->typeFlags = kGraphFunctionOfX | kGraphOwnedText | kModifyCopy;
  record->colour = colour;
  record->lineStyle = style;
  record->displayKind = kModifyKind;
  record->extra = display;
  engine.AddDrawnGraph(std::move(record));
  // Plotted in the layers' full-height mapping, as the redraw plots, then
  // back to the mapping of the window's layout.
  const uint32_t savedTarget = engine.DrawTarget();
  const uint16_t savedOverlay = engine.OverlayFlags();
  ViewWindowRecord full;
  // Loaded into a local first, so a failed load does not overwrite the engine's view window and
  // the restoring below is skipped with it.
  uint32_t code = engine.LoadViewWindow(full, true);
  if (code == 0) {
    engine.ViewWindow() = full;
    engine.SetPlotArea(true);
    // The 0x20 bit keeps the pixels in the layer only. Target and flags are put back even when the
    // plot fails, since later drawing goes by them.
    engine.SetOverlayFlags(static_cast<uint16_t>(savedOverlay | 0x20));
    engine.SetDrawTarget(GraphBitmapWindow::kLayer6);
    code = engine.PlotYFunction(engine.GraphCount() - 1);
    engine.SetDrawTarget(savedTarget);
    engine.SetOverlayFlags(savedOverlay);
    engine.LoadViewWindow(engine.ViewWindow(), false);
    engine.SetPlotArea(false);
  }
  // Removes the temporary record by its position at the end, so nothing may add another one after
  // AddDrawnGraph above. It runs after a failed load or plot too.
  engine.RemoveLastDrawnGraph();
  if (bitmap != nullptr) bitmap->Draw();
  if (window != nullptr) {
    window->Invalidate();
    window->Draw();
  }
  return code;
}

// Re-plot after a key: a failure discards the records (3).
uint32_t Replot(GraphPlotEngine& engine) {
  const uint32_t code = PlotLineText(engine, LineText(TextLineOf(engine)));
  return code == 0 ? 0 : FailAndDiscard(engine, code);
}

std::string StepText() {
  OBCD step{};
  // A step that cannot be read counts as 1, so the arrow keys still change the number.
  if (shell::ReadSystemValue(kModifyStep, step.b) != 0) step = ObcdFromInt(1);
  char text[kNumberTextSize] = {};
  ObcdToTextFull(&step, text);
  return text;
}

// The display text of the graph's stored expression.
std::string DisplayOfGraph(const PlotGraphRecord* graph) {
  if (graph == nullptr) return "";
  return GraphDisplayText(reinterpret_cast<const uint8_t*>(graph->text.c_str()));
}

}  // namespace

// The brackets keep a signed number or a sum as one operand: "-2" nudged down by a step of 1 is
// run as "(-2)-(1)". The bindings are cleared before the result is judged, so a failed entry
// leaves none behind. A result beginning with 'E' counts as a failure.
std::string NudgeModifyText(const std::string& selected, bool down) {
  const std::string entry = "(" + selected + ")" + (down ? "-" : "+") + "(" + StepText() + ")";
  std::string result;
  CasBindXY();
  const int16_t code = CasRunEntryToText(entry.c_str(), &result);
  CasClearBindings();
  if (code != 0 || result.empty() || result[0] == 'E') return "";
  return result;
}

// The point state is installed before the search and the plot, as PlotLineText returns 2 without
// it. An early return of 2 leaves it in place for the caller's CancelFunctionMode. The whole text
// ends up selected, so a first left or right key nudges the entire expression.
uint32_t StartModify(GraphPlotEngine& engine) {
  if (engine.GraphCount() == 0) return 2;
  auto point = std::make_unique<GraphPointState>();
  point->command = kModifyCommand;
  engine.SetPoint(std::move(point));
  int32_t index = 0;
  uint32_t found = 0;
  if (engine.FindFirstEligibleGraph(&index, &found) != 0 || found == 0) return 2;
  engine.Point()->graph = index;
  engine.Point()->analysedGraph = index;
  const std::string display = DisplayOfGraph(engine.Graph(index));
  ShowLine(TextLineOf(engine), display);
  if (const uint32_t code = PlotLineText(engine, display)) return FailAndDiscard(engine, code);
  if (QVResizableLineEdit* line = TextLineOf(engine)) line->SelectRange(0, line->TextLength());
  return 0;
}

uint32_t HandleModifyKey(GraphPlotEngine& engine, uint16_t key) {
  QVResizableLineEdit* line = TextLineOf(engine);
  GraphPointState* point = engine.Point();
  if (point == nullptr || line == nullptr) return 2;
  switch (key) {
    case kKeyUp:
    case kKeyDown: {
      engine.SelectNextGraph(key);
      // Read after SelectNextGraph, so that the line shows the graph now current; edits to the
      // previous text are dropped.
      ShowLine(line, DisplayOfGraph(engine.Graph(point->graph)));
      line->SelectRange(0, line->TextLength());
      return Replot(engine);
    }
    case kKeyLeft:
    case kKeyRight: {
      const std::string text = LineText(line);
      // Without a selection both ends are 0, which the next test turns into the error that ends
      // Modify.
      const int16_t start = line->HasSelection() != 0 ? line->GetSelectionStart() : 0;
      const int16_t end = line->HasSelection() != 0 ? line->GetSelectionEnd() : 0;
      if (end <= start || end > static_cast<int16_t>(text.size())) return FailAndDiscard(engine, kNoItem);
      const std::string nudged = NudgeModifyText(text.substr(start, end - start), key == kKeyLeft);
      if (nudged.empty()) return FailAndDiscard(engine, kSyntax);
      // With "9x+1", the 9 selected (0 to 1) and a step of 1, the right key gives "10x+1". The
      // selection then grows to 0 to 2, so the next press nudges the whole 10.
      ShowLine(line, text.substr(0, start) + nudged + text.substr(end));
      line->SelectRange(start, static_cast<int16_t>(start + nudged.size()));
      return Replot(engine);
    }
    case kKeyEnter: {
      // An empty line only shows the error and stays in Modify, with the last curve and the
      // records kept.
      if (line->TextLength() == 0) {
        shell::ShowErrorBox(kNoItem, 0);
        return 0;
      }
      // Without a usable selection the range becomes the whole line. It is taken before the replot
      // and set again only on success.
      const bool valid = line->HasSelection() != 0 && line->GetSelectionEnd() > line->GetSelectionStart();
      const int16_t start = valid ? line->GetSelectionStart() : 0;
      const int16_t end = valid ? line->GetSelectionEnd() : line->TextLength();
      const uint32_t code = Replot(engine);
      if (code == 0) line->SelectRange(start, end);
      return code;
    }
    case kKeyEsc: {
      // Only the overlay and the text line are cleared; the graph records stay, and 2 has the
      // caller leave the state.
      if (GraphWindow* window = engine.Window(); window != nullptr && window->BitmapWindow() != nullptr) {
        window->BitmapWindow()->ClearLayer(GraphBitmapWindow::kLayer6);
        window->BitmapWindow()->SetShown(GraphBitmapWindow::kShown6, false);
      }
      ShowLine(line, "");
      return 2;
    }
    default:
      return 0;
  }
}
