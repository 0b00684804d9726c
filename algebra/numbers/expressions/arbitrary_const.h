// Arbitrary constants that the number commands make (the angle of the point
// (0, 0), for instance): const(k) nodes numbered from the kernel's constant
// counter.
#pragma once

#include "algebra/core/tree/node.h"

// const(counter) and const(counter + 1); an index above 256 is reduced by
// 256. The counter itself does not move.
CasNode* CasNewArbitraryConst();
CasNode* CasNewArbitraryConstNext();
