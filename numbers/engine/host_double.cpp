// Host-double computations for engine mode 0.
#include "numbers/engine/host_double.h"

namespace {

const BcdEngineTable kHostDoubleTable = {};

}  // namespace

const BcdEngineTable* BcdHostDoubleTable() { return &kHostDoubleTable; }
