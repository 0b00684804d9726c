// RecursionTableWindow (window id 3003): the Sequence application's table —
// the matrix "SqResult" of the recursion table computation shown in the
// table window's grid: n, then for each selected sequence its term, with Σ
// display its running sum, and the comparison columns of the display
// choice. It keeps the table window's grid, cursor, cell formatting, Table
// to List, Delete Table and link, and replaces the function collection,
// the column mapping, the headers, the menu, the toolbar and the display
// and ReTable commands.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "plot/table/table_window.h"
#include "system/window_kinds.h"

namespace graphtable {

// The kit's one-byte type code of the window (3003 cut to a byte).
inline constexpr uint8_t kRecursionTableWindowKind = static_cast<uint8_t>(kRecursionTableWindowId);
inline constexpr uint32_t kRecursionTableBuiltState = 3115;

enum : uint16_t {
  kSeqCmdDisplayFirst = 3104,  // 3104 to 3108: display choice 0 to 4
  kSeqCmdDisplayLast = 3108,
  kSeqCmdReTable = 3115,
  kSeqCmdTableInput = 3006,
  kSeqCmdEditor = 210,
  kSeqCmdRunWindow = 216,
  kSeqCmdGConnect = 3111,
  kSeqCmdGPlot = 3112,
  kSeqCmdGraph = 3189,
};

class RecursionTableWindow : public TableWindow {
 public:
  RecursionTableWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document, QVMainFrame* frame);

  int32_t HandleMessage(const PegMessage& message) override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  int32_t CollectFunctions() override;
  int32_t DisplayToDataColumn(int32_t column) override;
  int32_t DataToDisplayColumn(int32_t sequenceIndex) override;
  void BuildColumnHeaders(int32_t column, uint16_t colour) override;
  void BuildParametricHeaders(int32_t column, std::string* out) override;
  // The inherited resize rebuilds the function table when the derivative
  // setting changed; that build means nothing for sequences and is skipped.
  int32_t LoadInputList() override { return 0; }

  // Recomputes "SqResult" from the selected definitions: 0, or 1 after the
  // error box (52 when nothing is selected, else the computation's code).
  int32_t Rebuild();
  uint32_t DisplayChoice() const { return displayChoice_; }

 private:
  bool Sigma() const { return (displayFlags_ & 2) != 0; }
  int32_t GroupColumns() const;

  uint32_t displayChoice_ = 0;
};

// The window factory's entry for 3003 and the display commands 3104 to
// 3108 (which select the display and rebuild), and the dump of the window.
QVModuleWindow* CreateRecursionTableWindow(uint16_t id, QVMainFrame* frame, bool focus, intptr_t data);
bool DumpRecursionTableWindow(std::FILE* out);

}  // namespace graphtable
