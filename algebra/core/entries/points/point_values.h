// The kernel route of evaluating an expression at one or two values of its
// variables: guarded entries that put a decimal in for a variable, evaluate,
// approximate and answer a decimal (an error value, an infinity or undefined
// when there is no finite value). They raise nothing and leave the algebra
// heap reset on failure.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/app_trees.h"
#include "numbers/engine/bcd_records.h"

// tree at variable = value; error value 4 on failure.
OBCD* CasEvaluateAtPoint(OBCD* out, const CasAppNode* tree, const CasAppNode* variable, const OBCD& value);
// The same with *status (may be null): 0, the conversion code of a result
// that is no decimal (14 for Undefined), or the error code.
OBCD* CasEvaluateAtPointStatus(OBCD* out, const CasAppNode* tree, const CasAppNode* variable, const OBCD& value,
                               int32_t* status);
// The two above leaving no trace in main memory's state marker, in Real mode
// for the call when realOnly is set, and with approximate evaluation.
OBCD* CasEvaluateAtPointSafe(OBCD* out, const CasAppNode* tree, const CasAppNode* variable, const OBCD& value,
                             uint8_t realOnly);
OBCD* CasEvaluateAtPointStatusSafe(OBCD* out, const CasAppNode* tree, const CasAppNode* variable, const OBCD& value,
                                   uint8_t realOnly, int32_t* status);
// variable1 = *value1 put in first, then the result evaluated at
// variable2 = *value2.
OBCD* CasEvaluateAtTwoPoints(OBCD* out, const CasAppNode* tree, const CasAppNode* variable1, const OBCD* value1,
                             const CasAppNode* variable2, const OBCD* value2, uint8_t realOnly, int32_t* status);
// The code of the last kernel-route evaluation that failed (1 for Break),
// 0 when the last one succeeded.
int32_t CasLastPointEvaluationFailure();
