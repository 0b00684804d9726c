// The cell viewer: SpreadSheetEditModuleWindow (kind 229), a module window
// beside the sheet's grid that follows the grid's current cell, and its
// SpreadSheetEditWindow, which shows the cell's value and its formula in
// natural display on two math lines, each under a check box ("B3 Value:",
// "B3 Formula:") that turns its line on and off.
#pragma once

#include <cstdint>
#include <string>

#include "framework/qv_module_window.h"
#include "framework/qv_window.h"
#include "sheet/model/cell_address.h"

class PegCheckBox;
class SheetDataCell;
class QVMainFrame;
class QVSpreadSheetDocument;
class SpreadSheetWindow;
class TabArrowMathWindowQV;

inline constexpr uint8_t kCellViewerKind = 229;
inline constexpr uint16_t kViewerValueLineId = 2500;
inline constexpr uint16_t kViewerFormulaLineId = 2501;
inline constexpr uint16_t kViewerValueBoxId = 2502;
inline constexpr uint16_t kViewerFormulaBoxId = 2503;

// The value text of a cell as the viewer and the status bar show it: the
// printed value, a text cell's text.
std::string CellValueText(const SheetDataCell& cell);

class SpreadSheetEditWindow : public QVWindow {
 public:
  explicit SpreadSheetEditWindow(const PegRect& rect);
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  // Shows the cell at the address of the document (blanks without one).
  void Fill(const QVSpreadSheetDocument* document, CellAddress address);
  void Layout();
  // The linear texts of the two lines ("" when blank).
  std::string ValueText() const;
  std::string FormulaText() const;
  PegCheckBox* ValueBox() const { return valueBox_; }
  PegCheckBox* FormulaBox() const { return formulaBox_; }
  TabArrowMathWindowQV* ValueLine() const { return valueLine_; }
  TabArrowMathWindowQV* FormulaLine() const { return formulaLine_; }

 private:
  PegCheckBox* valueBox_ = nullptr;
  PegCheckBox* formulaBox_ = nullptr;
  TabArrowMathWindowQV* valueLine_ = nullptr;
  TabArrowMathWindowQV* formulaLine_ = nullptr;
  // The check boxes' labels (the boxes keep a pointer to their text).
  std::string valueLabel_;
  std::string formulaLabel_;
};

class SpreadSheetEditModuleWindow : public QVModuleWindow {
 public:
  // Shows the current cell of the sheet window's grid; messages 30616 go to
  // the sheet window. The sheet window is the viewer's opener: counted, it
  // stays (with its grid) while the viewer does.
  SpreadSheetEditModuleWindow(const PegRect& rect, QVMainFrame* frame, QVModuleWindow* sheetWindow,
                              SpreadSheetWindow* grid, QVSpreadSheetDocument* document);
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  void Refresh() override;
  const PegMenuDescription* GetMenuDescription() override;

  CellAddress Address() const { return address_; }
  SpreadSheetEditWindow* View() const { return view_; }
  QVModuleWindow* SheetWindow() const { return Opener(); }

 private:
  SpreadSheetWindow* grid_ = nullptr;
  SpreadSheetEditWindow* view_ = nullptr;
  CellAddress address_{1, 1};
};
