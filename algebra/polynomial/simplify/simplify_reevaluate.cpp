// The simplifier's re-evaluation request: set by the trigonometric pass when
// it evaluated a node, read and cleared by the engine, which clears it
// before the pass that may set it.
#include "algebra/polynomial/simplify/simplify_trig.h"

namespace {
uint32_t g_reevaluate = 0;
}

void CasSetSimplifyReevaluate(uint32_t on) { g_reevaluate = on; }
uint32_t CasGetSimplifyReevaluate() { return g_reevaluate; }
