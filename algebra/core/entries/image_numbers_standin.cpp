// Stands in for CasConvertImageNumber until the kernel's application
// interface (expression handles and the heap bridge) provides it: every
// image counts as a failed evaluation (4) and out is left alone.
#include "algebra/core/entries/image_numbers.h"

uint16_t CasConvertImageNumber(const uint8_t*, OBCD*, uint32_t) { return 4; }
