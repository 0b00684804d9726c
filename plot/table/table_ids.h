// The command ids and keys the table window answers, and its state word.
#pragma once

#include <cstdint>

namespace graphtable {

enum : uint16_t {
  kTableCmdEditorWindow = 208,
  kTableCmdVariableManager = 1904,
  kTableCmdSetupChanged = 1910,
  kTableCmdLink = 3009,
  kTableCmdSequenceLink = 3010,
  kTableCmdGConnect = 3109,
  kTableCmdGPlot = 3110,
  kTableCmdDeleteTable = 3113,
  kTableCmdReTable = 3114,
  kTableCmdAddRow = 3116,
  kTableCmdInsertRow = 3117,
  kTableCmdDeleteRow = 3118,
  kTableCmdTableToList = 3119,
  kTableCmdLinkRow = 3120,
  kTableCmdGraphPoint = 3186,
  kTableCmdLeaveMode = 3187,
};

enum : uint16_t {
  kTableKeyEscape = 27,
  kTableKeyResend = 602,
  kTableKeyUp = 606,
  kTableKeyDown = 607,
  kTableKeyLeft = 608,
  kTableKeyRight = 609,
};

// tableState after a build from the current inputs (0: to be rebuilt).
inline constexpr uint32_t kTableBuiltState = 3114;

}  // namespace graphtable
