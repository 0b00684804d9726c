// TableScrollWindow: the grid of a table window — the title line along the
// top, the header and cell prompts the table window lays out in it, a
// horizontal and a vertical scroll bar, and the matrix-like brackets and
// header underlines it draws itself: open at the top or bottom while rows
// lie beyond the view, missing on the right while columns do. It reads the
// view of its parent table window and owns no table data.
#pragma once

#include <cstdint>

#include "guikit/core/peg_window.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "plot/table/function_table.h"

class PegHScroll;
class PegVScroll;

namespace graphtable {

class TableWindow;

inline constexpr uint16_t kTableHScrollId = 2051;
inline constexpr uint16_t kTableVScrollId = 2052;
inline constexpr uint16_t kTableTitleId = 2700;
inline constexpr uint16_t kTableCellIdBase = 1100;

// The header and cell prompts of a table: a kit prompt whose handler is the
// prompt's own.
class ScrollPegPrompt : public PegPrompt {
 public:
  using PegPrompt::PegPrompt;
  int32_t HandleMessage(const PegMessage& message) override { return PegPrompt::HandleMessage(message); }
};

class TableScrollWindow : public PegWindow {
 public:
  TableScrollWindow(const PegRect& rect, uint16_t style, TableVariant variant);
  ~TableScrollWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;

  // The client height that rows may fill.
  int32_t RowAreaHeight() const;
  // The bars' ranges from the table window's size and view.
  void UpdateScrollBars(TableWindow& table);
  // A bar moved: the view follows, the cursor keeping its cell.
  void OnScrollBars();
  // The brackets and the header underlines.
  void DrawTableFrame();
  // Landscape with a client below (H − 107) / 2 + 69 pixels: no horizontal bar.
  bool SmallLandscape() const;

  PegPrompt* TitlePrompt() const { return titlePrompt_; }
  // The D Trace table's two header prompts below the title (1 or 2; null
  // for any other table).
  PegPrompt* ExtraPrompt(int index) const { return index == 1 ? extraPrompt1_ : index == 2 ? extraPrompt2_ : nullptr; }
  PegHScroll* HBar() const { return hScroll_; }
  PegVScroll* VBar() const { return vScroll_; }
  bool HBarShown() const { return hScrollShown_ != 0; }

 private:
  TableWindow* Table() const;
  void PlaceBars();

  PegHScroll* hScroll_ = nullptr;
  PegVScroll* vScroll_ = nullptr;
  PegPrompt* titlePrompt_ = nullptr;
  uint8_t hScrollShown_ = 0;
  PegPrompt* extraPrompt1_ = nullptr;
  PegPrompt* extraPrompt2_ = nullptr;
  TableVariant variant_ = TableVariant::kFunctions;
};

}  // namespace graphtable
