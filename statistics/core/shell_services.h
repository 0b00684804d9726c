// What the statistics engine asks of the shell and the host, under the
// engine's names: setup bytes (through the kernel's shell services), message
// texts, the busy state, the Break poll and the calendar clock. Every one
// has a default for tests; the shell and the host install the real ones.
#pragma once

#include <cstdint>

#include "algebra/core/runtime/shell_services.h"
#include "platform/break_poll.h"
#include "platform/calendar_clock.h"
#include "storage/hooks/shell_item_services.h"

// Setup bytes the engine reads: 2 angle unit, 3 complex mode, 34 quartiles
// on data.
constexpr uint32_t kSetupAngleUnit = 2;
constexpr uint32_t kSetupComplexMode = 3;
constexpr uint32_t kSetupQuartilesOnData = 34;

inline uint8_t GetSetupFlag(uint32_t index) { return CasShellGetSetupFlag(index); }
// 1 when the value was already stored, 0 when it changed.
inline uint32_t SetSetupFlag(uint32_t index, uint8_t value) { return CasShellSetSetupFlag(index, value); }
inline const char* GetMessageText(uint32_t id) { return CasShellMessageText(id); }
inline uint32_t PollCalculationBreak() { return platform::PollCalculationBreak(); }
