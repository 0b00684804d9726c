// Stand-in for the bound-names table of the variables layer, until it
// arrives with variable evaluation: a plain table of up to 64 names that the
// parse-time binding fills and CasResetBoundNames clears.
#include <cstring>

#include "algebra/core/bound_names.h"
#include "algebra/core/keyword_table.h"
#include "algebra/core/result_word.h"

namespace {
constexpr int kMaxNames = 64;
char g_names[kMaxNames][9];
int g_count = 0;

void NameOf(const CasNode* var, char out[9]) {
  std::memcpy(out, CasVariableName(var), 8);
  out[8] = '\0';
}

bool IsBound(const char* name) {
  for (int i = 0; i < g_count; ++i)
    if (std::strcmp(g_names[i], name) == 0) return true;
  return false;
}
}  // namespace

CasNode* CasBindVariable(const CasNode* var) {
  if (var == nullptr || var->opcode != kOpVariable) return nullptr;
  char name[9];
  NameOf(var, name);
  char normalized[16];
  if (NormalizeVarName(name, normalized)) return CasNewResultWord(35);
  if (!IsBound(name) && g_count < kMaxNames) std::memcpy(g_names[g_count++], name, 9);
  return nullptr;
}

uint32_t CasIsVariableUnbound(const CasNode* var) {
  if (var == nullptr || var->opcode != kOpVariable) return 0;
  char name[9];
  NameOf(var, name);
  return IsBound(name) ? 0 : 1;
}

void CasResetBoundNames() { g_count = 0; }
