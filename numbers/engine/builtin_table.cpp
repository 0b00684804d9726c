// The built-in engine's routine table. Each slot names the engine routine
// that implements it; a slot whose routine is not written yet is empty and
// its dispatch function computes on host doubles instead.
#include "numbers/engine/engine_table.h"

namespace {

const BcdEngineTable kBuiltinTable = {};

}  // namespace

const BcdEngineTable* BcdBuiltinTable() { return &kBuiltinTable; }
