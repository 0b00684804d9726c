// Folder apps/program/interpreter: the Program language's interpreter — the
// run loop and call frames, the statement loop with its jump tokens, the
// argument readers and stores, and the command table with its dispatcher;
// the handlers of the command groups, their tables and the graph services
// they call are in commands/.
// It calls the algebra kernel through its entries, main memory, the shell's
// local levels and the GUI kit's queue; the kernel reaches it only through
// the hooks that InstallProgramInterpreter fills.
//
// This file: the interpreter's global state — the program position, the
// current program, the interpreter kind, the shared For record and the
// stored call-frame records.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

namespace prog {

// Internal statuses (never shown).
inline constexpr uint16_t kStatusReturned = 50;
inline constexpr uint16_t kStatusPaused = 105;
inline constexpr uint16_t kStatusEnd = 106;
inline constexpr uint16_t kStatusStop = 122;
inline constexpr uint16_t kErrDamaged = 104;

// Result limits of an evaluation: a Main line and arguments, a program run.
inline constexpr uint32_t kLineResultLimit = 30720;
inline constexpr uint32_t kProgramResultLimit = 35840;

// Interpreter modes of a statement loop.
inline constexpr uint8_t kModeLine = 0;
inline constexpr uint8_t kModeFunction = 1;
inline constexpr uint8_t kModeProgram = 2;

inline constexpr const char* kWorkFolder = "@APLWORK";
inline constexpr const char* kAddressItem = "prg_kADR";
inline constexpr const char* kControlItem = "prg_kCTR";
inline constexpr const char* kArgumentList = "prg_k1";
inline constexpr uint8_t kFrameItemType = 'N';

// The control record of a frame (stored as an item, so its layout is fixed).
struct ProgControlRecord {
  OBCD switchValue;
  uint8_t forState;
  uint8_t condition;
  uint8_t frameKind;  // 0 bottom, 1 program, 2 function from outside, 3 function from a program
  uint8_t unused;
};
static_assert(sizeof(ProgControlRecord) == 16);

struct ProgReturnAddress {
  char folder[10];
  char name[10];
  uint32_t offset;
};
static_assert(sizeof(ProgReturnAddress) == 24);

// The program position. The position of a stored program lives in the
// tracked-address word of the main-memory header, which the store corrects
// when it moves item data; a Main line's tokens lie in a buffer of the
// kernel, kept as that buffer and an offset. Handlers read and advance the
// position only through these operations.
struct ProgPosition {
  const uint8_t* buffer = nullptr;  // null: the position is in main memory
  uint32_t offset = 0;
  uint32_t length = 0;  // bytes of the buffer (its NUL included)
};

ProgPosition* CurrentPosition();
// The byte at the position (null when it is unset).
const uint8_t* PosGet(const ProgPosition* pos);
// Points the position into main memory (null: unset).
void PosSetMemory(ProgPosition* pos, const uint8_t* at);
void PosSetBuffer(ProgPosition* pos, const uint8_t* buffer, uint32_t length);
void PosAdvance(ProgPosition* pos, uint32_t count);
// The bytes the position may read: the current program's token area, or the
// line buffer. False when there is no such area.
bool PosArea(const ProgPosition* pos, const uint8_t** begin, const uint8_t** end);
// True when count bytes from the position lie inside the area.
bool PosHas(const ProgPosition* pos, uint32_t count);

// The current program (folder and name, NUL-terminated, 9 bytes each).
void SetCurrentProgram(const char* folder, const char* name);
void GetCurrentProgram(char* folderOut, char* nameOut);
bool HasCurrentProgram();
// The current program's item: data, size, its token area [begin, end)
// (statements after the parameter list) and its text start; 104 when the
// item is missing or damaged.
struct ProgItemView {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  uint8_t type = 0;
  uint32_t kind = 0;
  uint32_t sourceLength = 0;
  const uint8_t* params = nullptr;  // the parameter list
  const uint8_t* text = nullptr;    // the first statement
  const uint8_t* end = nullptr;     // one past the final 0xFF
};
uint16_t ViewProgItem(const char* folder, const char* name, ProgItemView* view);

void SetInterpreterKind(uint8_t kind);
uint8_t GetInterpreterKind();

// The shared For record.
struct ForLoopState {
  char folder[9];
  char name[9];
  OBCD current;
  OBCD end;
  OBCD step;
  uint32_t headerLength;
  uint8_t stepNonNegative;
  // Where the loop header lies (program and offset), so that a loop whose
  // record another loop has taken over reads its header again.
  char ownerFolder[9];
  char ownerName[9];
  uint32_t ownerOffset;
  const uint8_t* ownerBuffer;
};
ForLoopState& ForState();

// Set when a store went to list1..list6 of "system"; the loader refreshes the
// graph applications after the run.
bool& VariablesChangedFlag();

}  // namespace prog
