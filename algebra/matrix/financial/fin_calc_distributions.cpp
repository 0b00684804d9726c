/*
 * Answers the distribution kinds of finCalc: kind 98 gives probabilities and kind 99 their
 * inverses. CasFinCalcDistribution checks the variable, then the number of values, and only then
 * calls the statistics engine through its hooks. The two-value binomial forms return a list
 * instead of a single number. For a discrete inverse it can run the engine a second time at a
 * slightly lower probability and leave a note when the answers differ.
 */
#include "algebra/matrix/financial/fin_calc_distributions.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_note_mode.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/fin_values.h"
#include "algebra/matrix/financial/statistics_services.h"
#include "numbers/obcd_text.h"

using namespace fin;

namespace {

constexpr uint16_t kDomain = 16;
constexpr uint16_t kArgumentCount = 45;
constexpr uint16_t kUndefinedWord = 251;
// Bounds the table in BinomialList, which lives on the stack with 1000 entries.
constexpr int16_t kMaxListN = 999;

bool CountIs(int count, std::initializer_list<int> allowed) {
  for (int a : allowed)
    if (count == a) return true;
  return false;
}

// The allowed numbers of values of each variable (kind 98 0..15, kind 99 0..7).
bool CountFits(int kind, int var, int count) {
  if (kind == 98) {
    switch (var) {
      case 0:
      case 1:
      case 8:
      case 11:
        return count == 3;
      case 2:
      case 6:
      case 14:
        return count == 4;
      case 3:
        return CountIs(count, {2, 3, 4});
      case 4:
      case 5:
        return CountIs(count, {2, 3});
      case 7:
        return CountIs(count, {2, 3});
      case 15:
        return CountIs(count, {4, 5});
      default:  // 9, 10, 12, 13
        return count == 2;
    }
  }
  switch (var) {
    case 2:
    case 3:
    case 6:
      return count == 3;
    case 7:
      return count == 4;
    default:
      return count == 2;
  }
}

CasNode* Failure(uint16_t status) {
  return CasNewResultWord(CasInAppEvaluation() != 0 ? kUndefinedWord : status);
}

// The list forms of the binomial distributions: n + 1 values, none for a
// negative n.
CasNode* BinomialList(bool cumulative, const OBCD& nValue, const OBCD& p) {
  int16_t n = 0;
  if (uint16_t status = BcdToInt16(&nValue, &n)) return Failure(status);
  // Both limits must be tested before the engine fills the table: 999 needs 1000 entries, which
  // just fit.
  if (n > kMaxListN) return Failure(kDomain);
  CasNode* list = CasNewNode(kOpList, 0);
  if (n < 0) return list;
  OBCD table[kMaxListN + 1];
  const uint16_t status = FinBinomialList(cumulative, n, &p, table);
  if (status != 0) {
    CasFreeTree(list);
    return Failure(status);
  }
  for (int i = 0; i <= n; ++i) CasAppendArg(list, CasNewReal(table[i]));
  return list;
}

// The probability of variable var of kind 98 from the engine: its status.
uint32_t Probability(int var, const OBCD* v, int count, OBCD* r) {
  const StatisticsEngineHooks& e = StatEngine();
  OBCD t1, t2;
  // A null pointer tells the engine that the first bound was not given. The other values then
  // start at v[0] instead of v[1].
  const OBCD* none = nullptr;
  switch (var) {
    case 0:
      return e.chiCD(&v[0], &v[1], &v[2], r);
    case 1:
      return e.tCD(&v[0], &v[1], &v[2], r, &t1, &t2);
    case 2:
      return e.fCD(&v[0], &v[1], &v[2], &v[3], r);
    case 3:
      return count == 3 ? e.binomialCD(none, &v[0], &v[1], &v[2], r) : e.binomialCD(&v[0], &v[1], &v[2], &v[3], r);
    case 4:
      return count == 2 ? e.poissonCD(none, &v[0], &v[1], r) : e.poissonCD(&v[0], &v[1], &v[2], r);
    case 5:
      return count == 2 ? e.geoCD(none, &v[0], &v[1], r) : e.geoCD(&v[0], &v[1], &v[2], r);
    case 6:
      return e.normCD(&v[0], &v[1], &v[2], &v[3], r, &t1, &t2);
    case 7:
      return e.binomialPD(&v[0], &v[1], &v[2], r);
    case 8:
      return e.normPD(&v[0], &v[1], &v[2], r);
    case 9:
      return e.chiPD(&v[0], &v[1], r);
    case 10:
      return e.tPD(&v[0], &v[1], r);
    case 11:
      return e.fPD(&v[0], &v[1], &v[2], r);
    case 12:
      return e.poissonPD(&v[0], &v[1], r);
    case 13:
      return e.geoPD(&v[0], &v[1], r);
    case 14:
      return e.hypergeoPD(&v[0], &v[1], &v[2], &v[3], r);
    default:
      return count == 4 ? e.hypergeoCD(none, &v[0], &v[1], &v[2], &v[3], r)
                        : e.hypergeoCD(&v[0], &v[1], &v[2], &v[3], &v[4], r);
  }
}

// The inverse of variable var of kind 99 at prob from the engine: its status.
uint32_t Inverse(int var, const OBCD& prob, const OBCD* v, int32_t tail, OBCD* r) {
  const StatisticsEngineHooks& e = StatEngine();
  OBCD x2;
  switch (var) {
    case 0:
      return e.invChiCD(&prob, &v[1], r);
    case 1:
      return e.invTCD(&prob, &v[1], r);
    case 2:
      return e.invFCD(&prob, &v[1], &v[2], r);
    case 3:
      return e.invBinomialCD(&prob, &v[1], &v[2], r);
    case 4:
      return e.invPoissonCD(&prob, &v[1], r);
    case 5:
      return e.invGeoCD(&prob, &v[1], r);
    case 6:
      return e.invNormCD(tail, &prob, &v[1], &v[2], r, &x2);
    default:
      return e.invHypergeoCD(&prob, &v[1], &v[2], &v[3], r);
  }
}

// The note of a discrete inverse whose answer depends on the last digit of
// its probability.
std::string CasFinProbabilityText(const OBCD& prob, const OBCD& first, const OBCD& step, const OBCD& lowered,
                                  const OBCD& second) {
  const std::string stepText = ObcdFullText(step);
  // As wide as the step text, so that the equals signs line up: each row has the step's width plus
  // 8 characters before its number.
  const std::string pad(stepText.size(), ' ');
  std::string text = pad + " prob = " + ObcdFullText(prob) + "\n";
  text += pad + " xInv = " + ObcdFullText(first) + "\n";
  text += std::string(22, '-') + "\n";
  text += "prob-" + stepText + " = " + ObcdFullText(lowered) + "\n";
  text += pad + "*xInv = " + ObcdFullText(second);
  return text;
}

}  // namespace

bool CasFinStepDown(const OBCD& prob, OBCD* lowered, OBCD* step) {
  FinEngineModeScope mode;
  // Zero has no smaller probability to compare with.
  if (IsZero(prob)) return false;
  // The general rule would take the single digit of 1 as the unit and arrive at 0, so 0.9 is used
  // instead.
  if (Equal(prob, Int(1))) {
    BcdFromDecimalText("0.9", lowered);
  } else {
    char text[48];
    BcdToText(&prob, text, sizeof text);  // d.ddd...E+x, trailing zeros dropped
    std::string t = text;
    if (!t.empty() && t[0] == '-') t.erase(0, 1);
    const size_t e = t.find('E');
    if (e == std::string::npos) return false;
    std::string digits = t.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(t.substr(e + 1));
    OBCD unit;
    // The unit is one in the last significant digit. For 0.25 the text is 2.5E-1, the digits are
    // 25 and the exponent is -1 - 2 + 1 = -2, so 0.25 is lowered by 0.01 to 0.24.
    BcdFromDecimalText("1E" + std::to_string(exponent - static_cast<int>(digits.size()) + 1), &unit);
    *lowered = Sub(prob, unit);
  }
  *step = Sub(prob, *lowered);
  return true;
}

CasNode* CasFinCalcDistribution(int kind, int var, const OBCD* v, int count, int32_t tail) {
  // Has to precede CountFits, whose default branches would accept an unknown variable.
  if (var < 0 || var > (kind == 98 ? 15 : 7)) return Failure(kDomain);
  if (!CountFits(kind, var, count)) return Failure(kArgumentCount);
  OBCD r;
  if (kind == 98) {
    if ((var == 3 || var == 7) && count == 2) return BinomialList(var == 3, v[0], v[1]);
    if (uint32_t status = Probability(var, v, count, &r)) return Failure(static_cast<uint16_t>(status));
    return CasNewReal(r);
  }
  if (uint32_t status = Inverse(var, v[0], v, tail, &r)) return Failure(static_cast<uint16_t>(status));
  const bool discrete = var == 3 || var == 4 || var == 5 || var == 7;
  if (discrete && CasKernelNoteMode() != 0) {
    OBCD lowered, step, second;
    bool noted = false;
    // The order matters: second is compared only after the lowered probability exists and its
    // inverse succeeded. A failure here merely leaves out the note; the result r stands.
    if (CasFinStepDown(v[0], &lowered, &step) && Inverse(var, lowered, v, tail, &second) == 0 &&
        !Equal(r, second)) {
      CasSetKernelNote(CasFinProbabilityText(v[0], r, step, lowered, second).c_str());
      noted = true;
    }
    // Clears what an earlier calculation may have left, so that an old note is not shown with this
    // result.
    if (!noted) CasClearKernelNote(1);
  }
  return CasNewReal(r);
}
