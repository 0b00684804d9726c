// The heaviside rule the simplifier calls: a reflected step is written
// through its mirror image (heaviside(-x + b) = 1 - heaviside(x - b)).
#include "algebra/matrix/special_functions/step_functions.h"

CasNode* CasHeavisideRule(CasNode* heaviside) { return CasHeavisideReflect(heaviside); }
