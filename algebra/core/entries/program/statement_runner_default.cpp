// The kernel's own line runner, the default while no Program interpreter is
// installed (kernel tests and tools that run the kernel alone; the host and
// qvprobe install the interpreter, whose statement loop evaluates Main lines
// as program lines): the token text is parsed as an expression and
// evaluated in radians; a store arrow (value, then the variable) stores the
// value as the variable and answers it; Decimal mode approximates the
// result (the final pass). The result is written as an expression image.
// "Define NAME(PARAMS)=BODY" stores a user function in the current folder
// and answers "Done". A line in Assistant mode, or one holding apply, goes
// through the kernel's program-expression evaluation.
#include <cstring>
#include <string>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/input/text_variables.h"
#include "storage/memory/main_memory.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/program/program_evaluation.h"
#include "algebra/core/entries/program/statement_runner.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/exact/approximation.h"

namespace {

// The token of apply.
constexpr char kApplyToken[] = "\xE0\xAC";

// A graph function's name (y1, r1, z1 …) is reserved: a store of a value
// into it is refused with error 35.
bool ReservedStoreName(const CasNode* var) {
  char key[9];
  CasVariableKey(var, key);
  return LookupSpecialVarName(key) != nullptr;
}

// A Define statement (its token, then NAME(PARAMS)=BODY): 0 when the line is
// not one, else the code of the definition (Done on success).
uint16_t RunDefine(const char* line) {
  if (static_cast<uint8_t>(line[0]) != 0xE9 || line[1] != 0x17) return 0;
  std::string text(line + 2);
  size_t open = text.find('('), close = text.find(')'), equals = text.find('=');
  if (open == std::string::npos || close == std::string::npos || equals == std::string::npos || close < open ||
      equals < close)
    return kCasErrInvalidSyntax;
  std::string name = text.substr(0, open);
  name.erase(0, name.find_first_not_of(' '));
  name.erase(name.find_last_not_of(' ') + 1);
  std::string params = text.substr(open + 1, close - open - 1);
  std::string body = text.substr(equals + 1);
  if (name.empty() || name.size() > 8 || body.empty()) return kCasErrInvalidSyntax;
  char folder[9] = {};
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  if (McsGetCurrentFolder(folder, &entry, &index) != 0) return kCasErrInsufficientMemory;
  uint32_t errorPos = 0;
  McsDeleteItem(folder, name.c_str());
  int32_t code = StoreTokenisedFunction(folder, name.c_str(), body.c_str(), params.c_str(), nullptr, &errorPos);
  return code != 0 ? static_cast<uint16_t>(code) : kCasResultDone;
}

// A statement whose value is an error word fails with that error, as a
// program line does; no error word reaches the caller as a value. Anything
// else is written as the result's image.
uint16_t EncodeResult(CasNode* tree, uint8_t* resultImage, uint32_t bufferSize) {
  if (tree->opcode == kOpResultWord && CasIsErrorCode(CasResultWordCode(tree))) {
    uint16_t error = CasResultWordCode(tree);
    CasFreeTree(tree);
    return error;
  }
  uint32_t size = ExprImageSize(tree);
  if (size == 0 || size > bufferSize) return 4;
  ExprEncodeImage(&tree, resultImage, static_cast<uint16_t>(size));
  CasFreeTree(tree);
  return 0;
}

}  // namespace

namespace {
CasLineRunner g_lineRunner = nullptr;
bool g_ownCalculation = false;

// Set while an application's own line runs; cleared however the run ends
// (a kernel error unwinds through it).
class OwnCalculationScope {
 public:
  OwnCalculationScope() : was_(g_ownCalculation) { g_ownCalculation = true; }
  ~OwnCalculationScope() { g_ownCalculation = was_; }
  OwnCalculationScope(const OwnCalculationScope&) = delete;
  OwnCalculationScope& operator=(const OwnCalculationScope&) = delete;

 private:
  bool was_;
};
}  // namespace

bool CasRunningOwnCalculation() { return g_ownCalculation; }

uint16_t ProgRunOwnCalculationLine(const uint8_t** tokens, uint8_t* workBuffer) {
  OwnCalculationScope scope;
  return ProgRunLine(tokens, workBuffer);
}

void CasSetLineRunner(CasLineRunner runner) { g_lineRunner = runner; }

uint16_t ProgRunLine(const uint8_t** tokens, uint8_t* workBuffer) {
  if (g_lineRunner != nullptr) return g_lineRunner(tokens, workBuffer, kCasOutputBufferSize);
  return CasKernelRunLine(tokens, workBuffer, kCasOutputBufferSize);
}

uint16_t CasKernelRunLine(const uint8_t** tokens, uint8_t* resultImage, uint32_t bufferSize) {
  // The statement's own copy, without the marks the tokeniser puts before a
  // store arrow.
  size_t length = std::strlen(reinterpret_cast<const char*>(*tokens));
  auto* line = static_cast<char*>(CasAlloc(static_cast<uint32_t>(length + 1)));
  char* out = line;
  for (const uint8_t* p = *tokens; *p != 0; ++p)
    if (!(*p == 0x02 && p[1] == 0xE0 && p[2] == 0x09)) *out++ = static_cast<char>(*p);
  *out = '\0';
  *tokens += length;
  if (uint16_t defined = RunDefine(line)) {
    CasFree(line);
    return defined;
  }
  uint32_t errorPos = 0;
  uint16_t code = 0;
  // Assistant mode and apply take the Program language's expression path.
  if (CasGetAssistantMode() != 0 || std::strstr(line, kApplyToken) != nullptr) {
    CasNode* tree = CasEvaluateProgramTree(CasParseProgramText(line), 0);
    CasFree(line);
    return EncodeResult(tree, resultImage, bufferSize);
  }
  CasNode* tree = CasParseExpression(line, &errorPos, &code);
  CasFree(line);
  if (tree == nullptr) return code != 0 ? code : 2;
  tree = CasExactifyInput(tree);
  if (tree->opcode == kOpStore && tree->count == 2) {
    CasNode* var = CasCopyTree(CasCellItem(CasRestCells(tree)));
    CasNode* value = CasEvaluateInRadians(CasCopyTree(CasFirstArg(tree)));
    CasFreeTree(tree);
    if (value->opcode == kOpResultWord && CasIsErrorCode(CasResultWordCode(value))) {
      tree = value;
    } else {
      uint32_t stored = var->opcode != kOpVariable ? 43 : ReservedStoreName(var) ? 35
                                                          : CasStoreTreeAsVariable(CasCopyTree(value), var);
      if (stored != 0) {
        CasFreeTree(value);
        CasFreeTree(var);
        return static_cast<uint16_t>(stored);
      }
      tree = value;
    }
    CasFreeTree(var);
  } else {
    tree = CasEvaluateInRadians(tree);
  }
  if (CasShellGetSetupFlag(4) == 1) tree = CasApproximateFinal(tree);
  return EncodeResult(tree, resultImage, bufferSize);
}
