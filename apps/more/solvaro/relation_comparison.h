// Comparing two steps of an equation or inequation zone: do both lines have
// the same solutions for the variable they share? Alternatives ("or"),
// conjunctions ("and") and chained inequalities are brought into one form,
// each alternative is solved through the kernel and the sorted answers are
// compared; when they differ, numbers stand in for the other letters of the
// reference line and the answers are compared again.
#pragma once

#include <cstdint>
#include <string>

#include "apps/more/solvaro/input_screening.h"

namespace solvaro {

// Zone mode 1 equation, 2 inequation. The condition (without its "|") may
// receive substitution clauses ("|a=5|b=11").
CheckResult CompareRelations(std::string reference, std::string current, int mode, bool hasCondition,
                             std::string& condition);
bool SolutionSetsMatch(const std::string& reference, const std::string& current, uint16_t variable,
                       bool hasCondition, std::string& condition);
// The letter both lines share (0 when none).
uint16_t CommonVariable(const std::string& reference, const std::string& current, int mode);
// The first letter inside a square root (outside false) or outside every
// square root (outside true); 0 when none.
uint16_t FindVariableByRoot(const std::string& text, bool outside);
// 'a=x' as 'x=a', 'x>2' as '2<x', greater-or-equal as less-or-equal.
std::string NormalizeRelation(const std::string& text, uint16_t variable);
// A square root over a top-level quotient or product taken apart.
std::string RewriteRoots(const std::string& text);
// '1<x<3' as '1<x and x<3', then CombineFirstConjunction.
std::string SplitDoubleInequality(const std::string& text, uint16_t variable);
// The first " and " between alternatives through CombineConjunction.
std::string CombineFirstConjunction(const std::string& text, uint16_t variable);
// 'x>2 and x<7' as '2<x<7' from the kernel's answers for both halves.
std::string CombineConjunction(const std::string& text, uint16_t variable);
// The hint for a line of the wrong kind ("" for another mode).
const char* ZoneModeHint(int mode);

}  // namespace solvaro
