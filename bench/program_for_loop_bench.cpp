// A Program's For loop with one assignment in its body,
// `For 1⇒i To n : s+i⇒s : Next`, run through the interpreter for n = 1,000
// and 100,000: the time of one run, and per_iteration the time of one pass
// of the loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/install_interpreter.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_run.h"
#include "host/script_text.h"
#include "platform/host_arena.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/main_memory.h"

namespace {

// The interpreter on a fresh main memory, with the loop stored as main\loop;
// false when it did not start.
bool StartInterpreter() {
  static const bool started = [] {
    CasResetDefaultSetupFlags();
    McsInitArena();
    McsCreateFolder("@APLWORK", nullptr);
    CasForgetArena();
    if (platform::HostAllocAlgebraArena() == nullptr) return false;
    if (CasGuard([] {
          AlgebraHeap();
          CasHeapReset();
        }) != 0 ||
        CasOutputOpen() == 0)
      return false;
    InstallStatisticsEngine();
    prog::InstallProgramInterpreter();
    uint32_t errorPos = 0;
    return StoreScriptProgram("main", "loop", 0,
                              "\\pn\\p0\xe2\x87\x92main\\\\s\\x0dFor 1\xe2\x87\x92i To n\\x0d"
                              "s+i\xe2\x87\x92main\\\\s\\x0dNext",
                              &errorPos) == 0;
  }();
  return started;
}

// Runs main\loop(n): the interpreter's end code (106 a normal end).
uint16_t RunLoop(int64_t n) {
  std::vector<uint8_t> work(prog::kProgramResultLimit, 0);
  std::vector<uint8_t> tokens(30721, 0);
  const std::string typed = std::to_string(n);
  uint32_t length = 0, position = 0;
  int32_t code = TokeniseText(typed.c_str(), tokens.data(), &length, &position);
  if (code == 0)
    code = prog::EvaluateArgumentList(tokens.data(), length, work.data(), static_cast<uint32_t>(work.size()));
  CasHeapReset();
  if (code != 0) return static_cast<uint16_t>(code);
  char folder[9] = "main", name[9] = "loop";
  const uint8_t* at = nullptr;
  uint32_t line = 0;
  const uint16_t status = prog::ProgRun(folder, name, work.data(), static_cast<uint32_t>(work.size()), &at, &line, 0);
  CasHeapReset();
  return status;
}

void BM_ProgramForLoop(benchmark::State& state) {
  if (!StartInterpreter()) return state.SkipWithError("the interpreter did not start");
  for (auto _ : state)
    if (RunLoop(state.range(0)) != 106) return state.SkipWithError("the loop did not end normally");
  state.counters["per_iteration"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProgramForLoop)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
