#include "algebra/calculus/services/calculus_memo.h"

#include <cstring>
#include <iterator>

#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_note_mode.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/kernel_warnings.h"
#include "algebra/core/runtime/layer_nesting.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/tree/polynomial_order.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/entries/value_substitution.h"
#include "algebra/numbers/exact/log_abs.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/numbers/random/random_commands.h"
#include "algebra/polynomial/factor/factor_driver.h"
#include "algebra/polynomial/inequalities/inequality_points.h"
#include "algebra/polynomial/simplify/simplify_trig.h"
#include "algebra/polynomial/solve/closed_form_roots.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// The setup bytes the kernel reads: the number format and digits (0, 1),
// the angle unit (2), the complex, decimal and Assistant modes (3 to 5),
// the kernel copy of byte 32, the quartile rule (34), the Fourier settings
// (35), the FFT scaling (36) and the real-variables switch (37). A byte the
// kernel comes to read is added here.
constexpr uint32_t kReadSetupBytes[] = {0, 1, 2, 3, 4, 5, 32, 34, 35, 36, 37};

uint32_t Word(const void* p) {
  uint32_t w = 0;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// A hook's address as two words.
template <typename Hook>
void AppendHook(CasRewriteStateWords* words, Hook hook) {
  uint64_t bits = 0;
  static_assert(sizeof hook <= sizeof bits);
  std::memcpy(&bits, &hook, sizeof hook);
  words->push_back(static_cast<uint32_t>(bits));
  words->push_back(static_cast<uint32_t>(bits >> 32));
}

}  // namespace

void CasCalculusMemoState(CasRewriteStateWords* words) {
  const CasByPartsState byParts = CasCurrentByPartsState();
  words->assign(std::begin(byParts.words), std::end(byParts.words));
  const uint32_t flags[] = {static_cast<uint32_t>(CasGetAngleUnit()),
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
                            CasLayerNestingDepth(),
                            // The kernel flags the by-parts state leaves out.
                            CasAssistantAvailable(),
                            CasGetImplicitAns(),
                            CasGetKeepNumericResult(),
                            CasGetRawDisplay(),
                            CasGetFullDigits(),
                            CasGetAssistantDisplay(),
                            CasGetParseMode(),
                            CasGetSolverMark(),
                            CasGetWorkAreaEvaluationFlag(),
                            // The module switches.
                            CasFactorSortingMark(),
                            CasCollectParenMark(),
                            CasSignumExpansionActive(),
                            CasAbsExpansionActive(),
                            CasGetFactorCommandFlag(),
                            CasGetPartialFractionFlag(),
                            CasGetSimplifyReevaluate(),
                            CasTestPointMode(),
                            CasAbsBranchedMark(),
                            CasQuickFactorTest(),
                            CasKernelNoteMode(),
                            CasValueSubstitution() ? 1u : 0u,
                            CasGetSolveCommandFlag(),
                            CasGetSolveConditionsFlag(),
                            CasGetSolveInequalityFlag(),
                            CasGetSolveFinalPassFlag(),
                            CasGetNumericSolutionFlag(),
                            CasGetInexactRootsMark(),
                            CasArctanSimplifyLocked(),
                            CasAbsStrippedMark(),
                            static_cast<uint32_t>(CasLimDepthBound()),
                            CasRandom15State()};
  words->insert(words->end(), std::begin(flags), std::end(flags));
  AppendHook(words, CasGetPreEvaluateHook());
  AppendHook(words, CasGetOperatorHook());
  const CasKernelState& state = CasState();
  const auto* stateBytes = reinterpret_cast<const uint8_t*>(&state);
  for (size_t i = 0; i + sizeof(uint32_t) <= sizeof state; i += sizeof(uint32_t)) words->push_back(Word(stateBytes + i));
  uint32_t setup[(std::size(kReadSetupBytes) + 3) / 4] = {};
  auto* setupBytes = reinterpret_cast<uint8_t*>(setup);
  for (size_t i = 0; i < std::size(kReadSetupBytes); ++i) setupBytes[i] = CasShellGetSetupFlag(kReadSetupBytes[i]);
  words->insert(words->end(), std::begin(setup), std::end(setup));
}
