// The commands the table window answers that the Graph & Table editor
// sends too (as the clicked signal of a menu item, a toolbar button or a
// posted message), the toolbar buttons' style and Clicked.
#pragma once

#include <cstdint>

#include "guikit/core/peg_message.h"

namespace graphtable {

// The toolbar buttons of the Graph & Table windows: picture buttons.
inline constexpr uint16_t kToolButtonStyle = 0x8000;
inline constexpr uint8_t kToolButtonType = 12;

// The clicked signal of a command's menu item or button.
constexpr uint16_t Clicked(uint16_t id) { return PegSignalType(id, kSignalClicked); }

enum : uint16_t {
  kCmdViewWindow = 1905,
  kCmdDefaultSetup = 1907,
  kCmdBasicFormat = 1911,
  kCmdClearAll = 1914,
  kCmdTableRange = 3005,
  kCmdTable = 3102,
};

}  // namespace graphtable
