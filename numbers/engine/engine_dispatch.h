// Engine modes and the dispatch functions: one per routine-table slot that
// the system calls. A dispatch function runs the current table's routine, or
// computes on host doubles when no table is installed (mode 0).
#pragma once

#include <cstdint>

#include "numbers/engine/engine_table.h"

uint32_t BcdGetEngineMode();
// Switches the engine and returns the mode that was current before.
uint32_t BcdSetEngineMode(uint32_t mode);
// Makes table (or nullptr: none) current without touching the mode.
void BcdSetEngineTable(const BcdEngineTable* table);
// Makes the built-in table current; returns 1.
uint32_t BcdUseBuiltinEngine();
// Makes the external table current, loading the library first when needed.
bool BcdLoadExternalEngine();
// The table now in force (nullptr in mode 0).
const BcdEngineTable* BcdCurrentEngineTable();
// True while the built-in table is the current one (mode 1 as a rule): its
// routines may then be run directly, without the cost of the dispatch.
namespace bcd_engine_state {
extern constinit bool g_builtin_current;
}
inline bool BcdBuiltinTableCurrent() { return bcd_engine_state::g_builtin_current; }

// How the external engine library is reached. The default loads "CAL.DLL"
// through platform::LoadLibraryByName and looks up "SetTOBCDAPI"; tests
// install fakes. FillFn receives the external table and fills it.
using BcdExternalFillFn = void (*)(BcdEngineTable* table);
struct BcdExternalLoader {
  void* (*load)(const char* file_name);                      // handle or nullptr
  BcdExternalFillFn (*find)(void* handle, const char* name);  // export or nullptr
  void (*release)(void* handle);
};
// Installs a loader (nullptr restores the default) and forgets any library,
// handle and filled table, so each test starts as a fresh program.
void BcdSetExternalLoader(const BcdExternalLoader* loader);
// Releases a held library handle (program end).
void BcdReleaseExternalEngine();

uint32_t BcdEngineUnpack(const OBCD* x, BcdWorkNumber* w);  // slot 0
uint32_t BcdEnginePack(const BcdWorkNumber* w, OBCD* x);  // slot 1
uint32_t BcdEngineNormalize(OBCD* x);  // slot 2
uint32_t BcdEngineErrorCode(const OBCD* x);  // slot 3
uint32_t BcdEngineErrorCodeWork(const BcdWorkNumber* w);  // slot 4
uint32_t BcdEngineClassify(const OBCD* x);  // slot 5
uint32_t BcdEngineClassifyWork(const BcdWorkNumber* w);  // slot 6
uint32_t BcdEngineAdd(BcdWorkNumber* a, const BcdWorkNumber* b);  // slot 7
uint32_t BcdEngineSubtract(BcdWorkNumber* a, BcdWorkNumber* b);  // slot 8
uint32_t BcdEngineMultiply(BcdWorkNumber* a, const BcdWorkNumber* b);  // slot 9
uint32_t BcdEngineDivide(BcdWorkNumber* a, const BcdWorkNumber* b);  // slot 10
uint32_t BcdEngineSqrt(BcdWorkNumber* x);  // slot 11
uint32_t BcdEngineAbsExponentWord(uint16_t* word);  // slot 12
uint32_t BcdEngineSignum(OBCD* x);  // slot 13
uint32_t BcdEngineIntPart(BcdWorkNumber* x);  // slot 14
uint32_t BcdEngineFracPart(BcdWorkNumber* x);  // slot 15
uint32_t BcdEngineCompare(const OBCD* a, const OBCD* b);  // slot 16
uint32_t BcdEngineSign(const OBCD* x);  // slot 17
uint32_t BcdEngineSignWork(const BcdWorkNumber* w);  // slot 18
uint32_t BcdEngineCompareEqual(const OBCD* a, const OBCD* b);  // slot 19
uint32_t BcdEngineTestZero(const OBCD* x);  // slot 20
uint32_t BcdEngineIsFiniteZero(const OBCD* x);  // slot 21
uint32_t BcdEngineNegateExponentWord(uint16_t* word);  // slot 22
uint32_t BcdEngineIntg(BcdWorkNumber* x);  // slot 23
uint32_t BcdEngineRoundToInteger(BcdWorkNumber* x);  // slot 24
uint32_t BcdEngineRoundSignificant(BcdWorkNumber* x, uint16_t n);  // slot 25
uint32_t BcdEngineRoundDecimals(BcdWorkNumber* x, uint16_t n);  // slot 26
uint32_t BcdEngineRoundWork(BcdWorkNumber* x);  // slot 27
int16_t BcdEngineExponentValue(const uint16_t* word);  // slot 28
uint32_t BcdEngineScalePow10(OBCD* x, int16_t n);  // slot 30
uint32_t BcdEngineScalePow10Work(BcdWorkNumber* x, int16_t n);  // slot 31
uint32_t BcdEngineFromInt16(int16_t n, OBCD* x);  // slot 32
uint32_t BcdEngineToInt16(const OBCD* x, int16_t* out);  // slot 33
uint32_t BcdEngineFromInt32(int32_t n, OBCD* x);  // slot 34
uint32_t BcdEngineToInt32(const OBCD* x, int32_t* out);  // slot 35
uint32_t BcdEngineLog10(BcdWorkNumber* x);  // slot 38
uint32_t BcdEngineLn(BcdWorkNumber* x);  // slot 39
uint32_t BcdEngineLog10OnePlus(BcdWorkNumber* x);  // slot 40
uint32_t BcdEnginePow10(BcdWorkNumber* x);  // slot 42
uint32_t BcdEnginePow10MinusOne(BcdWorkNumber* x);  // slot 43
uint32_t BcdEngineExp(BcdWorkNumber* x);  // slot 44
uint32_t BcdEnginePower(BcdWorkNumber* x, const BcdWorkNumber* y);  // slot 45
uint32_t BcdEngineSin(BcdWorkNumber* x, uint16_t unit);  // slot 47
uint32_t BcdEngineCos(BcdWorkNumber* x, uint16_t unit);  // slot 48
uint32_t BcdEngineTan(BcdWorkNumber* x, uint16_t unit);  // slot 49
uint32_t BcdEngineAsin(BcdWorkNumber* x);  // slot 50
uint32_t BcdEngineAcos(BcdWorkNumber* x);  // slot 51
uint32_t BcdEngineAtan(BcdWorkNumber* x);  // slot 52
uint32_t BcdEngineSinh(BcdWorkNumber* x);  // slot 53
uint32_t BcdEngineCosh(BcdWorkNumber* x);  // slot 54
uint32_t BcdEngineTanh(BcdWorkNumber* x);  // slot 55
uint32_t BcdEngineAsinh(BcdWorkNumber* x);  // slot 56
uint32_t BcdEngineAcosh(BcdWorkNumber* x);  // slot 57
uint32_t BcdEngineAtanh(BcdWorkNumber* x);  // slot 58
uint32_t BcdEngineSinhAlt(BcdWorkNumber* x);  // slot 59
uint32_t BcdEngineTanhAlt(BcdWorkNumber* x);  // slot 60
uint32_t BcdEngineAsinhAlt(BcdWorkNumber* x);  // slot 61
uint32_t BcdEngineAtanhAlt(BcdWorkNumber* x);  // slot 62
// Slots 65 and 66: always the built-in routine, whatever the mode.
uint32_t BcdEngineAddBuiltin(BcdWorkNumber* a, const BcdWorkNumber* b);
uint32_t BcdEngineSubtractBuiltin(BcdWorkNumber* a, BcdWorkNumber* b);
