// A page module that is a table window: the Deriv (kind 197) and D Trace
// (kind 196) pages. Both show the notebook of the pages across the table's
// top over a page window with nothing of its own, with the table's rows
// below it; both hold the Derivative/Slope setting (setup byte 22) at 0
// while open, so that the table shows no derivative columns of its own,
// and put it back on leaving; and both answer some messages alike (see
// HandleSharedMessage).
#pragma once

#include <cstdint>

#include "apps/diffeq/calculus/diffcalc_base_window.h"
#include "plot/table/table_window.h"
#include "storage/objects/qv_string.h"

class QVMainFrame;
class QVModuleWindow;
struct PegMessage;

namespace diffcalc {

class IADiffCalcDocument;
class IADiffCalcNoteBook;
struct GraphToolState;

inline constexpr int16_t kTablePageNotebookHeight = 27;

// The client of the Deriv and D Trace tabs: a page window with nothing of
// its own.
class IADiffCalcTablePageWindow : public IADiffCalcBaseWindow {
 public:
  IADiffCalcTablePageWindow(const PegRect& rect, uint16_t style) : IADiffCalcBaseWindow(rect, style) {}
};

class IADiffCalcTablePage : public graphtable::TableWindow {
 public:
  // The table window of the kind with the notebook showing the page's
  // window as its page index.
  IADiffCalcTablePage(const PegRect& rect, QVModuleWindow* opener, IADiffCalcDocument* document, QVMainFrame* frame,
                      uint8_t kind, uint8_t pageIndex);
  ~IADiffCalcTablePage() override;

  // The table's, and the notebook keeps its height across the top.
  void Resize(const PegRect& rect) override;
  virtual void AfterBecameCurrent() {}

  IADiffCalcNoteBook* Notebook() const { return notebook_; }
  uint8_t SavedDerivativeSetting() const { return static_cast<uint8_t>(savedDerivativeSetting_); }

 protected:
  // The messages both pages answer alike: the focus gained (the focus-lost
  // flag cleared, the module window's handling, then AfterBecameCurrent), a
  // command message and the graph view's first-focus notice (the graph view
  // refreshed), the end of the page (back to the Function page, the graph
  // view closed) and the graph-tool commands (the toolbar's protocol on
  // tools). True when answered, with the result in *result.
  bool HandleSharedMessage(const PegMessage& message, GraphToolState* tools, int32_t* result);
  // The display text of the function f ("iadcfunc"), as the table's title
  // line names it.
  static QVString ShownFunctionText();

  IADiffCalcDocument* document_ = nullptr;

 private:
  IADiffCalcNoteBook* notebook_ = nullptr;
  uint32_t savedDerivativeSetting_ = 0;
};

}  // namespace diffcalc
