// Stand-in for the Break check of the kernel state, until it arrives with
// its poll of the host: no Break is ever reported.
#include "algebra/core/break_check.h"

void CasBreakCheck() {}
