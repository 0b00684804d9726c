// The host-double routines: what each slot computes in engine mode 0, on the
// host's 64-bit doubles. They have the slots' own signatures and form a table.
#pragma once

#include "numbers/engine/engine_table.h"

const BcdEngineTable* BcdHostDoubleTable();
