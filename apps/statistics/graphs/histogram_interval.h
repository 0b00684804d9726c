// The histogram interval: the default HStart and HStep computed from the
// data, and the "Set Interval" dialog in which the user confirms or edits
// them before the histograms are prepared.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

inline constexpr uint16_t kHStartToken = 0xE494;
inline constexpr uint16_t kHStepToken = 0xE495;
// The View Window variables the statistics graphs write.
inline constexpr uint16_t kViewXminToken = 0xE41A, kViewXmaxToken = 0xE41B, kViewXdotToken = 0xE41D;
inline constexpr uint16_t kViewYminToken = 0xE41E, kViewYmaxToken = 0xE41F, kViewYdotToken = 0xE4D0;

// (high - floor(low)) / 9 rounded to 4 decimal places; 0 becomes 1.
OBCD DefaultHistogramStep(const OBCD& low, const OBCD& high);

// Runs "Set Interval": 1002 when both values were stored, 1003 Cancel,
// 1167 when closed while closeAborts is set.
uint32_t RunSetIntervalDialog(bool closeAborts);

// A scripted answer for the next dialog (the probe): the hook runs instead
// of the dialog and answers as the dialog would. Null restores the dialog.
using SetIntervalAnswerHook = uint32_t (*)(bool closeAborts);
void SetSetIntervalAnswerHook(SetIntervalAnswerHook hook);
