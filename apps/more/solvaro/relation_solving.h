// Solving one line for the zone's variable through the algebra kernel: the
// line becomes a "solve(" command text, evaluated as the kernel's guarded
// entry, and the printed answer comes back: a brace list ("{x=7}"), "No
// Solution", "{x=x}" for an identity, "error" for a relation the kernel
// hands back unsolved, or the simplified text of a line that is not a
// single relation. No kernel error leaves these calls.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/core/entries/expressions/qv_expression.h"

namespace solvaro {

std::string SolveForVariable(const std::string& relation, uint16_t variable, bool hasCondition,
                             const std::string& condition);
bool SolvesToNoSolution(const std::string& relation, uint16_t variable, bool hasCondition,
                        const std::string& condition);
bool SolvesToIdentity(const std::string& relation, uint16_t variable, bool hasCondition,
                      const std::string& condition);
// Expanded and simplified; the text unchanged when the result cannot print.
std::string SimplifyAnswer(const std::string& text);
// 'L r R' as the printed L-R, the last relation character r, "0"; "error"
// without a relation character.
std::string MoveToLeftSide(const std::string& relation);
// Side 0 before the first relation character, side 1 after it (further
// relation characters left out), evaluated.
QVExpression RelationSide(const std::string& relation, int side);
// combine, expand and simplify in turn.
QVExpression CombineExpandSimplify(const QVExpression& expression);
bool IsSingleRelation(const std::string& text);
std::string StripBraces(const std::string& text);
// The kernel's display text of an expression ("" for an empty handle).
std::string DisplayText(const QVExpression& expression, int32_t* status = nullptr);
// The text evaluated as an entry, and its display text.
std::string EvaluateText(const std::string& text);

}  // namespace solvaro
