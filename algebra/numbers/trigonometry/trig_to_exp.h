// The trigonometric-to-exponential rewrite of a whole tree, the entry that
// the solver, the simplifier and the calculus call; the rest of the
// rewriting between trigonometric and exponential forms is in
// trig_exp_forms.h.
#pragma once

#include "algebra/core/tree/node.h"

// Every sin, cos, tan, sinh, cosh and tanh written with powers of e,
// bottom-up, then the changed nodes evaluated. Consumes the tree.
CasNode* CasTrigToExpTree(CasNode* tree);
