// Stand-in: the open-bracket counter of the expression lexer, until the
// parser brings the real one (with the rest of its state).
#include "algebra/core/parse_state.h"

namespace {
uint32_t g_openBrackets = 0;
}

uint32_t CasLexOpenBrackets() { return g_openBrackets; }
void CasLexSetOpenBrackets(uint32_t count) { g_openBrackets = count; }
void CasLexClearOpenBrackets() { g_openBrackets = 0; }
