/*
 * Turns one command text into a printed answer or an error code by running it through the algebra
 * kernel. VerifyEvaluate turns away assignments, opens a scope that binds the letters and sets the
 * evaluation flag, and gives the kernel PrepareTree as the step that rewrites the parsed input. A
 * line alone then goes to ClassifyAlone, while the comparing kinds are reduced to "0" or printed.
 * One file-level flag outlives the call, so it describes the last line that was evaluated alone.
 */
#include "apps/main/verify/verify_evaluation.h"

#include <vector>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "system/busy_state.h"

namespace {

// "Invalid Data Type": what the check answers for a line it cannot compare.
constexpr uint32_t kVerifyErrInvalidDataType = 32;
// The two characters of the store arrow and of ":=" that a line must not hold.
constexpr char kStoreArrow[] = "\xEE\x0F";
constexpr char kAssign[] = ":=";

bool g_referenceListOrWith = false;

// What the tree preparation needs to know.
struct PrepareContext {
  // One of the kVerifyMode values; only kVerifyModePositive changes the tree.
  uint8_t mode;
  uint8_t pass;
};

// The direct arguments of an operator node.
std::vector<CasNode*> NodeArgs(CasNode* n) {
  std::vector<CasNode*> out;
  // Opcodes below kOpFraction count as leaves and give an empty vector, as do null and a node
  // without arguments.
  if (n == nullptr || n->opcode < kOpFraction || n->count == 0) return out;
  // The first argument is stored apart from the rest cells: of three arguments, one comes from
  // here and two from the loop.
  out.push_back(CasFirstArg(n));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) out.push_back(CasCellItem(c));
  return out;
}

int IsVariableNode(const CasNode* n) { return n != nullptr && n->opcode == kOpVariable ? 1 : 0; }
bool HasVariableBelow(const CasNode* n) { return CasTreeAny(n, IsVariableNode) != 0; }
int IsRelationNode(const CasNode* n) { return CasIsRelation(n); }
bool IsListOrMatrix(const CasNode* n) { return n != nullptr && (n->opcode == kOpList || n->opcode == kOpMatrix); }

// The checks and rewrites of the parsed input, in the kernel's guard.
CasNode* PrepareTree(CasNode* tree, void* context) {
  const auto* c = static_cast<const PrepareContext*>(context);
  // LU, QR and piecewise are refused in every mode, solve only while symbolic work is disabled.
  if (CasTreeHasOpcode3(tree, kOpLU, kOpQR, kOpPiecewise) ||
      (CasIsSymbolicDisabled() && CasTreeHasOpcode(tree, kOpSolve)))
    CasRaiseError(static_cast<int16_t>(kVerifyErrInvalidDataType));
  tree = CasRealsToFractions(tree);
  if (c->mode == kVerifyModePositive) {
    // Pass 2 puts abs around the variables and may return a new root; passes 0 and 1 only mark the
    // variables in place.
    if (c->pass == 2) {
      tree = VerifyWrapInAbs(tree);
    } else {
      VerifyAssumePositive(tree);
    }
  }
  // Looked for in the input of pass 0, where VerifyWrapInAbs has not run and so cannot have added
  // a with-node of its own.
  if (c->pass == 0 && CasTreeHasOpcode(tree, kOpWith)) g_referenceListOrWith = true;
  return tree;
}

// The value of a line alone: 0 when it can stand as the reference.
uint32_t ClassifyAlone(CasNode* tree) {
  const uint8_t op = tree != nullptr ? tree->opcode : 0;
  if (op == kOpString || CasIsRelation(tree) || op == kOpUndefined || op == kOpFalse || op == kOpTrue)
    return kVerifyErrInvalidDataType;
  if (op == kOpList) {
    // Set before the relation test, so a list refused below leaves the flag set too.
    g_referenceListOrWith = true;
    if (CasTreeAny(tree, IsRelationNode)) return kVerifyErrInvalidDataType;
  }
  if (op == kOpMatrix) g_referenceListOrWith = true;
  if (op == kOpList || op == kOpMatrix) {
    // A matrix's rows are matrix nodes themselves: look at their elements.
    for (CasNode* element : NodeArgs(tree)) {
      // {1,{2,3}} is refused here because its second element is itself a list.
      if (op == kOpList && IsListOrMatrix(element)) return kCasErrWrongArgumentType;
      if (op == kOpMatrix) {
        for (CasNode* cell : NodeArgs(element))
          if (IsListOrMatrix(cell)) return kCasErrWrongArgumentType;
      }
    }
  }
  if (CasTreeHasOpcode(tree, kOpInfinity) || CasTreeHasOpcode3(tree, kOpPrime1, kOpPrime2, kOpPrime3))
    return kVerifyErrInvalidDataType;
  return 0;
}

// Every element zero (a matrix: every cell of every row).
bool AllZero(CasNode* tree) {
  // The argument must be a list or a matrix, since anything that is not a list is read as rows of
  // cells. An empty list counts as all zero.
  if (tree->opcode == kOpList) {
    for (CasNode* e : NodeArgs(tree))
      if (!CasIsZero(e)) return false;
    return true;
  }
  for (CasNode* row : NodeArgs(tree)) {
    for (CasNode* cell : NodeArgs(row))
      if (!CasIsZero(cell)) return false;
  }
  return true;
}

// The binding and the internal-evaluation flag of one check, released on
// every way out.
class CheckEvaluationScope {
 public:
  explicit CheckEvaluationScope(uint8_t mode) : saved_(CasGetInternalEvaluation()) {
    shell::BusyBegin();
    // The binding may raise, so it runs in a guard of its own.
    CasGuard([] { VerifyBindLetters(); });
    // Positive mode sets 2, complex and real mode both set 1.
    CasSetInternalEvaluation(mode == kVerifyModePositive ? 2 : 1);
  }
  ~CheckEvaluationScope() {
    CasSetInternalEvaluation(saved_);
    CasClearBindings();
    shell::IdleNotify();
  }
  // A copy would clear the bindings and report idle a second time.
  CheckEvaluationScope(const CheckEvaluationScope&) = delete;
  CheckEvaluationScope& operator=(const CheckEvaluationScope&) = delete;

 private:
  uint8_t saved_;
};

}  // namespace

bool VerifyReferenceIsListOrWith() { return g_referenceListOrWith; }

// CasBindXY takes x and y, and the twelve pairs take the other 24 letters, which is why w is
// paired with z.
void VerifyBindLetters() {
  CasBindXY();
  static const char* const kPairs[][2] = {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}, {"i", "j"}, {"k", "l"},
                                          {"m", "n"}, {"o", "p"}, {"q", "r"}, {"s", "t"}, {"u", "v"}, {"w", "z"}};
  for (const auto& pair : kPairs) CasBindNamePair(pair[0], pair[1]);
}

void VerifyAssumePositive(CasNode* tree) {
  if (tree == nullptr) return;
  if (tree->opcode == kOpVariable) {
    uint8_t& attributes = CasVariableAttributes(tree);
    // The negative bit is cleared as the positive one is set, so a variable never carries both.
    attributes = static_cast<uint8_t>((attributes | kCasVarReal | kCasVarPositive) & ~kCasVarNegative);
    return;
  }
  // A user function is skipped with everything below it, and so is a subtree without variables.
  if (tree->opcode < kOpFraction || tree->count == 0 || tree->opcode == kOpUserFunction || !HasVariableBelow(tree))
    return;
  for (CasNode* arg : NodeArgs(tree)) VerifyAssumePositive(arg);
}

// Returns the node that takes the place of the one passed in, so the caller must store the result:
// x+2 becomes abs(x)+2.
CasNode* VerifyWrapInAbs(CasNode* tree) {
  if (tree == nullptr) return tree;
  if (tree->opcode == kOpVariable) return CasNewUnary(kOpAbs, tree);
  if (tree->opcode < kOpFraction || tree->count == 0 || !HasVariableBelow(tree)) return tree;
  if (tree->opcode == kOpBindScope || tree->opcode == kOpReleaseScope) {
    // A scope node is kept whole and gets the condition "first argument > 0" instead of abs. The
    // argument is copied because the original stays in the node.
    CasNode* condition = CasNewBinary(kOpGreater, CasCopyTree(CasFirstArg(tree)), CasIntZero());
    return CasNewBinary(kOpWith, tree, condition);
  }
  if (tree->opcode == kOpUserFunction) return tree;
  CasSetFirstArg(tree, VerifyWrapInAbs(CasFirstArg(tree)));
  for (CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(VerifyWrapInAbs(CasCellItem(c)));
  return tree;
}

std::string VerifyEvaluate(const std::string& text, uint32_t& error, VerifyKind kind, uint8_t mode, uint8_t pass) {
  error = 0;
  if (kind == VerifyKind::kAlone) g_referenceListOrWith = false;
  // Tested before the scope opens, so a text such as "a:=5" never reaches the kernel.
  if (text.find(kStoreArrow) != std::string::npos || text.find(kAssign) != std::string::npos) {
    error = kVerifyErrInvalidDataType;
    return "";
  }
  std::string answer;
  {
    CheckEvaluationScope scope(mode);
    PrepareContext context{mode, pass};
    int32_t status = 0;
    CasNode* tree = CasEvaluateTextToTreePrepared(text.c_str(), nullptr, PrepareTree, &context, &status);
    if (tree == nullptr) {
      error = status == kCasResultNoSolution ? kVerifyErrInvalidDataType : static_cast<uint32_t>(status);
      return "";
    }
    if (kind == VerifyKind::kAlone) {
      error = ClassifyAlone(tree);
    } else if (tree->opcode == kOpTrue || (kind == VerifyKind::kCompare && IsListOrMatrix(tree) && AllZero(tree))) {
      // TRUE becomes "0" for both comparing kinds, but a matrix such as [[0,0]] only for kCompare;
      // kRatio prints it.
      answer = "0";
    } else {
      // A result the printer cannot write stays without an answer: neither "0" nor "1".
      CasGuard([&] {
        // The extra zero character ends the text even when the printer fills its whole buffer.
        std::vector<char> out(kCasOutputBufferSize + 1, '\0');
        CasPrintResultPlain(&tree, out.data());
        answer = out.data();
      });
    }
    // The result was looked at: the calculation ends and its heap goes.
    if (CasTrapDepth() == 0) CasEndCalculationClearFlag();
  }
  return answer;
}
