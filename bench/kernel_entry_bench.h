// Typed entries of the algebra kernel run as `qvprobe cas` runs them, for
// the benchmarks of whole calculations: the kernel as the calculator starts
// it, with the statistics engine (the numeric integral) and the interpreter
// installed; each run in the angle unit its entry names. The label shows the
// printed result.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "algebra/core/entries/entry_text.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/install_interpreter.h"
#include "mathml/unicode_converter.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"

inline bool KernelEntriesStarted() {
  static const bool started = [] {
    McsInitArena();
    if (!shell::StartAlgebraKernel()) return false;
    InstallStatisticsEngine();
    prog::InstallProgramInterpreter();
    return true;
  }();
  return started;
}

// The angle units of setup byte 2.
enum class BenchAngle : uint8_t { kDegree = 0, kRadian = 1 };
// The number modes of setup byte 3 (Complex: 2, as the Mode dialog sets it).
enum class BenchNumbers : uint8_t { kReal = 0, kComplex = 2 };

// Runs the typed (UTF-8) entry once per iteration in the angle unit and
// number mode.
inline void RunKernelEntry(benchmark::State& state, const char* typed, BenchAngle angle,
                           BenchNumbers numbers = BenchNumbers::kReal) {
  if (!KernelEntriesStarted()) return state.SkipWithError("the kernel did not start");
  const uint8_t saved = CasShellGetSetupFlag(2);
  const uint8_t savedNumbers = CasShellGetSetupFlag(3);
  CasShellSetSetupFlag(2, static_cast<uint8_t>(angle));
  CasShellSetSetupFlag(3, static_cast<uint8_t>(numbers));
  const std::string entry = CalcTextFromUtf8(typed);
  std::string text;
  for (auto _ : state) {
    CasRunEntryToText(entry.c_str(), &text);
    benchmark::DoNotOptimize(text);
  }
  CasShellSetSetupFlag(2, saved);
  CasShellSetSetupFlag(3, savedNumbers);
  state.SetLabel(Utf8FromCalcText(text.c_str()));
}
