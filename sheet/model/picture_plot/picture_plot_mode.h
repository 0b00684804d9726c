// Folder sheet/model/picture_plot: Picture Plot mode, in which the sheet is
// Picture Plot's two-list table; the application answers through a hook.
// It calls main memory and the shell.
//
// Picture Plot mode: while the Picture Plot module window is one of the
// frame's windows, or while the integer variable "@PPMODE" exists in
// "@APLWORK", the sheet is Picture Plot's two-list table and its
// references name the columns x, y and t. The application answers whether
// the window is open and how many rows it shows; without an answer the
// window is the one system/picture_plot_windows.h finds, and the table has
// 50 rows.
#pragma once

#include <cstdint>

struct SheetPicturePlotServices {
  // The Picture Plot module window is one of the frame's windows.
  bool (*windowOpen)();
  // Rows of that window's table (0 when it has none).
  int32_t (*windowRows)();
  // The frame's active window is one of Picture Plot's (its module window
  // or a graph window).
  bool (*activeWindow)();
};

// Installs the answers (null members keep their defaults); null restores
// every default.
void SetSheetPicturePlotServices(const SheetPicturePlotServices* services);

// The Picture Plot window is open (the read attributes of cells are forced).
bool SheetPicturePlotWindowOpen();
// The window is open or "@PPMODE" exists.
bool SheetPicturePlotMode();
// Rows of the two-list table: the window's, else 50.
int32_t SheetPicturePlotRows();
// The frame's active window is one of Picture Plot's.
bool SheetPicturePlotActive();

// Column mapping of reference nodes: 24 (x) to 1, 25 (y) to 2, 20 (t) to 3,
// -24 to -1, -25 to -2, anything else 1; and back after an adjustment: 1 to
// 24, 2 to 25, 3 to 20, -1 to -24, -2 to -25, anything else 0.
int16_t PicturePlotColumnIn(int16_t column);
int16_t PicturePlotColumnOut(int16_t column);
