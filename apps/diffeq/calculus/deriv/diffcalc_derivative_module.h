// IADiffCalcDerivativeModule: the Deriv page's module window (kind 197), a
// table window on the matrix "iadctble" beside the graph view. The page
// notebook sits above the table (27 pixels); the table holds one row a
// collected x, with x and the true derivative f'(x). The graph view collects
// the points into "iadctblx" and "iadctbly" and asks this module to rebuild
// the table; this module carries the page's Edit and Calc menus and its
// toolbar and forwards the page's commands to the graph view. While it is
// open the Derivative/Slope setting (setup byte 22) is 0, so that the table
// shows no derivative columns of its own; it is put back on leaving.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/diffeq/calculus/diffcalc_base_window.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "plot/table/table_window.h"

namespace diffcalc {

class IADiffCalcDocument;
class IADiffCalcNoteBook;

inline constexpr int32_t kDerivativeNotebookHeight = 27;
inline constexpr uint16_t kDerivativeHeaderColour = 0x633F;

// The client of the Deriv tab: a page window with nothing of its own.
class IADiffCalcDerivativeWindow : public IADiffCalcBaseWindow {
 public:
  IADiffCalcDerivativeWindow(const PegRect& rect, IADiffCalcDocument*, uint16_t style)
      : IADiffCalcBaseWindow(rect, style) {}
};

class IADiffCalcDerivativeModule : public graphtable::TableWindow {
 public:
  IADiffCalcDerivativeModule(const PegRect& rect, QVModuleWindow* opener, IADiffCalcDocument* document,
                             QVMainFrame* frame);
  ~IADiffCalcDerivativeModule() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
  // The table's functions are f' alone, whatever the Graph & Table editor
  // holds.
  int32_t CollectFunctions() override;
  void BuildColumnHeaders(int32_t dataColumn, uint16_t colour) override;
  // The table from "iadctblx": 0, 33 without the list, 4 when the matrix
  // cannot be made, or the first error of a row (the matrix then deleted).
  int32_t LoadInputList() override;
  virtual void AfterBecameCurrent() {}

  // The table's one function f' (the condition of f kept outside diff).
  void BuildDerivativeFunction();
  // count = the elements of "iadctblx" (0 first): the look-up's code.
  int32_t GetCollectedPointCount(uint16_t* count) const;
  void ScrollToLastRow();
  // "iadctblx", "iadctbly" and "iadctble" deleted and the table emptied: 0.
  int32_t ClearCollectedPoints();
  // Element index of both lists deleted, the graph view's point dropped and
  // its picture drawn again: 0.
  int32_t DeleteCollectedPoint(int32_t index);
  // The table rebuilt from the lists and shown: 0 or the build's code (the
  // table then empty).
  int32_t RebuildTable();
  // The grid laid out and filled again, the line above it naming f.
  void ShowTable();

  IADiffCalcNoteBook* Notebook() const { return notebook_; }
  DerivativeToolbar* Controller() const { return toolbar_.get(); }
  uint8_t SavedDerivativeSetting() const { return savedDerivativeSetting_; }

 private:
  IADiffCalcDocument* document_ = nullptr;
  IADiffCalcNoteBook* notebook_ = nullptr;
  std::unique_ptr<DerivativeToolbar> toolbar_;
  uint32_t savedDerivativeSetting_ = 0;
};

// The derivative module beside the graph view, or null.
IADiffCalcDerivativeModule* FindDerivativeModule();

}  // namespace diffcalc
