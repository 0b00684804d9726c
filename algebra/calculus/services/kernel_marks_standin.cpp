// Stand-in for a service of the kernel core, until the core provides it:
// the power-to-one mark (the power evaluation does not set it yet, so it
// reads 0).
#include "algebra/calculus/services/kernel_services.h"

uint32_t CasPowerToOneMark() { return 0; }
