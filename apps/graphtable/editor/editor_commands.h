// The command ids the Graph & Table editor, its notebook and its lines
// answer (as the clicked signal of a menu item, a toolbar button or a
// posted message), and the setup byte of the default function type. The
// commands the editor shares with the table window, the toolbar buttons'
// style and Clicked are the table window's (plot/table/table_commands.h).
#pragma once

#include <cstdint>

#include "plot/table/table_commands.h"

namespace graphtable {

// Setup byte 31: the default type of empty lines (0 to 11: 3123 + value,
// 12: the shade type).
inline constexpr uint8_t kSetupDefaultType = 31;
// Setup byte 33: the table shows all functions (0) or the selected ones (1).
inline constexpr uint8_t kSetupTableShowsAll = 33;

enum : uint16_t {
  // The same number sent to a graph window as a command: redraw.
  kCmdGraphRedraw = 1914,
  kCmdDelete = 1029,
  kCmdTrace = 3089,
  kCmdDraw = 3097,
  kCmdSummary = 3103,
  kCmdRefresh = 3121,
  kCmdStoreAll = 3122,
  kCmdOpenMemory = 3141,
  kCmdSaveMemory = 3142,
  kCmdFirstBuiltIn = 3143,
  kCmdLastBuiltIn = 3153,
  kCmdDefaultName = 3154,
  kCmdRename = 3155,
  kCmdClearSheet = 3156,
  kCmdClearSheetConfirmed = 3157,
  kCmdRebuild = 3188,
  kCmdTableAll = 3190,
  kCmdTableSelected = 3191,
  kCmdDrawShade = 3197,
  kCmdDynamicGraph = 3226,
};

}  // namespace graphtable
