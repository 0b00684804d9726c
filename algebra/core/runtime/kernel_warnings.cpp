/*
 * Keeps at most one warning per collecting period in a fixed buffer, beside an independent 0-or-1
 * flag. Fetching only reads, so it can be repeated until CasCollectWarnings forgets the text.
 */
#include "algebra/core/runtime/kernel_warnings.h"

#include <cstring>

namespace {

uint32_t g_moreSolutions = 0;
bool g_collecting = false;
bool g_raised = false;
char g_warning[256];

}  // namespace

void CasSetMoreSolutionsFlag(uint32_t on) { g_moreSolutions = on != 0 ? 1 : 0; }
uint32_t CasGetMoreSolutionsFlag() { return g_moreSolutions; }

void CasCollectWarnings(uint32_t on) {
  g_collecting = on != 0;
  g_raised = false;
  g_warning[0] = '\0';
}

void CasRaiseWarning(const char* text) {
  if (!g_collecting || g_raised) return;
  g_raised = true;
  const char* from = text != nullptr ? text : "";
  std::strncpy(g_warning, from, sizeof g_warning - 1);
  g_warning[sizeof g_warning - 1] = '\0';
}

bool CasFetchWarning(char* out, uint32_t size) {
  // Skipping size 0 keeps size - 1 from wrapping; a null out still gets the answer below.
  if (out != nullptr && size > 0) {
    std::strncpy(out, g_raised ? g_warning : "", size - 1);
    out[size - 1] = '\0';
  }
  return g_raised;
}
