// The Main application as a user waits for it: a trivial EXE through the
// headless host with a history of 30 entry pairs (target 3 ms or less), and
// symbolic entries typed into the desktop window against the same entries
// through the headless host (the window's extra time as a ratio, target 1.1
// or less; skipped without a display server).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "host/calculator_run.h"
#include "host/desktop_host.h"
#include "testing/flash_home.h"
#include "testing/temp_folder.h"

namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::vector<std::string> EntryKeys(const std::string& entry) {
  std::vector<std::string> keys;
  for (char c : entry) keys.push_back("key " + std::to_string(static_cast<unsigned char>(c)));
  keys.push_back("key 13");
  return keys;
}

// Wall time of a headless run of Main with the script.
double HeadlessMs(const std::vector<std::string>& script) {
  qvtesting::FlashHome fresh;
  const auto start = std::chrono::steady_clock::now();
  RunHeadlessScript(script, fresh.Outside(""), LaunchMainApplication, nullptr);
  return Ms(std::chrono::steady_clock::now() - start);
}

// 30 EXEs of `1` after 30 pairs against the 30 pairs alone: the time of one
// EXE with the history that long.
void main_exe_trivial(benchmark::State& state) {
  RegisterMainApplication();
  std::vector<std::string> base;
  for (int i = 0; i < 30; ++i) base.insert(base.end(), {"key 49", "key 13"});
  std::vector<std::string> more = base;
  for (int i = 0; i < 30; ++i) more.insert(more.end(), {"key 49", "key 13"});
  for (auto _ : state) {
    const double without = HeadlessMs(base);
    const double with = HeadlessMs(more);
    state.SetIterationTime(std::max(0.0, with - without) / 30 / 1000);
  }
}
BENCHMARK(main_exe_trivial)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

const char* const kEntries[] = {"factor(x^2-1)", "solve(x^2-1=0,x)", "simplify(sin(x)^2+cos(x)^2)", "diff(x^3,x)",
                                "expand((x+1)^5)"};

// Key EXE to the result presented in the window, for the five entries,
// against their whole headless runs (typing included).
void desktop_entry_latency(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0) {
    state.SkipWithError("no display server (run under scripts/run_with_xvfb.sh)");
    return;
  }
  RegisterMainApplication();
  double window_total = 0, headless_total = 0;
  for (auto _ : state) {
    double window = 0, headless = 0;
    for (const char* entry : kEntries) {
      headless += HeadlessMs(EntryKeys(entry));
      qvtesting::TempFolder home;
      DesktopOptions options;
      options.window_mode = 1;
      options.close_after_ms = 60000;
      options.launcher = LaunchMainApplication;
      options.settings_folder = home.Path("");
      DesktopInput text;
      text.text = entry;
      DesktopInput exe;
      exe.key = platform::HostKey::kEnter;
      options.inputs = {text, exe};
      const DesktopResult r = RunDesktopCalculator(options);
      window += r.settled_frame_ms - r.last_input_ms;
    }
    state.SetIterationTime(window / 1000);
    window_total += window;
    headless_total += headless;
  }
  state.counters["window_ms"] = window_total / static_cast<double>(state.iterations());
  state.counters["headless_ms"] = headless_total / static_cast<double>(state.iterations());
  state.counters["ratio"] = headless_total > 0 ? window_total / headless_total : 0;
}
BENCHMARK(desktop_entry_latency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
