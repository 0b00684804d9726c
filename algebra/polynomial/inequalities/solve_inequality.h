// Folder algebra/polynomial/inequalities: inequalities in one variable by
// sign charts over zeros, poles and domain end points, and the periodic
// families in sin, cos and tan. Like every kernel folder it may call any
// other folder of the kernel (its libraries call each other both ways) and
// the number, storage and platform layers; it reaches the layers above the
// kernel only through hooks.
//
// Solving one inequality for one variable.
#pragma once

#include "algebra/core/tree/node.h"

// The solution conditions of the inequality (consumed) for the variable
// (only read), as a list of relations in the variable; the inequality
// itself when the method does not apply.
CasNode* CasSolveInequality(CasNode* inequality, const CasNode* variable);
