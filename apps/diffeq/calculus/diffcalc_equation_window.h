// IADiffCalcEquationWindow: the Function page, three rows "Function",
// "Predicted Function" and "Regression Function", each bound to its "system"
// variable ("iadcfunc", "iadcdete", "iadcregr"). The rows are read when the
// page is built (and again when the derivative page asked for it), stored
// when the page is left or the application closes; the page cannot be left
// without a function or with a row that fails its checks. Its destruction at
// the end of the application deletes the trace range.
#pragma once

#include <cstdint>
#include <string>

#include "apps/diffeq/calculus/diffcalc_base_window.h"
#include "storage/objects/qv_string.h"

namespace diffcalc {

class IADiffCalc2DEditBox;
class IADiffCalcDocument;

inline constexpr int kEquationRows = 3;
inline constexpr uint16_t kClearAllCommand = 1031;

class IADiffCalcEquationWindow : public IADiffCalcBaseWindow {
 public:
  IADiffCalcEquationWindow(const PegRect& rect, IADiffCalcDocument* document, uint16_t style);
  ~IADiffCalcEquationWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  // The focus given to the window goes to the editor of the current row.
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override;

  void LoadRows();
  // The dependent variables go when f changed; then each row changed since
  // it was read or stored is stored: 0, or the calculator error of the
  // first failure.
  int32_t StoreRows();
  void GetFunctionText(QVString& out) const;
  void ClearRows();
  bool AnyRowFilled() const;

  bool CanLeavePage(int16_t& row) override;
  void OnLeaveRefused(int16_t row) override;
  uint16_t ReportLeaveRefusal() override;

  IADiffCalc2DEditBox* Row(int i) const { return rows_[i]; }
  // The row whose editor (or anything inside it) has the focus, or -1.
  int FocusedRow() const;

 private:
  // The row whose editor's math window is thing, or -1.
  int RowOfEditor(const PegThing* thing) const;
  // Rows below the changed one start 4 pixels below the row above.
  void RestackRows(const PegThing* changed);
  void ClearAll();

  IADiffCalc2DEditBox* rows_[kEquationRows] = {nullptr, nullptr, nullptr};
  // Each row's text as last read from or stored to its variable.
  std::string keptText_[kEquationRows];
  int16_t currentRow_ = 0;
  int16_t errorCode_ = 0;
  IADiffCalcDocument* document_ = nullptr;
};

}  // namespace diffcalc
