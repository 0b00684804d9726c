// The Break check that long loops of the kernel call: raises 1 ("Break")
// when the host reports the Break key.
#pragma once

void CasBreakCheck();
