#include "algebra/calculus/integration/integration_memo.h"

#include <iterator>

#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/kernel_warnings.h"
#include "algebra/core/runtime/layer_nesting.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/polynomial_order.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/term_lists.h"

void CasIntegrationMemoState(CasRewriteStateWords* words) {
  const CasByPartsState kernel = CasCurrentByPartsState();
  words->assign(std::begin(kernel.words), std::end(kernel.words));
  const uint32_t more[] = {static_cast<uint32_t>(CasGetAngleUnit()),
                           static_cast<uint32_t>(CasGetComplexMode()),
                           static_cast<uint32_t>(CasGetDecimalMode()),
                           static_cast<uint32_t>(CasGetAssistantMode()),
                           CasGetKernelFlag37(),
                           CasGetExpansionMode(),
                           static_cast<uint32_t>(CasGetTermOrderMode()),
                           CasGetDescendingOrder(),
                           CasCancellationFlag(),
                           CasStrictDenominatorFlag(),
                           CasEliminationSizeLimit(),
                           CasGetResultModeFlag(),
                           CasGetProgramDecimal(),
                           CasInAppEvaluation(),
                           CasGetMoreSolutionsFlag(),
                           CasFetchWarning(nullptr, 0) ? 1u : 0u,
                           static_cast<uint32_t>(CasProductRestartDepth()),
                           CasSignSumContext(),
                           CasLayerNestingDepth()};
  words->insert(words->end(), std::begin(more), std::end(more));
}

CasNode* CasTrigCollectRemembered(CasNode* tree) {
  return CasRemembered(CasRewriteKind::kTrigCollect, tree, [](CasNode* t) { return CasTrigCollectRewrite(t); });
}
