// IADiffCalcDerivativeModule: the Deriv page's module window (kind 197), a
// table page (table_page.h) on the matrix "iadctble" beside the graph view;
// the table holds one row a collected x, with x and the true derivative
// f'(x). The graph view collects the points into "iadctblx" and "iadctbly"
// and asks this module to rebuild the table; this module carries the page's
// Edit and Calc menus and its toolbar and forwards the page's commands to
// the graph view.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/diffeq/calculus/table_page.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"

namespace diffcalc {

class IADiffCalcDocument;

inline constexpr uint16_t kDerivativeHeaderColour = 0x633F;

class IADiffCalcDerivativeModule : public IADiffCalcTablePage {
 public:
  IADiffCalcDerivativeModule(const PegRect& rect, QVModuleWindow* opener, IADiffCalcDocument* document,
                             QVMainFrame* frame);
  ~IADiffCalcDerivativeModule() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
  // The table's functions are f' alone, whatever the Graph & Table editor
  // holds.
  int32_t CollectFunctions() override;
  void BuildColumnHeaders(int32_t dataColumn, uint16_t colour) override;
  // The table from "iadctblx": 0, 33 without the list, 4 when the matrix
  // cannot be made, or the first error of a row (the matrix then deleted).
  int32_t LoadInputList() override;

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

  DerivativeToolbar* Controller() const { return toolbar_.get(); }

 private:
  std::unique_ptr<DerivativeToolbar> toolbar_;
};

// The derivative module beside the graph view, or null.
IADiffCalcDerivativeModule* FindDerivativeModule();

}  // namespace diffcalc
