// Stand-in for the factoring driver (CasFactorPolynomial), until the factor
// commands arrive: only the integer content is taken out, as the product
// content·(expression/content) with the content marked constant; an
// expression whose content is 1 comes back expanded.
#include "algebra/polynomial/factor_polynomial.h"

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/bigint.h"
#include "algebra/polynomial/term_lists.h"

CasNode* CasFactorPolynomial(CasNode* expression) {
  CasNode* e = CasEvaluateExpanded(expression);
  CasNode* content = CasNewIntegerNode(CasIntegerContent(CasCopyTree(e)));
  if (CasIsZero(content) || CasIsOne(content)) {
    CasFreeTree(content);
    return e;
  }
  CasNode* primitive = CasEvaluateExpanded(CasDiv(e, CasCopyTree(content)));
  content->flags |= kCasConstant;
  return CasNewBinaryRaw(kOpProduct, content, primitive);
}
