#include "algebra/calculus/services/calculus_memo.h"

#include <cstring>
#include <iterator>

#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/arithmetic/sums_products.h"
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

// The words of the kernel state record, padding included (as the record
// is copied whole, its padding is copied with it).
constexpr size_t kStateRecordWords = sizeof(CasKernelState) / sizeof(uint32_t);
constexpr size_t kSetupWords = (std::size(kReadSetupBytes) + 3) / 4;

// A hook's address as two words.
template <typename Hook>
uint32_t* PutHook(uint32_t* w, Hook hook) {
  uint64_t bits = 0;
  static_assert(sizeof hook <= sizeof bits);
  std::memcpy(&bits, &hook, sizeof hook);
  *w++ = static_cast<uint32_t>(bits);
  *w++ = static_cast<uint32_t>(bits >> 32);
  return w;
}

}  // namespace

// Called on every memo call, twice for each answer kept: the words are
// written in place over the caller's vector, which keeps the last state's
// size and room from one call to the next, so nothing is allocated or
// cleared.
void CasCalculusMemoState(CasRewriteStateWords* words) {
  // The angle unit, complex and decimal modes are setup bytes 2 to 4, and
  // the Assistant mode is byte 5 where the Assistant is available: all are
  // in the setup words below.
  const uint32_t flags[] = {CasGetKernelFlag37(),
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
  constexpr size_t kByPartsWords = std::size(CasByPartsState{}.words);
  constexpr size_t kWords = kByPartsWords + std::size(flags) + 4 + kStateRecordWords + kSetupWords;
  if (words->size() != kWords) words->resize(kWords);
  uint32_t* w = words->data();
  const CasByPartsState byParts = CasCurrentByPartsState();
  std::memcpy(w, byParts.words, sizeof byParts.words);
  w += kByPartsWords;
  std::memcpy(w, flags, sizeof flags);
  w += std::size(flags);
  w = PutHook(w, CasGetPreEvaluateHook());
  w = PutHook(w, CasGetOperatorHook());
  std::memcpy(w, &CasState(), kStateRecordWords * sizeof(uint32_t));
  w += kStateRecordWords;
  uint8_t setup[kSetupWords * sizeof(uint32_t)] = {};
  for (size_t i = 0; i < std::size(kReadSetupBytes); ++i) setup[i] = CasShellGetSetupFlag(kReadSetupBytes[i]);
  std::memcpy(w, setup, sizeof setup);
}
