/*
 * Decides whether one equation or inequation follows from another by solving both for a shared
 * letter and comparing the answers. CompareRelations leads: it screens the lines, picks the
 * letter, folds "and" and double inequalities into one form, turns "or" into commas and passes the
 * result to SolutionSetsMatch. That compares the answers first as texts and then, if they differ,
 * with numbers put in for the other letters. Positions count characters, not bytes, so texts are
 * decoded before they are cut. The condition is passed by reference and may come back longer.
 */
#include "apps/more/solvaro/relation_comparison.h"

#include <algorithm>
#include <vector>

#include "apps/more/solvaro/relation_solving.h"

namespace solvaro {

namespace {

using Chars = std::vector<uint16_t>;

// The reverse of the CollectLetters numbering: 0 is A, 25 is Z, 26 is a and 51 is z.
uint16_t LetterOfFlag(int flag) { return static_cast<uint16_t>(flag < 26 ? 'A' + flag : 'a' + flag - 26); }

std::vector<std::string> SplitCommas(const std::string& text) {
  // Starting with one empty part means the result is never empty, and "1,,2" keeps its blank
  // middle part.
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size(); i += CharWidth(text, i)) {
    if (CharCode(text, i) == ',') {
      parts.emplace_back();
    } else {
      parts.back().append(text, i, CharWidth(text, i));
    }
  }
  return parts;
}

bool IsLess(uint16_t c) { return c == '<' || c == kCharLessEqual; }
bool HasGreater(const std::string& t) { return CountChar(t, '>') > 0 || CountChar(t, kCharGreaterEqual) > 0; }
bool HasLess(const std::string& t) { return CountChar(t, '<') > 0 || CountChar(t, kCharLessEqual) > 0; }

// Sides exchanged around character position at, the relation between them
// written as relation.
std::string Exchange(const std::string& text, int at, const std::string& relation) {
  const Chars c = DecodeChars(text);
  const auto pos = static_cast<size_t>(at);
  // "2=x" cut at position 1 becomes "x", the relation and "2". The caller chooses the relation,
  // because "<" has to turn when the sides change places.
  return EncodeChars(c, pos + 1) + relation + EncodeChars(c, 0, pos);
}

bool HasRoot(const std::string& text) { return CountChar(text, kCharRoot) > 0 || FindText(text, "^(1/2)") >= 0; }

// An identity answer such as 'x=x'.
bool IsIdentityText(const std::string& text) {
  // Exactly three characters, so "x=x" counts but "2x=2x" does not.
  const Chars c = DecodeChars(text);
  return c.size() == 3 && c[1] == '=' && c[2] == c[0];
}

// The line's answers for the variable as a comma list.
std::string AnswerList(const std::string& text, uint16_t v, bool hasCondition, const std::string& condition) {
  if (CountChar(text, ',') == 0) return StripBraces(SolveForVariable(text, v, hasCondition, condition));
  std::string list;
  // A flag instead of a test for an empty list: if the first answer is empty, its comma must still
  // be written to keep the number of answers right.
  bool first = true;
  for (std::string part : SplitCommas(text)) {
    // RewriteRoots may give up and return its text whole, so it is applied to parts with a single
    // root.
    if (CountChar(part, kCharRoot) == 1) part = RewriteRoots(part);
    if (!first) list += ",";
    list += StripBraces(SolveForVariable(part, v, hasCondition, condition));
    first = false;
  }
  return list;
}

}  // namespace

const char* ZoneModeHint(int mode) {
  switch (mode) {
    case 0:
      return "The first line of the current zone is an expression. Therefore you are in expression mode. Enter a "
             "single expression, like 2x+3, in each box. Do not use the equals sign.";
    case 1:
      return "The first line of the current zone is an equation. Therefore you are in equation mode. Enter an "
             "equation, like 2x+3=17, in each box. Ensure there is an equals sign in each box.";
    case 2:
      return "The first line of the current zone is an inequation. Therefore you are in inequation mode. Enter an "
             "inequation, like 2x+3<17, in each box. Ensure there is a sense of inequality in each box.";
    default:
      return "";
  }
}

// Brings equal answers to one spelling so that they can be compared as texts. "2=x" becomes "x=2",
// and "x>2" becomes "2<x"; a text that is already in this form is returned as it is.
std::string NormalizeRelation(const std::string& text, uint16_t variable) {
  const int equals = FindText(text, "=");
  // If the variable is absent the search gives -1, which is not past the equals sign, and the
  // sides stay.
  if (equals >= 0 && FindText(text, CharText(variable)) > equals) return Exchange(text, equals, "=");
  if (const int greater = FindText(text, ">"); greater >= 0) return Exchange(text, greater, "<");
  if (const int greater = FindText(text, CharText(kCharGreaterEqual)); greater >= 0)
    return Exchange(text, greater, CharText(kCharLessEqual));
  return text;
}

// Finds the first letter inside a root, or with outside set the first one not under any root; 0 if
// there is none. For a root over y plus x, the answers are y and x.
uint16_t FindVariableByRoot(const std::string& text, bool outside) {
  const Chars c = DecodeChars(text);
  std::vector<bool> groups;  // true: a root group
  for (size_t i = 0; i < c.size(); ++i) {
    if (c[i] == '(') {
      groups.push_back(false);
    } else if (c[i] == kCharRoot) {
      groups.push_back(true);
      // Without this skip the root's own "(" would open a second group, and its single ")" would
      // close only one of the two.
      ++i;  // the root's own bracket
    } else if (c[i] == ')') {
      if (!groups.empty()) groups.pop_back();
    } else if (IsAsciiLetter(c[i])) {
      // The whole stack is searched, since a letter in plain brackets within a root is still under
      // that root.
      const bool inRoot = std::find(groups.begin(), groups.end(), true) != groups.end();
      if (inRoot != outside) return c[i];
    }
  }
  return 0;
}

// Picks the letter both lines are solved for. One shared letter, or none (0), settles it; with
// several, the position of the roots decides, and failing that the first in the order A to Z, a to
// z.
uint16_t CommonVariable(const std::string& reference, const std::string& current, int mode) {
  (void)mode;
  if (reference.empty() || current.empty()) return 0;
  std::string a = ReplaceAndWithComma(ReplaceOrWithComma(reference));
  std::string b = ReplaceAndWithComma(ReplaceOrWithComma(current));
  // The words "No Solution" contain letters of their own, so the other line's text takes their
  // place before letters are collected.
  if (a == kNoSolution) a = b;
  if (b == kNoSolution) b = a;
  uint8_t fa[52], fb[52];
  CollectLetters(fa, a);
  CollectLetters(fb, b);
  int shared = 0;
  uint16_t firstShared = 0;
  for (int k = 0; k < 52; ++k) {
    if (fa[k] == 0 || fb[k] == 0) continue;
    if (shared++ == 0) firstShared = LetterOfFlag(k);
  }
  if (shared <= 1) return firstShared;
  const bool rootA = HasRoot(a);
  const bool rootB = HasRoot(b);
  // If just the reference has a root, the letter under it is taken; if just the current line has
  // one, the letter outside it.
  if (rootA && !rootB) return FindVariableByRoot(a, false);
  if (rootB && !rootA) return FindVariableByRoot(b, true);
  if (rootA && rootB) {
    if (const uint16_t v = FindVariableByRoot(a, true)) return v;
    if (const uint16_t v = FindVariableByRoot(b, true)) return v;
  }
  return firstShared;
}

// Splits the root of a quotient or product into separate roots, calling itself on the pieces. A
// root over 2/x becomes a bracket holding root(2)/root(x). While inside a root, p collects the
// first operand and q everything after the first operator.
std::string RewriteRoots(const std::string& text) {
  const std::string root = CharText(kCharRoot);
  std::string out, p, q;
  int depth = 0;
  bool inside = false;
  bool split = false;
  for (size_t i = 0; i < text.size(); i += CharWidth(text, i)) {
    const uint16_t c = CharCode(text, i);
    const std::string ch = text.substr(i, CharWidth(text, i));
    std::string& part = split ? q : p;
    if (!inside) {
      if (c == kCharRoot) {
        inside = true;
      } else {
        out += ch;
      }
    } else if (c == '(') {
      (depth == 0 ? out : part) += ch;
      ++depth;
    } else if (c == ')') {
      --depth;
      // An inner bracket has closed, not the root's own, so it belongs to the operand and the root
      // goes on.
      if (depth > 0) {
        part += ch;
        continue;
      }
      if (split) {
        out += RewriteRoots(root + "(" + q + ")") + ")";
      } else {
        // With nothing to split and no second pair of brackets to peel off, the text is returned
        // as it came. This also ends the recursion.
        if (p.empty() || p.front() != '(' || p.back() != ')') return text;
        out += RewriteRoots(root + p) + ")";
      }
      // The state is reset so that a later root in the same text starts clean.
      p.clear();
      q.clear();
      inside = false;
      split = false;
      depth = 0;
    } else if (c == '/' || c == kCharDot) {
      if (split) {
        // Further operators stay in the second operand; the recursive call on q splits them in
        // turn.
        q += ch;
      } else if (depth == 1) {
        // Only an operator directly under the root splits it. One within inner brackets stays with
        // its operand.
        split = true;
        out += RewriteRoots(root + "(" + p + ")") + ch;
      } else {
        p += ch;
      }
    } else {
      (depth == 0 ? out : part) += ch;
    }
  }
  return out;
}

// Folds two conditions into one range with the variable in the middle: "x>2 and x<5" gives
// "2<x<5". Both operands are solved first, so they need not start out in terms of the variable
// alone.
std::string CombineConjunction(const std::string& text, uint16_t variable) {
  const std::string spaced = SpaceLogicWords(text);
  const int at = FindText(spaced, " and ");
  if (at < 0) return text;
  const Chars c = DecodeChars(spaced);
  const std::string v = CharText(variable);
  // The 5 is the length of " and " in characters.
  std::string operands[2] = {EncodeChars(c, 0, static_cast<size_t>(at)), EncodeChars(c, static_cast<size_t>(at) + 5)};
  for (std::string& operand : operands) {
    operand = StripBraces(SolveForVariable(operand, variable, false, std::string()));
    // An operand that holds for every value restricts nothing, so it is dropped and the other one
    // is the result.
    if (operand == v + "=" + v) operand.clear();
  }
  if (operands[0].empty()) return operands[1];
  if (operands[1].empty()) return operands[0];
  std::string lower, upper;
  for (const std::string& x : operands) {
    const Chars xc = DecodeChars(x);
    const bool startsWithV = FindText(x, v) == 0;
    std::string bare = x;
    if (startsWithV) {
      bare = EncodeChars(xc, 1);
    } else if (!xc.empty() && xc.back() == variable) {
      bare = EncodeChars(xc, 0, xc.size() - 1);
    }
    const bool greater = HasGreater(x);
    const bool less = HasLess(x);
    // "x>2" and "2<x" both bound the variable from below, "x<5" and "5>x" from above. The bare
    // bound keeps its relation sign, as ">2" or "2<".
    if ((greater && startsWithV) || (less && !startsWithV)) lower += bare;
    if ((greater && !startsWithV) || (less && startsWithV)) upper += bare;
  }
  Chars lc = DecodeChars(lower);
  // A lower bound taken from "x>2" is ">2"; moving the sign behind the number and turning it gives
  // "2<". One from "2<x" is right already.
  if (!lc.empty() && (lc.front() == '>' || lc.front() == kCharGreaterEqual)) {
    const uint16_t turned = lc.front() == '>' ? '<' : kCharLessEqual;
    lc.erase(lc.begin());
    lc.push_back(turned);
  }
  Chars uc = DecodeChars(upper);
  // The mirror case: "5>x" leaves "5>", which becomes "<5".
  if (!uc.empty() && (uc.back() == '>' || uc.back() == kCharGreaterEqual)) {
    const uint16_t turned = uc.back() == '>' ? '<' : kCharLessEqual;
    uc.pop_back();
    uc.insert(uc.begin(), turned);
  }
  return EncodeChars(lc) + v + EncodeChars(uc);
}

// Folds the first "and" and keeps the alternatives around it: in "x=1 or x>2 and x<5 or x=9" the
// middle becomes "2<x<5" and the outer parts are put back.
std::string CombineFirstConjunction(const std::string& text, uint16_t variable) {
  const std::string spaced = SpaceLogicWords(text);
  const int at = FindText(spaced, " and ");
  if (at < 0) return text;
  const Chars c = DecodeChars(spaced);
  std::string left = EncodeChars(c, 0, static_cast<size_t>(at));
  std::string right = EncodeChars(c, static_cast<size_t>(at) + 5);
  std::string prefix, suffix;
  if (const int orAt = FindText(left, " or "); orAt >= 0) {
    const Chars lc = DecodeChars(left);
    prefix = EncodeChars(lc, 0, static_cast<size_t>(orAt) + 4);
    left = EncodeChars(lc, static_cast<size_t>(orAt) + 4);
  }
  if (const int orAt = FindText(right, " or "); orAt >= 0) {
    const Chars rc = DecodeChars(right);
    // The suffix begins with its own " or ", while the prefix above ends with one, so joining the
    // parts needs no separator.
    suffix = EncodeChars(rc, static_cast<size_t>(orAt));
    right = EncodeChars(rc, 0, static_cast<size_t>(orAt));
  }
  return prefix + CombineConjunction(left + " and " + right, variable) + suffix;
}

std::string SplitDoubleInequality(const std::string& text, uint16_t variable) {
  // Each " or " becomes a single comma, a mark at which the searches below can stop.
  const std::string prepared = ReplaceOrWithComma(SpaceLogicWords(text));
  const Chars c = DecodeChars(prepared);
  int at = FindText(prepared, CharText(variable));
  while (at >= 0) {
    int left = -1, right = -1;
    // The search to each side ends at a comma, so the sign of a neighbouring alternative is not
    // taken for this one's.
    for (int k = at - 1; k >= 0 && c[static_cast<size_t>(k)] != ','; --k) {
      if (IsLess(c[static_cast<size_t>(k)])) {
        left = k;
        break;
      }
    }
    for (size_t k = static_cast<size_t>(at) + 1; k < c.size() && c[k] != ','; ++k) {
      if (IsLess(c[k])) {
        right = static_cast<int>(k);
        break;
      }
    }
    if (left >= 0 && right >= 0) {
      // For "2<x<5" l is 1 and r is 3: the text up to r gives "2<x", the middle "x" is repeated
      // and the rest is "<5", together "2<x and x<5".
      const auto l = static_cast<size_t>(left), r = static_cast<size_t>(right);
      Chars joined(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(r));
      const std::string conjunction = EncodeChars(joined) + " and " + EncodeChars(c, l + 1, r) + EncodeChars(c, r);
      // The commas go back to " or ", the form CombineFirstConjunction looks for.
      std::string written;
      for (size_t i = 0; i < conjunction.size(); i += CharWidth(conjunction, i))
        written += CharCode(conjunction, i) == ',' ? std::string(" or ") : conjunction.substr(i, CharWidth(conjunction, i));
      return CombineFirstConjunction(written, variable);
    }
    // The next occurrence of exactly this character.
    int next = -1;
    for (size_t k = static_cast<size_t>(at) + 1; k < c.size(); ++k) {
      if (c[k] == variable) {
        next = static_cast<int>(k);
        break;
      }
    }
    at = next;
  }
  // No occurrence stands between two less signs, so the line is returned untouched, without the
  // changed spacing.
  return text;
}

bool SolutionSetsMatch(const std::string& reference, const std::string& current, uint16_t variable,
                       bool hasCondition, std::string& condition) {
  std::vector<std::string> a = SplitCommas(AnswerList(reference, variable, hasCondition, condition));
  std::vector<std::string> b = SplitCommas(AnswerList(current, variable, hasCondition, condition));
  // Different numbers of answers cannot match, and the loops below rely on equal sizes.
  if (a.size() != b.size()) return false;
  for (auto* list : {&a, &b})
    for (std::string& element : *list) element = NormalizeRelation(element, variable);
  // Sorting makes the order of the answers irrelevant: "x=1,x=2" matches "x=2,x=1".
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  if (a == b) return true;
  // Numbers for the reference line's other letters: 5, 11, 18, 26 ...
  const std::string passed = condition;
  std::string clauses;
  uint8_t flags[52];
  CollectLetters(flags, reference);
  int n = 5, step = 6;
  // The solved variable gets no number. With x solved for and the letters a and b in the
  // reference, the clauses are "|a=5|b=11".
  for (int k = 0; k < 52; ++k) {
    if (flags[k] == 0 || LetterOfFlag(k) == variable) continue;
    clauses += "|" + CharText(LetterOfFlag(k)) + "=" + std::to_string(n);
    n += step++;
  }
  condition += clauses;
  // Built from the copy in passed, because condition has just been extended and would bring the
  // clauses in twice.
  const std::string suffix = (hasCondition ? "|" + passed : std::string()) + clauses;
  for (auto* list : {&a, &b})
    for (std::string& element : *list) element = EvaluateText(element + suffix);
  // Evaluation changes the texts, so the earlier order no longer holds.
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  // Two empty results are not a match; otherwise a pair that could not be evaluated would count as
  // equal.
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] || a[i].empty()) return false;
  return true;
}

// Returns 0 if the current line follows, 1 if it does not, 2 for a notice and 3 for no verdict.
// The checks run in a fixed order, and the first to fail decides the answer.
CheckResult CompareRelations(std::string reference, std::string current, int mode, bool hasCondition,
                             std::string& condition) {
  // The lines as typed are kept, since the rewriting below changes both and the closing checks ask
  // what the user wrote.
  const std::string passedReference = reference;
  const std::string passedCurrent = current;
  if ((mode != 1 && mode != 2) || reference.empty() || current.empty()) return CheckResult{3, ""};
  // Nothing typed may run as a Program statement.
  for (const std::string* text : {&reference, &current})
    if (CheckResult refused = ScreenProgramText(*text); refused.code != 0) return refused;
  // The condition goes to the solver along with the lines, so it is held to the same rule.
  if (hasCondition)
    if (CheckResult refused = ScreenProgramText(condition); refused.code != 0) return refused;
  // "No Solution" and an identity such as "x=x" are allowed as a step whatever the mode, though
  // their kind may differ from it.
  if (LineKind(current) != mode && current != kNoSolution && !IsIdentityText(current))
    return CheckResult{1, ZoneModeHint(mode)};
  // From here on a comma stands for "or" internally, so one typed by the user would be misread as
  // an alternative.
  if (HasTopLevelComma(reference) || HasTopLevelComma(current))
    return CheckResult{2, "Please use 'or' instead of the character ,"};
  const uint16_t v = CommonVariable(reference, current, mode);
  if (v == 0 && reference != kNoSolution && current != kNoSolution)
    return CheckResult{1, "Equations do not share a common variable"};
  // This rewriting already solves parts of the lines, so it must come after the program screening.
  // It must also come before " or " is replaced, because it looks for those words.
  if (mode == 2) {
    for (std::string* text : {&reference, &current})
      *text = FindText(*text, " and ") >= 0 ? CombineFirstConjunction(*text, v) : SplitDoubleInequality(*text, v);
  }
  reference = ReplaceOrWithComma(reference);
  current = ReplaceOrWithComma(current);
  for (const std::string* text : {&reference, &current})
    if (CheckResult screened = ScreenExpression(*text); screened.code != 0) return screened;
  if (!SolutionSetsMatch(reference, current, v, hasCondition, condition))
    return CheckResult{1, reference + " != " + current};
  const bool noSolution = SolvesToNoSolution(reference, v, hasCondition, condition);
  const bool identity = SolvesToIdentity(reference, v, hasCondition, condition);
  // If either line was typed as "No Solution", the user has stated the result and the step is
  // accepted without this notice.
  if (noSolution && passedReference != kNoSolution && passedCurrent != kNoSolution)
    return CheckResult{2, "Both equations evaluated to: 'No Solution'"};
  const std::string vv = CharText(v) + "=" + CharText(v);
  // For a reference that holds for every value, writing "x=x" is the accepted step; another line
  // that matches gets the notice.
  if (identity && passedCurrent != vv) return CheckResult{2, "Both equations evaluated to: x in R"};
  return CheckResult{0, reference + " == " + current};
}

}  // namespace solvaro
