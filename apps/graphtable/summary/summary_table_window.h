// The summary table window (window id 3103, kind 218): the variation table
// of the first selected y= function, shown transposed — each stored table
// row a visual column, the stored columns x, f′(x), f″(x) and f(x) the
// visual rows with their names in a fixed first column — between the
// expression line ("y1=" and the function) and the value line (the full
// text of the selected cell).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/graphtable/summary/summary_builder.h"
#include "framework/qv_module_window.h"
#include "numbers/engine/bcd_records.h"

class PegPrompt;
class QVMainFrame;

namespace graphtable {

inline constexpr uint16_t kSummaryWindowId = 3103;

class SummaryTableWindow : public QVModuleWindow {
 public:
  // The x last sent to the graph window beside it (its linked trace reads it).
  const OBCD& LinkedX() const { return linkedX_; }
  SummaryTableWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document, QVMainFrame* frame);
  ~SummaryTableWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void OnActivate() override;
  void OnActivationLost() override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
  void Resize(const PegRect& rect) override;

  // Rebuild from the editor (ReTable): the first selected function, then
  // the table; a failure empties the table and shows its error.
  void RebuildFromEditor();
  // Takes a dropped expression as the function and rebuilds.
  void SummariseText(const std::string& text);
  void DeleteTable();
  // The cursor keys (606-609), 602 (send x) and Escape.
  bool FocusCell(uint16_t key);
  void Dump(std::FILE* out) const;

  const SummaryTableState& Table() const { return table_; }

 private:
  int32_t LoadFunctionFromEditor();
  void Rebuild();
  void Relayout();
  void FormatCell();
  PegPrompt* SelectedCell() const;
  void FocusSelectedCell();
  void SendLinkedX(const OBCD& value, uint32_t flag);
  // Message 3187 to the graph window: the table changed.
  void NotifyGraphWindow();
  void FollowFrameCommand(uint16_t command);
  std::string RowName(uint32_t tableColumn) const;
  std::string ValueTextFor(uint32_t k, uint32_t j) const;
  uint32_t TableColumns() const;
  uint32_t TableRows() const;
  void ClickCell(uint16_t id, const PegThing* cell);

  struct Cell {
    PegPrompt* prompt;
    uint32_t k, j;  // visual column (0: the row names) and visual row (from 1)
    std::string text;
  };

  SummaryTableState table_;
  uint8_t rotating_ = 0;
  uint8_t derivativeSlope_ = 0;
  uint16_t displayFlags_ = 0;
  uint32_t visibleColumns_ = 3, visibleRows_ = 4, columnWidth_ = 80, rowHeight_ = 20, cellChars_ = 6;
  uint32_t firstTableRow_ = 1, firstTableColumn_ = 1, cursorColumn_ = 1, cursorRow_ = 1;
  uint8_t headerSelected_ = 1, notCurrent_ = 0;
  // A cell the last layout took away held the input focus.
  bool cellHadFocus_ = false;
  OBCD linkedX_{};
  std::string expressionLine_, valueLine_;
  PegPrompt* expression_ = nullptr;
  PegPrompt* value_ = nullptr;
  std::vector<Cell> cells_;
};

// The window factory's entry for the window (218) and for the editor's
// summary command (3103, which builds the table from the editor), and the
// dump of kind 218.
QVModuleWindow* CreateSummaryTableWindow(uint16_t id, QVMainFrame* frame, bool focus, intptr_t data);
bool DumpSummaryTableWindow(std::FILE* out);

}  // namespace graphtable
