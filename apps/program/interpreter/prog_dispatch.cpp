/*
 * Takes a command token from the statement loop to the code that runs it. The dispatcher steps
 * over the token, asks the mode check, and then either calls a jump or run-control function
 * directly or indexes the generated table. Handlers read their arguments from the same position
 * object, so the position must stand just after the token when they start. The code a handler
 * returns goes back to the caller unchanged.
 */
#include "apps/program/interpreter/prog_dispatch.h"

#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_run.h"

namespace prog {

namespace {

// Indexed by token minus kFirstTableToken, so the generated entries must be in token order without
// gaps.
const ProgCommandEntry kTable[kCommandTableSize] = {
#include "apps/program/interpreter/generated/command_table.inc"
};

bool InRange(uint16_t token, uint16_t first, uint16_t last) { return token >= first && token <= last; }

// The 90 commands a Main line accepts.
bool AllowedOnLine(uint16_t token) {
  return token == 0xE855 || InRange(token, 0xE869, 0xE876) || InRange(token, 0xE898, 0xE8B7) ||
         InRange(token, 0xE8E7, 0xE8EA) || InRange(token, 0xE8EC, 0xE8FD) || InRange(token, 0xE901, 0xE908) ||
         token == kTokDefine || token == kTokClearAZ || InRange(token, 0xE922, 0xE928) ||
         InRange(token, 0xE92B, 0xE92D) || token == 0xE934;
}

}  // namespace

const ProgCommandEntry* ProgCommandTable() { return kTable; }

uint16_t CommandAllowedInMode(uint16_t token, uint8_t mode) {
  switch (mode) {
    case kModeProgram:
      return 0;
    case kModeFunction:
      // A function body gets the jump tokens, Return, Local and 0xE8F5; everything else is refused
      // with 42.
      return InRange(token, 0xE801, 0xE80A) || token == kTokReturn || token == kTokLocal || token == 0xE8F5 ? 0 : 42;
    default:
      return AllowedOnLine(token) ? 0 : 41;
  }
}

uint16_t ProgSkipStatement(ProgPosition* pos, uint16_t) {
  const uint8_t* p = PosGet(pos);
  if (p == nullptr) return 0;
  uint32_t length = 0;
  ScanToTerminator(p, kScanArgument, &length);
  PosAdvance(pos, length);
  return 0;
}

uint16_t ProgStopStatement(ProgPosition* pos) {
  ProgSkipStatement(pos);
  return kStatusStop;
}

uint16_t ProgRefuse3D(ProgPosition*, uint16_t) { return 2; }

uint16_t ProgDispatchCommand(ProgPosition* pos, ProgControlRecord* control, uint16_t token, uint8_t* workBuffer,
                             uint32_t bufferSize, uint8_t mode) {
  PosAdvance(pos, 2);
  if (uint16_t code = CommandAllowedInMode(token, mode)) return code;
  if (InRange(token, 0xE801, 0xE80A)) return ProgJumpToken(pos, control, token);
  switch (token) {
    case kTokReturn: return ProgReturn(pos, workBuffer, bufferSize, mode);
    case kTokStop: return ProgStopStatement(pos);
    case kTokPause: return ProgPause(pos, control);
    case kTokWait: return ProgWait(pos);
    default: break;
  }
  // Other tokens do not come out of the tokeniser: damaged program text.
  if (!InRange(token, kFirstTableToken, kLastTableToken)) return kErrDamaged;
  // The range check above keeps the index inside the table: 0xE8E8 - 0xE829 gives entry 191.
  return kTable[token - kFirstTableToken].handler(pos, token);
}

}  // namespace prog
