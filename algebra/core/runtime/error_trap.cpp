/*
 * Counts the open trap levels and turns an error into a C++ exception that unwinds to the
 * innermost one. Opening the first level records the engine mode, which every raise puts back
 * before throwing. With no level open a raise aborts the process, except the break raise, which
 * returns.
 */
#include "algebra/core/runtime/error_trap.h"

#include <cstdio>
#include <cstdlib>

#include "algebra/core/runtime/byte_string.h"
#include "algebra/core/input/parse_state.h"
#include "numbers/engine/engine_dispatch.h"

namespace {

uint32_t g_depth = 0;
uint32_t g_savedEngineMode = 0;
char g_fatalMessage[20] = {};

[[noreturn]] void StopProgram(const char* what, int code, const char* message) {
  std::fprintf(stderr, "algebra kernel: %s (code %d%s%s) with no error trap open; stopping\n", what, code,
               message != nullptr ? ", " : "", message != nullptr ? message : "");
  std::fflush(stderr);
  std::abort();
}

[[noreturn]] void Unwind(int code) {
  // CasGuard returns from its catch without calling CasTrapLeave, so the level is closed here;
  // closing it in both places would count it twice.
  --g_depth;
  throw cas_detail::CasUnwind{code};
}

}  // namespace

int CasTrapEnter() {
  if (g_depth >= kCasTrapLevels) return 4;
  if (g_depth == 0) g_savedEngineMode = BcdGetEngineMode();
  ++g_depth;
  return 0;
}

void CasTrapLeave() {
  if (g_depth > 0) --g_depth;
}

uint32_t CasTrapDepth() { return g_depth; }

void CasRaiseError(int16_t code) {
  // CasGuard returns 0 for a completed body, so a raised 0 has to become 1.
  int resume = code != 0 ? static_cast<int>(code) : 1;
  if (g_depth == 0) StopProgram("error raised", resume, nullptr);
  BcdSetEngineMode(g_savedEngineMode);
  CasLexClearOpenBrackets();
  Unwind(resume);
}

void CasRaiseBreakError() {
  // With no calculation running there is nothing to abandon, and the recorded
  // engine mode belongs to an earlier calculation: leave the mode alone.
  if (g_depth == 0) return;
  CasRaiseError(kCasErrBreak);
}

void CasFatalError(const char* message) {
  CasStrCopyBounded(g_fatalMessage, message != nullptr ? message : "", sizeof g_fatalMessage);
  if (g_depth == 0) StopProgram("fatal error", kCasFatalCode, g_fatalMessage);
  BcdSetEngineMode(g_savedEngineMode);
  Unwind(kCasFatalCode);
}

const char* CasFatalMessage() { return g_fatalMessage; }
