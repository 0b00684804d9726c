// What the 2D math objects ask of the calculator system shell: setup bytes
// (through the kernel's setup-byte service), message texts, the Break poll
// and the length unit of labelled measurements.
#pragma once

#include <cstdint>

#include "algebra/core/runtime/shell_services.h"
#include "platform/break_poll.h"
#include "storage/messages/message_text.h"
#include "storage/objects/qv_string.h"

namespace mathobjects {

// Setup bytes read: 0 number format, 1 its digit count, 53 the measurement unit.
constexpr uint32_t kSetupNumberFormat = 0;
constexpr uint32_t kSetupDigits = 1;
constexpr uint32_t kSetupMeasureUnit = 53;

inline uint8_t GetSetupFlag(uint32_t index) { return CasShellGetSetupFlag(index); }
// Colour-settings field 1: setup byte 53 plus 1 (byte arithmetic).
inline int32_t ColorSettingField1() { return static_cast<uint8_t>(GetSetupFlag(kSetupMeasureUnit) + 1); }
inline uint32_t PollCalculationBreak() { return platform::PollCalculationBreak(); }

}  // namespace mathobjects

// The unit suffix of a measurement: 1 "mm" ... 8 "mi"; area appends 0xEDF2.
void GetUnitText(QVString& out, int32_t unit, bool area);
