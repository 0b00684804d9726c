// Engine state, mode switching, external-library loading and dispatch.
#include "numbers/engine/engine_dispatch.h"

#include "numbers/engine/host_double.h"
#include "platform/dynamic_library.h"

namespace bcd_engine_state {
constinit bool g_builtin_current = true;
}

namespace {

// Engine state. Everything is constant-initialised, so a dispatch function
// called while other files' globals are being built already finds the
// built-in engine in force.
constinit uint32_t g_mode = 1;
// The current table: the built-in one while g_builtin_current is set,
// otherwise g_current (nullptr: none, mode 0).
using bcd_engine_state::g_builtin_current;
constinit const BcdEngineTable* g_current = nullptr;
constinit BcdEngineTable g_external = {};
constinit bool g_external_filled = false;
constinit void* g_external_handle = nullptr;

void* DefaultLoad(const char* file_name) { return platform::LoadLibraryByName(file_name); }
BcdExternalFillFn DefaultFind(void* handle, const char* name) {
  return reinterpret_cast<BcdExternalFillFn>(platform::FindExport(handle, name));
}
void DefaultRelease(void* handle) { platform::ReleaseLibrary(handle); }

constinit const BcdExternalLoader kDefaultLoader = {DefaultLoad, DefaultFind, DefaultRelease};
constinit const BcdExternalLoader* g_loader = &kDefaultLoader;

// A held library handle is released at program end.
struct ReleaseAtExit {
  ~ReleaseAtExit() { BcdReleaseExternalEngine(); }
} g_release_at_exit;

const BcdEngineTable* Current() { return g_builtin_current ? BcdBuiltinTable() : g_current; }

// The routine a slot runs now: the current table's. An entry that an external
// library left empty runs the built-in routine instead of crashing. An empty
// entry of the built-in table (or no table at all, mode 0) runs the
// host-double computation; until every built-in routine exists this keeps
// each slot working.
template <typename Fn>
Fn Resolve(Fn BcdEngineTable::*slot) {
  const BcdEngineTable* table = Current();
  if (table != nullptr) {
    if (Fn fn = table->*slot) return fn;
    if (Fn fn = BcdBuiltinTable()->*slot) return fn;
  }
  return BcdHostDoubleTable()->*slot;
}

}  // namespace

uint32_t BcdGetEngineMode() { return g_mode; }

void BcdSetEngineTable(const BcdEngineTable* table) {
  g_builtin_current = table == BcdBuiltinTable();
  g_current = table;
}

const BcdEngineTable* BcdCurrentEngineTable() { return Current(); }

uint32_t BcdUseBuiltinEngine() {
  BcdSetEngineTable(BcdBuiltinTable());
  return 1;
}

bool BcdLoadExternalEngine() {
  if (g_external_filled) {
    BcdSetEngineTable(&g_external);
    return true;
  }
  g_external = {};
  if (g_external_handle == nullptr) g_external_handle = g_loader->load("CAL.DLL");
  g_external = {};
  if (g_external_handle == nullptr) return false;
  BcdExternalFillFn fill = g_loader->find(g_external_handle, "SetTOBCDAPI");
  if (fill == nullptr) return false;
  fill(&g_external);
  g_external_filled = true;
  BcdSetEngineTable(&g_external);
  return true;
}

uint32_t BcdSetEngineMode(uint32_t mode) {
  uint32_t old = g_mode;
  if (mode == old) return old;
  if (mode == 1) {
    BcdUseBuiltinEngine();
    g_mode = 1;
  } else if (mode == 2) {
    if (BcdLoadExternalEngine()) g_mode = 2;
  } else {
    BcdSetEngineTable(nullptr);
    g_mode = mode;
  }
  return old;
}

void BcdReleaseExternalEngine() {
  if (g_external_handle != nullptr) g_loader->release(g_external_handle);
  g_external_handle = nullptr;
}

void BcdSetExternalLoader(const BcdExternalLoader* loader) {
  BcdReleaseExternalEngine();
  g_loader = loader != nullptr ? loader : &kDefaultLoader;
  g_external = {};
  g_external_filled = false;
  // Without its library the external table is gone: mode 2 falls back to
  // the program's start state.
  if (g_mode == 2 || Current() == &g_external) {
    BcdUseBuiltinEngine();
    g_mode = 1;
  }
}

uint32_t BcdEngineUnpack(const OBCD* x, BcdWorkNumber* w) {
  return Resolve(&BcdEngineTable::Unpack)(x, w);
}

uint32_t BcdEnginePack(const BcdWorkNumber* w, OBCD* x) {
  return Resolve(&BcdEngineTable::Pack)(w, x);
}

uint32_t BcdEngineNormalize(OBCD* x) {
  return Resolve(&BcdEngineTable::Normalize)(x);
}

uint32_t BcdEngineErrorCode(const OBCD* x) {
  return Resolve(&BcdEngineTable::ErrorCode)(x);
}

uint32_t BcdEngineErrorCodeWork(const BcdWorkNumber* w) {
  return Resolve(&BcdEngineTable::ErrorCodeWork)(w);
}

uint32_t BcdEngineClassify(const OBCD* x) {
  return Resolve(&BcdEngineTable::Classify)(x);
}

uint32_t BcdEngineClassifyWork(const BcdWorkNumber* w) {
  return Resolve(&BcdEngineTable::ClassifyWork)(w);
}

uint32_t BcdEngineAdd(BcdWorkNumber* a, const BcdWorkNumber* b) {
  return Resolve(&BcdEngineTable::Add)(a, b);
}

uint32_t BcdEngineSubtract(BcdWorkNumber* a, BcdWorkNumber* b) {
  return Resolve(&BcdEngineTable::Subtract)(a, b);
}

uint32_t BcdEngineMultiply(BcdWorkNumber* a, const BcdWorkNumber* b) {
  return Resolve(&BcdEngineTable::Multiply)(a, b);
}

uint32_t BcdEngineDivide(BcdWorkNumber* a, const BcdWorkNumber* b) {
  return Resolve(&BcdEngineTable::Divide)(a, b);
}

uint32_t BcdEngineSqrt(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Sqrt)(x);
}

uint32_t BcdEngineAbsExponentWord(uint16_t* word) {
  return Resolve(&BcdEngineTable::AbsExponentWord)(word);
}

uint32_t BcdEngineSignum(OBCD* x) {
  return Resolve(&BcdEngineTable::Signum)(x);
}

uint32_t BcdEngineIntPart(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::IntPart)(x);
}

uint32_t BcdEngineFracPart(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::FracPart)(x);
}

uint32_t BcdEngineCompare(const OBCD* a, const OBCD* b) {
  return Resolve(&BcdEngineTable::Compare)(a, b);
}

uint32_t BcdEngineSign(const OBCD* x) {
  return Resolve(&BcdEngineTable::Sign)(x);
}

uint32_t BcdEngineSignWork(const BcdWorkNumber* w) {
  return Resolve(&BcdEngineTable::SignWork)(w);
}

uint32_t BcdEngineCompareEqual(const OBCD* a, const OBCD* b) {
  return Resolve(&BcdEngineTable::CompareEqual)(a, b);
}

uint32_t BcdEngineTestZero(const OBCD* x) {
  return Resolve(&BcdEngineTable::TestZero)(x);
}

uint32_t BcdEngineIsFiniteZero(const OBCD* x) {
  return Resolve(&BcdEngineTable::IsFiniteZero)(x);
}

uint32_t BcdEngineNegateExponentWord(uint16_t* word) {
  return Resolve(&BcdEngineTable::NegateExponentWord)(word);
}

uint32_t BcdEngineIntg(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Intg)(x);
}

uint32_t BcdEngineRoundToInteger(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::RoundToInteger)(x);
}

uint32_t BcdEngineRoundSignificant(BcdWorkNumber* x, uint16_t n) {
  return Resolve(&BcdEngineTable::RoundSignificant)(x, n);
}

uint32_t BcdEngineRoundDecimals(BcdWorkNumber* x, uint16_t n) {
  return Resolve(&BcdEngineTable::RoundDecimals)(x, n);
}

uint32_t BcdEngineRoundWork(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::RoundWork)(x);
}

int16_t BcdEngineExponentValue(const uint16_t* word) {
  return static_cast<int16_t>(Resolve(&BcdEngineTable::ExponentValue)(word));
}

uint32_t BcdEngineScalePow10(OBCD* x, int16_t n) {
  return Resolve(&BcdEngineTable::ScalePow10)(x, n);
}

uint32_t BcdEngineScalePow10Work(BcdWorkNumber* x, int16_t n) {
  return Resolve(&BcdEngineTable::ScalePow10Work)(x, n);
}

uint32_t BcdEngineFromInt16(int16_t n, OBCD* x) {
  return Resolve(&BcdEngineTable::FromInt16)(n, x);
}

uint32_t BcdEngineToInt16(const OBCD* x, int16_t* out) {
  return Resolve(&BcdEngineTable::ToInt16)(x, out);
}

uint32_t BcdEngineFromInt32(int32_t n, OBCD* x) {
  return Resolve(&BcdEngineTable::FromInt32)(n, x);
}

uint32_t BcdEngineToInt32(const OBCD* x, int32_t* out) {
  return Resolve(&BcdEngineTable::ToInt32)(x, out);
}

uint32_t BcdEngineLog10(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Log10)(x);
}

uint32_t BcdEngineLn(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Ln)(x);
}

uint32_t BcdEngineLog10OnePlus(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Log10OnePlus)(x);
}

uint32_t BcdEnginePow10(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Pow10)(x);
}

uint32_t BcdEnginePow10MinusOne(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Pow10MinusOne)(x);
}

uint32_t BcdEngineExp(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Exp)(x);
}

uint32_t BcdEnginePower(BcdWorkNumber* x, const BcdWorkNumber* y) {
  return Resolve(&BcdEngineTable::Power)(x, y);
}

uint32_t BcdEngineSin(BcdWorkNumber* x, uint16_t unit) {
  return Resolve(&BcdEngineTable::Sin)(x, unit);
}

uint32_t BcdEngineCos(BcdWorkNumber* x, uint16_t unit) {
  return Resolve(&BcdEngineTable::Cos)(x, unit);
}

uint32_t BcdEngineTan(BcdWorkNumber* x, uint16_t unit) {
  return Resolve(&BcdEngineTable::Tan)(x, unit);
}

uint32_t BcdEngineAsin(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Asin)(x);
}

uint32_t BcdEngineAcos(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Acos)(x);
}

uint32_t BcdEngineAtan(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Atan)(x);
}

uint32_t BcdEngineSinh(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Sinh)(x);
}

uint32_t BcdEngineCosh(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Cosh)(x);
}

uint32_t BcdEngineTanh(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Tanh)(x);
}

uint32_t BcdEngineAsinh(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Asinh)(x);
}

uint32_t BcdEngineAcosh(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Acosh)(x);
}

uint32_t BcdEngineAtanh(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::Atanh)(x);
}

uint32_t BcdEngineSinhAlt(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::SinhAlt)(x);
}

uint32_t BcdEngineTanhAlt(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::TanhAlt)(x);
}

uint32_t BcdEngineAsinhAlt(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::AsinhAlt)(x);
}

uint32_t BcdEngineAtanhAlt(BcdWorkNumber* x) {
  return Resolve(&BcdEngineTable::AtanhAlt)(x);
}

namespace {

// Runs slot 65 or 66 of the built-in table with the built-in table current
// and mode 1, then sets the remembered mode back (mode 0 removes the table
// again, mode 2 makes the filled external table current without loading).
// Stand-in: while the built-in engine has no routine for the slot, the
// ordinary addition or subtraction (stand_in) of the built-in engine, or its
// host-double fallback, computes the result.
template <typename B>
uint32_t WithBuiltinEngine(uint32_t (*BcdEngineTable::*slot)(BcdWorkNumber*, B),
                           uint32_t (*stand_in)(BcdWorkNumber*, B), BcdWorkNumber* a, B b) {
  uint32_t remembered = g_mode;
  if (remembered != 1) {
    BcdUseBuiltinEngine();
    g_mode = 1;
  }
  if (auto fn = BcdBuiltinTable()->*slot) {
    fn(a, b);
  } else {
    stand_in(a, b);
  }
  return BcdSetEngineMode(remembered);
}

}  // namespace

uint32_t BcdEngineAddBuiltin(BcdWorkNumber* a, const BcdWorkNumber* b) {
  return WithBuiltinEngine(&BcdEngineTable::AddBuiltin, BcdEngineAdd, a, b);
}

uint32_t BcdEngineSubtractBuiltin(BcdWorkNumber* a, BcdWorkNumber* b) {
  return WithBuiltinEngine(&BcdEngineTable::SubtractBuiltin, BcdEngineSubtract, a, b);
}
