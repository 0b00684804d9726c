// qvprobe parse: parses one expression a line and prints its tree.
//
// Each input line is token text (calculator text with keyword tokens), with
// \xHH for any byte (and \\ for a backslash). Output, one line each: the tree
// in the kernel's debug form, or "code=N pos=P" (2 with the position of a
// syntax error; a raised code such as 4 with position 0).
// Options: --mode N sets the parse mode (0 normal, 1 operators as typed,
// 2 names as text).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "algebra/core/variables/bound_names.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/input/parser.h"
#include "algebra/core/output/tree_debug_text.h"
#include "platform/host_arena.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

int RunParse(const std::vector<std::string>& args) {
  uint32_t mode = 0;
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--mode") mode = static_cast<uint32_t>(std::atoi(args[i + 1].c_str()));
  CasForgetArena();
  if (platform::HostAllocAlgebraArena() == nullptr) {
    std::fprintf(stderr, "qvprobe parse: no arena\n");
    return 1;
  }
  int code = CasGuard([] {
    AlgebraHeap();
    CasHeapReset();
  });
  if (code != 0 || CasOutputOpen() == 0) return 1;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::string text = ProbeUnescape(line);
    CasHeapReset();
    CasResetBoundNames();
    std::string result;
    uint32_t position = 0;
    uint16_t error = 0;
    code = CasGuard([&] {
      CasSetParseMode(mode);
      CasNode* tree = CasParseText(text.c_str(), &position, &error);
      if (tree != nullptr) result = CasTreeDebugText(tree);
    });
    if (code != 0) {
      error = static_cast<uint16_t>(code);
      position = 0;
    }
    if (error != 0)
      std::printf("code=%u pos=%u\n", error, position);
    else
      std::printf("%s\n", result.c_str());
  }
  CasOutputClose();
  CasReleaseArena();
  return 0;
}

}  // namespace

QVPROBE_COMMAND(parse, "parse",
                "[--mode N] (reads token texts, one a line with \\xHH escapes -> debug tree | code=N pos=P)", RunParse);
