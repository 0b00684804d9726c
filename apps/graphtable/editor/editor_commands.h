// The command ids the Graph & Table editor, its notebook and its lines
// answer (as the clicked signal of a menu item, a toolbar button or a
// posted message), and the setup byte of the default function type.
#pragma once

#include <cstdint>

#include "guikit/core/peg_message.h"

namespace graphtable {

// The toolbar buttons of the Graph & Table windows: picture buttons.
inline constexpr uint16_t kToolButtonStyle = 0x8000;
inline constexpr uint8_t kToolButtonType = 12;

// The clicked signal of a command's menu item or button.
constexpr uint16_t Clicked(uint16_t id) { return PegSignalType(id, kSignalClicked); }

// Setup byte 31: the default type of empty lines (0 to 11: 3123 + value,
// 12: the shade type).
inline constexpr uint8_t kSetupDefaultType = 31;
// Setup byte 33: the table shows all functions (0) or the selected ones (1).
inline constexpr uint8_t kSetupTableShowsAll = 33;

enum : uint16_t {
  kCmdViewWindow = 1905,
  kCmdDefaultSetup = 1907,
  kCmdBasicFormat = 1911,
  kCmdClearAll = 1914,
  // The same number sent to a graph window as a command: redraw.
  kCmdGraphRedraw = 1914,
  kCmdDelete = 1029,
  kCmdTableRange = 3005,
  kCmdTrace = 3089,
  kCmdDraw = 3097,
  kCmdTable = 3102,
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
