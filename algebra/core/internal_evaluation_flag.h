// The kernel's internal-evaluation flag: set to 1 or 2 by the application
// interface and applications around evaluations they make for themselves.
// The tokeniser refuses ':' between statements while it is set.
//
// Stand-in: the kernel modes and flags (one owner for every kernel switch)
// will declare these two accessors; until then they live here.
#pragma once

#include <cstdint>

void CasSetInternalEvaluation(uint8_t value);
uint8_t CasGetInternalEvaluation();
