// The calculator's real number and the operations of the number layer.
#pragma once

#include "numbers/engine/bcd_records.h"
