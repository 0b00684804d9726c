/*
 * Hands lines of calculator text to the algebra kernel and reads its printed answers back as text.
 * A single relation is split at its relation character, the right side is subtracted from the
 * left, and the simplified difference against 0 goes into the solve command. A line without
 * exactly one relation is only simplified. The two SolvesTo tests take the same path and compare
 * the answer once its braces are off.
 */
#include "apps/more/solvaro/relation_solving.h"

#include "algebra/core/tree/opcodes.h"
#include "apps/more/solvaro/input_screening.h"

namespace solvaro {

std::string DisplayText(const QVExpression& expression, int32_t* status) {
  QVString text;
  // Takes the code when the caller passes no status; a failed print then goes unreported.
  int32_t scratch = 0;
  expression.GetText(&text, status != nullptr ? status : &scratch);
  return text.Text();
}

std::string EvaluateText(const std::string& text) { return DisplayText(QVExpression(text.c_str(), 1)); }

// '1<x<3' counts two relations and 'x+1' none, so both fail; kNoSolution passes before the count.
bool IsSingleRelation(const std::string& text) {
  if (text == kNoSolution) return true;
  int relations = 0;
  for (size_t i = 0; i < text.size(); i += CharWidth(text, i))
    if (IsRelationChar(CharCode(text, i))) ++relations;
  return relations == 1;
}

std::string StripBraces(const std::string& text) {
  if (text.size() >= 2 && text.front() == '{' && text.back() == '}') return text.substr(1, text.size() - 2);
  return text;
}

// For '1<x<3' side 0 is '1' and side 1 is 'x3', since only the relation characters drop out.
// SolveForVariable therefore lets nothing but single relations through to here.
QVExpression RelationSide(const std::string& relation, int side) {
  if (side != 0 && side != 1) return QVExpression("", 0);
  std::string collected;
  bool after = false;
  for (size_t i = 0; i < relation.size(); i += CharWidth(relation, i)) {
    const bool isRelation = IsRelationChar(CharCode(relation, i));
    if (isRelation && !after) {
      after = true;
      if (side == 0) break;
      continue;
    }
    if (side == 1 && (!after || isRelation)) continue;
    collected.append(relation, i, CharWidth(relation, i));
  }
  return QVExpression(collected.c_str(), 1);
}

QVExpression CombineExpandSimplify(const QVExpression& expression) {
  return expression.ApplyUnary(kOpCombine).ApplyUnary(kOpExpand).ApplyUnary(kOpSimplify);
}

// Subtracting the same term from both sides keeps the direction of an inequality, so the relation
// character is carried over as it stands.
std::string MoveToLeftSide(const std::string& relation) {
  std::string last;
  for (size_t i = 0; i < relation.size(); i += CharWidth(relation, i))
    if (IsRelationChar(CharCode(relation, i))) last = relation.substr(i, CharWidth(relation, i));
  if (last.empty()) return "error";
  const QVExpression difference = CombineExpandSimplify(RelationSide(relation, 0) - RelationSide(relation, 1));
  return DisplayText(difference) + last + "0";
}

std::string SimplifyAnswer(const std::string& text) {
  if (text == kNoSolution) return text;
  const QVExpression simplified = QVExpression(text.c_str(), 1).ApplyUnary(kOpExpand).ApplyUnary(kOpSimplify);
  int32_t status = 0;
  const std::string printed = DisplayText(simplified, &status);
  return status == 0 ? printed : text;
}

std::string SolveForVariable(const std::string& relation, uint16_t variable, bool hasCondition,
                             const std::string& condition) {
  if (relation == kNoSolution) return kNoSolution;
  if (!IsSingleRelation(relation)) return SimplifyAnswer(relation);
  const std::string moved = MoveToLeftSide(relation);
  const std::string v = CharText(variable);
  // Both sides cancelled out, as in 'x+1=x+1'. Only '=' is caught here; a '0<0' still goes to the
  // kernel.
  if (moved == "0=0") return "{" + v + "=" + v + "}";
  std::string command = "solve(" + moved + "," + v + ")";
  if (hasCondition) command += "|" + condition;
  const std::string answer = EvaluateText(command);
  if (answer == "{" + moved + "}") {
    // Handed back unsolved: only 'v=0' is an answer as it stands.
    if (DisplayText(RelationSide(moved, 0)) == v && DisplayText(RelationSide(moved, 1)) == "0") return answer;
    return "error";
  }
  return answer;
}

bool SolvesToNoSolution(const std::string& relation, uint16_t variable, bool hasCondition,
                        const std::string& condition) {
  return StripBraces(SolveForVariable(relation, variable, hasCondition, condition)) == kNoSolution;
}

// Matches the 'v=v' that SolveForVariable writes itself when the moved relation is '0=0', as well
// as the same text from the kernel.
bool SolvesToIdentity(const std::string& relation, uint16_t variable, bool hasCondition,
                      const std::string& condition) {
  const std::string v = CharText(variable);
  return StripBraces(SolveForVariable(relation, variable, hasCondition, condition)) == v + "=" + v;
}

}  // namespace solvaro
