// `qvprobe stat [--mode 0|1]`: calls statistics-engine functions, one a
// line, on a fresh main memory with the kernel ready and the engine
// installed.
//
// A call line is `OP ARG...` (stat_ops.h names the calls); the arguments
// follow stat_values.h, list and matrix literals being stored as main\pl1,
// main\pl2 ... for the call and deleted after it. It prints
//   code=N NAME=VALUE ...
// with the outputs in order, and ` leftover=A,B` when the call left new
// items in the folder "@APLWORK".
//
// Session lines:
//   let NAME LITERAL   stores a literal as a variable (NAME or FOLDER\NAME) -> code=N
//   show NAME          -> code=N value=TEXT (Seed and randResult: the
//                      generator's variables in "system")
//   setup I V          sets setup byte I to V -> code=0
//   mode 0|1           the decimal engine mode -> code=0
//   break N            the Break poll answers 1 from its N-th call on (0: never) -> code=0
//   clock S M H D      fixes the calendar clock -> code=0
// Program statistics commands (stat_command_ops.cpp):
//   cmd KEYWORD ARGS   the command's handler on ARGS as typed in a program
//   calctable R        record R of the statistics calculation table
// A malformed line prints `error=...` and the run goes on.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/variables/expr_image.h"
#include "apps/statistics/commands/stat_app_commands.h"
#include "numbers/engine/engine_dispatch.h"
#include "platform/break_poll.h"
#include "platform/calendar_clock.h"
#include "platform/host_arena.h"
#include "statistics/core/install_statistics_engine.h"
#include "statistics/numeric/random_numbers.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/stat_ops.h"

namespace {

using statprobe::StatArg;
using statprobe::StatCall;

uint32_t g_breakFrom = 0;   // 0: never
uint32_t g_breakCalls = 0;
platform::CalendarTime g_clock;

uint32_t CountingPoll() {
  ++g_breakCalls;
  return g_breakFrom != 0 && g_breakCalls >= g_breakFrom ? 1 : 0;
}

platform::CalendarTime FixedClock() { return g_clock; }

bool ReadMode(const std::string& word) {
  if (word != "0" && word != "1") return false;
  BcdSetEngineMode(static_cast<uint32_t>(std::atoi(word.c_str())));
  return true;
}

bool AllUnsigned(const std::vector<std::string>& words, size_t from) {
  for (size_t i = from; i < words.size(); ++i)
    if (words[i].empty() || words[i].find_first_not_of("0123456789") != std::string::npos) return false;
  return true;
}

uint32_t U(const std::string& word) { return static_cast<uint32_t>(std::strtoul(word.c_str(), nullptr, 10)); }

// Session lines; false when the line is none of them.
bool RunSessionLine(const std::vector<std::string>& w) {
  const std::string& op = w[0];
  std::string folder, name, problem;
  if (op == "let" && w.size() == 3) {
    if (!statprobe::ParseName(w[1], &folder, &name)) return std::printf("error=bad name\n"), true;
    int32_t code = statprobe::StoreLiteral(w[2], folder, name, &problem);
    if (code < 0) return std::printf("error=%s\n", problem.c_str()), true;
    std::printf("code=%d\n", code);
  } else if (op == "show" && w.size() == 2) {
    // The generator's variables by their keywords' names.
    if (w[1] == "Seed" || w[1] == "randResult") {
      folder = "system";
      name = w[1] == "Seed" ? kStatSeedName : kStatRandResultName;
    } else if (!statprobe::ParseName(w[1], &folder, &name)) {
      return std::printf("error=bad name\n"), true;
    }
    int32_t code = 0;
    std::string text = statprobe::VariableText(folder, name, &code);
    std::printf("code=%d%s%s\n", code, code == 0 ? " value=" : "", text.c_str());
  } else if (op == "setup" && w.size() == 3 && AllUnsigned(w, 1)) {
    CasShellSetSetupFlag(U(w[1]), static_cast<uint8_t>(U(w[2])));
    std::printf("code=0\n");
  } else if (op == "lock" && w.size() == 2) {
    if (!statprobe::ParseName(w[1], &folder, &name)) return std::printf("error=bad name\n"), true;
    std::printf("code=%d\n", McsLockItem(folder.c_str(), name.c_str()));
  } else if (op == "mode" && w.size() == 2) {
    if (!ReadMode(w[1])) return std::printf("error=bad mode\n"), true;
    std::printf("code=0\n");
  } else if (op == "break" && w.size() == 2 && AllUnsigned(w, 1)) {
    g_breakFrom = U(w[1]);
    g_breakCalls = 0;
    std::printf("code=0\n");
  } else if (op == "clock" && w.size() == 5 && AllUnsigned(w, 1)) {
    g_clock = platform::CalendarTime{U(w[1]), U(w[2]), U(w[3]), U(w[4])};
    platform::SetCalendarClock(FixedClock);
    std::printf("code=0\n");
  } else {
    return false;
  }
  return true;
}

void RunCallLine(const std::vector<std::string>& w) {
  const statprobe::StatOp* op = statprobe::FindStatOp(w[0]);
  if (op == nullptr) return (void)std::printf("error=unknown line\n");
  if (op->arguments == statprobe::kStatAnyArguments && w.size() < 2)
    return (void)std::printf("error=%s takes arguments\n", op->name);
  if (op->arguments != statprobe::kStatAnyArguments && w.size() - 1 != op->arguments)
    return (void)std::printf("error=%s takes %zu arguments\n", op->name, op->arguments);
  StatCall call;
  std::vector<std::string> stored;
  std::string problem;
  bool ok = true;
  for (size_t i = 1; i < w.size() && ok; ++i) {
    std::string storeName = "pl" + std::to_string(stored.size() + 1);
    StatArg arg;
    ok = statprobe::ParseArg(w[i], storeName, &arg, &problem);
    if (ok && arg.kind == StatArg::kVariable && arg.name == storeName && arg.folder == "main")
      stored.push_back(storeName);
    call.args.push_back(arg);
  }
  if (ok) {
    std::vector<std::string> before = statprobe::FolderItemNames("@APLWORK");
    int32_t code = op->run(call);
    if (!call.problem.empty()) {
      std::printf("error=%s\n", call.problem.c_str());
    } else {
      std::string leftover;
      for (const std::string& name : statprobe::FolderItemNames("@APLWORK"))
        if (std::find(before.begin(), before.end(), name) == before.end())
          leftover += (leftover.empty() ? "" : ",") + name;
      std::printf("code=%d%s%s%s\n", code, call.outputs.c_str(), leftover.empty() ? "" : " leftover=",
                  leftover.c_str());
    }
  } else {
    std::printf("error=%s\n", problem.c_str());
  }
  for (const std::string& name : stored) McsDeleteItem("main", name.c_str());
  CasHeapReset();
}

int RunStat(const std::vector<std::string>& args) {
  CasResetDefaultSetupFlags();
  if (!args.empty() && !(args.size() == 2 && args[0] == "--mode" && ReadMode(args[1]))) {
    std::fprintf(stderr, "usage: qvprobe stat [--mode 0|1]\n");
    return 2;
  }
  if (!statprobe::StartStatKernel()) {
    std::fprintf(stderr, "qvprobe stat: no algebra arena\n");
    return 1;
  }
  InstallStatisticsEngine();
  InstallStatisticsProgramCommands();
  platform::SetBreakPoll(CountingPoll);
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (statprobe::RunStatCommandLine(line)) {
      CasHeapReset();
      continue;
    }
    std::vector<std::string> words;
    if (!statprobe::SplitWords(line, &words)) {
      std::printf("error=unbalanced brackets or quotes\n");
      continue;
    }
    if (words.empty()) continue;
    if (!RunSessionLine(words)) RunCallLine(words);
  }
  platform::SetBreakPoll(nullptr);
  platform::SetCalendarClock(nullptr);
  CasOutputClose();
  return 0;
}

}  // namespace

QVPROBE_COMMAND(stat, "stat", "[--mode 0|1] (statistics-engine calls and session lines, one a line)", RunStat);
