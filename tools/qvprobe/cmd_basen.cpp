// `qvprobe basen 2|8|10|16`: Base-N integer expressions, one a line, in the
// given base (the Main application's Base-N mode).
//
// Input lines: typed expressions (digits, suffixes b o d h, + - * / ^, and,
// or, xor, not(, baseConvert(, ans); `--ans TEXT` before the base stores
// TEXT as the previous answer. Output, one line each: the result text
// ("7d", "FFFFFFFFh", "Undefined"), or "code=N" for a failure (2 syntax,
// 4 memory or length, 28 outside the 32-bit range).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/variables/variable_images.h"
#include "algebra/numbers/base_n/base_n.h"
#include "platform/host_arena.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

int RunBaseN(const std::vector<std::string>& args) {
  std::string answer;
  size_t i = 0;
  if (args.size() >= 2 && args[0] == "--ans") {
    answer = args[1];
    i = 2;
  }
  const int base = i < args.size() ? std::atoi(args[i].c_str()) : 0;
  if (i + 1 != args.size() || (base != 2 && base != 8 && base != 10 && base != 16)) {
    std::fprintf(stderr, "qvprobe basen: give the base 2, 8, 10 or 16\n");
    return 2;
  }
  McsInitArena();
  McsCreateFolder("@APLWORK", nullptr);
  if (!answer.empty()) CasStoreAnswerText(answer.c_str());
  CasForgetArena();
  if (platform::HostAllocAlgebraArena() == nullptr) return 1;
  int code = CasGuard([] {
    AlgebraHeap();
    CasHeapReset();
  });
  if (code != 0 || CasOutputOpen() == 0) return 1;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    char out[kBaseNOutSize];
    code = BaseNCalculate(line.c_str(), out, base);
    if (code == 0)
      std::puts(out);
    else
      std::printf("code=%d\n", code);
  }
  CasOutputClose();
  return 0;
}

}  // namespace

QVPROBE_COMMAND(basen, "basen", "[--ans TEXT] 2|8|10|16 (reads Base-N expressions: 1+2*3, FFh and 0Fh, not(0))",
                RunBaseN);
