// Integer term lists written as text for the factoring tests: the dense
// coefficients from the highest degree down, comma-separated ("1,0,2,1" is
// x^3 + 2x + 1, "" the zero polynomial), and factor lists as such texts
// joined by ';'.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/factor/modular/int_terms_dense.h"
#include "testing/cas_trees.h"

namespace factor_test {

inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

inline BigInt* BigFromText(const std::string& text) {
  bool negative = !text.empty() && text[0] == '-';
  BigInt* b = BigIntFromDecimalText(text.c_str() + (negative ? 1 : 0));
  return negative ? BigIntNegate(b) : b;
}

// The term list of a dense text (inside a trap level).
inline CasNode* Terms(const std::string& text) {
  std::vector<std::string> coefficients = Split(text, ',');
  CasNode* list = CasNewNode(kOpList, 0);
  int32_t degree = static_cast<int32_t>(coefficients.size()) - 1;
  for (const std::string& c : coefficients) {
    BigInt* b = BigFromText(c);
    if (BigIntIsZero(b)) BigIntFree(b);
    else CasIntTermsSetCoefficient(list, static_cast<int16_t>(degree), b);
    --degree;
  }
  return list;
}

// The dense text of a term list (only read).
inline std::string Text(const CasNode* list) {
  CasBigPoly poly = CasBigPolyFromTerms(list);
  std::string text;
  for (size_t i = poly.size(); i-- > 0;) {
    if (!text.empty()) text += ",";
    if (poly[i] == nullptr) {
      text += "0";
    } else {
      CasNode* node = CasNewIntegerCopy(poly[i]);
      text += qvtest::Show(node);
      CasFreeTree(node);
    }
  }
  CasBigPolyFree(poly);
  return text;
}

// The members of a list of term lists as texts, in order (list only read).
inline std::vector<std::string> Texts(const CasNode* list) {
  std::vector<std::string> texts;
  if (list->count == 0) return texts;
  texts.push_back(Text(CasFirstArg(list)));
  for (const CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c)) texts.push_back(Text(CasCellItem(c)));
  return texts;
}

inline std::string Joined(std::vector<std::string> texts, bool sorted) {
  if (sorted) std::sort(texts.begin(), texts.end());
  std::string joined;
  for (const std::string& t : texts) joined += (joined.empty() ? "" : ";") + t;
  return joined;
}

}  // namespace factor_test
