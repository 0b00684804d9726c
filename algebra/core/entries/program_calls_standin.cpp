// Stand-in for the Program language's program run in its text window and the
// shell's screen mode, until they arrive, and for the function-program run
// while no interpreter is installed: a program run does nothing and
// succeeds; a function program answers "Done"; the screen is portrait unless
// a test says otherwise.
#include "algebra/core/entries/program_calls.h"

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/variables/expr_image.h"

namespace {
bool g_landscape = false;
CasFunctionRunner g_functionRunner = nullptr;
}  // namespace

void CasSetFunctionRunner(CasFunctionRunner runner) { g_functionRunner = runner; }

uint16_t ProgOpenOutputWindow(const char*, const char*) { return 0; }

uint16_t ProgRunFunction(const char* folder, const char* name, uint8_t* buffer) {
  if (g_functionRunner != nullptr) return g_functionRunner(folder, name, buffer, kCasProgramBufferSize);
  CasNode* done = CasNewNode(kOpDone, 0);
  uint32_t size = ExprImageSize(done);
  if (size == 0 || size > kCasProgramBufferSize) return kCasErrInsufficientMemory;
  ExprEncodeImage(&done, buffer, static_cast<uint16_t>(size));
  CasFreeTree(done);
  return 0;
}

bool IsLandscapeScreen() { return g_landscape; }
void SetLandscapeScreenForTest(bool on) { g_landscape = on; }
