// The kernel's calls into the Program language through the runners the
// interpreter installs, with the kernel-only defaults while none is: a
// program named in an expression opens nothing, a function program answers
// "Done", a graph change tells no one. Also the screen's orientation as the
// host display reports it.
#include "algebra/core/entries/program/program_calls.h"

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/variables/expr_image.h"
#include "platform/host_display.h"

namespace {
CasFunctionRunner g_functionRunner = nullptr;
CasOutputWindowOpener g_outputWindowOpener = nullptr;
CasGraphChangeNotifier g_graphChangeNotifier = nullptr;
}  // namespace

void CasSetFunctionRunner(CasFunctionRunner runner) { g_functionRunner = runner; }
void CasSetOutputWindowOpener(CasOutputWindowOpener opener) { g_outputWindowOpener = opener; }

void CasSetGraphRefreshFlag() { CasState().graphRefreshFlag = 1; }
uint32_t CasGetGraphRefreshFlag() { return CasState().graphRefreshFlag; }
void CasSetGraphChangeNotifier(CasGraphChangeNotifier notifier) { g_graphChangeNotifier = notifier; }

void ProgNotifyGraphChange() {
  if (g_graphChangeNotifier != nullptr) g_graphChangeNotifier();
  CasState().graphRefreshFlag = 0;
}

uint16_t ProgOpenOutputWindow(const char* folder, const char* name) {
  return g_outputWindowOpener != nullptr ? g_outputWindowOpener(folder, name) : 0;
}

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
