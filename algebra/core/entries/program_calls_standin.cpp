// Stand-in for the Program language's program run in its text-output
// window, until that window arrives: a program run does nothing and
// succeeds. Also the kernel-only default of the function-program run while
// no interpreter is installed (a function program answers "Done"), and the
// screen's orientation as the host display reports it.
#include "algebra/core/entries/program_calls.h"

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/variables/expr_image.h"
#include "platform/host_display.h"

namespace {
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

bool IsLandscapeScreen() { return platform::IsLandscapeScreen(); }
