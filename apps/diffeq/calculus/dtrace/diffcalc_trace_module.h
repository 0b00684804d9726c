// IADiffCalcDerivativeTraceModule: the D Trace page's module window (kind
// 196), a table page (table_page.h) on the matrix "iadctblt" beside the
// graph view. The
// table lists x from "iadctist" to "iadctied" in steps of "iadctipt" with f,
// f' and f'' (two or three of them, as the curve-set byte says: bit 0 f,
// bit 1 f', bit 2 f''). The range follows the page's View Window: ten dots a
// step, start and end its x range rounded inward to whole steps. The graph
// view's trace cursor follows the table's current row through command 3316.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/diffeq/calculus/dtrace/diffcalc_trace_range.h"
#include "apps/diffeq/calculus/table_page.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

namespace diffcalc {

class IADiffCalcDocument;

inline constexpr uint16_t kTraceTableCommandId = 3316;
inline constexpr uint16_t kCurveSetFirst = 3313, kCurveSetLast = 3315;

class IADiffCalcDerivativeTraceModule : public IADiffCalcTablePage {
 public:
  // *code: the first table build's code (4 when the table cannot be held).
  IADiffCalcDerivativeTraceModule(const PegRect& rect, QVModuleWindow* opener, IADiffCalcDocument* document,
                                  QVMainFrame* frame, int32_t* code);
  ~IADiffCalcDerivativeTraceModule() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
  // The functions are those of the curve set, whatever the Graph & Table
  // editor holds.
  int32_t CollectFunctions() override;
  void BuildColumnHeaders(int32_t dataColumn, uint16_t colour) override;

  // The stored range dropped when f differs from the one it was made for.
  void CheckStoredRange();
  // 3313 f and f', 3314 f' and f'', 3315 all three; at construction (the
  // byte 0) the stored choice "iadctcng" silently.
  void SelectCurveSet(uint16_t command);
  void BuildTraceFunctions(uint8_t mask);
  // The step (ten dots of the View Window) and the range from the current
  // View Window, the cursor centred.
  void SetupRangeFromView();
  void PlaceCursor(const OBCD& start, const OBCD& end, const OBCD& step, bool centred);
  void CenterCursorOnStoredRange();
  // 0 and *offset (the rows MoveCursorRows must move) when x is a row's x,
  // -1 for an undefined x, -2 otherwise.
  int32_t FindRowOfX(int16_t* offset, const OBCD& x);
  // The rows actually moved.
  int32_t MoveCursorRows(int32_t delta);
  bool StepCurrentRow(uint16_t key);
  int32_t FocusCellAndShow(const PegMessage& key);
  // The range dialog (command 3005).
  void OpenRangeDialog();
  // What the dialog's OK does with the range it stored: the View Window
  // record kept, the range recomputed with the new step, the cursor
  // centred, the table rebuilt (on failure the saved start, end and step
  // are put back and the page closes) and the graph told (3316).
  void ApplyRange(const OBCD saved[3]);
  // The range rebuilt after the graph changed the step or the View Window
  // (command 3330).
  void RangeChanged();

  int32_t CurrentRow() const { return currentRow_; }
  uint8_t CurveSet() const { return curveSet_; }
  DerivativeTraceToolbar* Controller() const { return toolbar_.get(); }

 private:
  TraceRowView RowView();
  void TakeRowView(const TraceRowView& view);
  int32_t HandleKey(const PegMessage& message);
  void ShowCells();
  void StoreCurrentX();
  void SendRowToGraph(uint16_t second);

  std::unique_ptr<DerivativeTraceToolbar> toolbar_;
  QVString functionText_, rangeFunctionText_;
  int32_t currentRow_ = 1;
  uint8_t curveSet_ = 0;
};

// The curve-set button's entry (and "iadctcng") of a curve set: 0 for f and
// f' (3), 1 for f' and f'' (6), 2 for all three (7).
int32_t CurveSetIndex(uint32_t bits);
// The D Trace module beside the graph view, or null.
IADiffCalcDerivativeTraceModule* FindDerivativeTraceModule();

}  // namespace diffcalc
