// The command table and its dispatcher: every command token of a statement
// goes through ProgDispatchCommand, which checks the interpreter mode, runs
// the jump tokens and the run-control commands itself and hands the tokens
// 0xE829 to 0xE943 to their handlers.
#pragma once

#include <cstdint>

#include "apps/program/interpreter/prog_state.h"

namespace prog {

inline constexpr uint16_t kFirstTableToken = 0xE829;
inline constexpr uint16_t kLastTableToken = 0xE943;
inline constexpr uint32_t kCommandTableSize = kLastTableToken - kFirstTableToken + 1;  // 283

inline constexpr uint16_t kTokReturn = 0xE825;
inline constexpr uint16_t kTokStop = 0xE826;
inline constexpr uint16_t kTokPause = 0xE827;
inline constexpr uint16_t kTokWait = 0xE828;
inline constexpr uint16_t kTokDelVar = 0xE8E8;
inline constexpr uint16_t kTokDefine = 0xE917;
inline constexpr uint16_t kTokClearAZ = 0xE91D;
inline constexpr uint16_t kTokLocal = 0xE8EB;

// A handler reads its arguments at the position; family handlers use the
// token to tell their commands apart.
using ProgCommandHandler = uint16_t (*)(ProgPosition* pos, uint16_t token);

struct ProgCommandEntry {
  uint16_t token;
  const char* keyword;  // empty for the tokens without a keyword
  ProgCommandHandler handler;
};

// The 283 entries, in token order.
const ProgCommandEntry* ProgCommandTable();

uint16_t ProgDispatchCommand(ProgPosition* pos, ProgControlRecord* control, uint16_t token, uint8_t* workBuffer,
                             uint32_t bufferSize, uint8_t mode);
// 0, 41 (not on a Main line) or 42 (not in a function).
uint16_t CommandAllowedInMode(uint16_t token, uint8_t mode);

// Moves the position to the end of the statement (its separator is left).
uint16_t ProgSkipStatement(ProgPosition* pos, uint16_t token = 0);
uint16_t ProgStopStatement(ProgPosition* pos);
uint16_t ProgRefuse3D(ProgPosition* pos, uint16_t token = 0);

// The families of the table.
uint16_t ProgAppWindowCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgGraphFunctionCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgDrawCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgMemoryCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgSequenceSelectCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgGraphCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgSheetCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgInputOutputCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgDefineCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgStringCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgSetupCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgVariableCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgCommunicationCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgStatAppCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgStatEngineCommand(ProgPosition* pos, uint16_t token);
uint16_t ProgLocalCommand(ProgPosition* pos, uint16_t token);

// Services the core calls: a text program opened in the text window (through
// the hook of prog_app_hooks.h), the refresh of the graph applications after a run, and the wait
// of Wait (a key press ends it early).
uint16_t OpenProgTextOut(const char* folder, const char* name);
void ProgRefreshAfterChange();
uint16_t ProgWaitSeconds(uint32_t seconds);

}  // namespace prog
