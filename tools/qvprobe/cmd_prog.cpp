// qvprobe prog: stores programs and runs them through the Program
// interpreter, one command a line:
//
//   store FOLDER NAME TYPE TEXT  stores a program (TYPE 0 normal, 1 without
//                                source, 2 text program, 3 to 5 functions);
//                                TEXT is calculator text (UTF-8, \xHH
//                                escapes, \x0d between lines), optionally
//                                preceded by \pPARAMS\p -> status=N pos=P
//   run FOLDER NAME [ARGS]       runs it with the arguments (typed text)
//                                -> status=N line=L folder=F name=N
//   var FOLDER NAME              the variable's display text, or "missing"
//   setup N                      the cached setup byte N -> setup N=V
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/install_interpreter.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_run.h"
#include "apps/statistics/commands/stat_app_commands.h"
#include "host/script_text.h"
#include "mathml/unicode_converter.h"
#include "platform/host_arena.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

// Conversion comes first, so a byte written as \xHH reaches the result as that byte and does not
// go through the UTF-8 conversion.
std::string Calc(const std::string& utf8) { return ProbeUnescape(CalcTextFromUtf8(utf8)); }

std::string Store(std::istringstream& in) {
  std::string folder, name, rest;
  unsigned type = 0;
  in >> folder >> name >> type;
  std::getline(in, rest);
  // getline leaves the blank that separates TYPE from TEXT. Only that one is dropped, so further
  // leading blanks stay part of the program.
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  // A parameter list opened by \p must also be closed. The search starts at 2 to step over the
  // opening mark: "\pA" is refused, "\pA\pB" goes on with A as the parameters and B as the body.
  if (rest.rfind("\\p", 0) == 0 && rest.find("\\p", 2) == std::string::npos) return "bad line";
  uint32_t errorPos = 0;
  const int32_t code = StoreScriptProgram(folder.c_str(), name.c_str(), type, rest, &errorPos);
  char out[64];
  std::snprintf(out, sizeof out, "status=%d pos=%u", code, errorPos);
  return out;
}

std::string Run(std::istringstream& in) {
  std::string folderText, nameText, args;
  in >> folderText >> nameText;
  std::getline(in, args);
  // One buffer serves both steps: the argument values are written into it and ProgRun then
  // receives it. Without arguments it stays all zero.
  std::vector<uint8_t> work(prog::kProgramResultLimit, 0);
  uint16_t status = 0;
  const std::string typed = Calc(args);
  // Arguments made only of blanks count as none, so status stays 0 and the program runs.
  if (typed.find_first_not_of(' ') != std::string::npos) {
    std::vector<uint8_t> tokens(30721, 0);
    uint32_t length = 0, position = 0;
    int32_t code = TokeniseText(typed.c_str(), tokens.data(), &length, &position);
    // A tokeniser error skips the evaluation, and its code becomes the status just as an
    // evaluation error would.
    if (code == 0)
      code = prog::EvaluateArgumentList(tokens.data(), length, work.data(), static_cast<uint32_t>(work.size()));
    // The heap can be emptied before the run because tokens and work are vectors outside it.
    CasHeapReset();
    status = static_cast<uint16_t>(code);
  }
  // Eight characters and a terminator. copy writes no terminator, so the zero fill supplies it; a
  // longer name is cut, ABCDEFGHIJ to ABCDEFGH, and the cut form is what runs and prints.
  char folder[9] = {}, name[9] = {};
  folderText.copy(folder, 8);
  nameText.copy(name, 8);
  const uint8_t* position = nullptr;
  uint32_t line = 0;
  // When the arguments failed the program is not started, and the answer carries their code with
  // line=0.
  if (status == 0)
    status = prog::ProgRun(folder, name, work.data(), static_cast<uint32_t>(work.size()), &position, &line, 0);
  CasHeapReset();
  char out[96];
  std::snprintf(out, sizeof out, "status=%u line=%u folder=%s name=%s", status, line, folder, name);
  return out;
}

std::string Var(std::istringstream& in) {
  std::string folder, name;
  in >> folder >> name;
  char* text = CasVariableText(folder.c_str(), name.c_str());
  // The text is converted into a string of its own before the heap is reset, so the answer does
  // not depend on heap memory. A null result prints as "missing".
  std::string out = text != nullptr ? Utf8FromCalcText(text) : "missing";
  CasHeapReset();
  return out;
}

std::string Setup(std::istringstream& in) {
  unsigned index = 0;
  if (!(in >> index)) return "bad line";
  return "setup " + std::to_string(index) + "=" + std::to_string(CasShellGetSetupFlag(index));
}

int RunProg(const std::vector<std::string>&) {
  CasResetDefaultSetupFlags();
  McsInitArena();
  McsCreateFolder("@APLWORK", nullptr);
  CasForgetArena();
  if (platform::HostAllocAlgebraArena() == nullptr) return 1;
  // The heap is first touched inside the guard, so an error raised there comes back as a nonzero
  // code. The output buffer is opened only after that succeeded, and either failure ends the
  // command before a line is read.
  if (CasGuard([] {
        AlgebraHeap();
        CasHeapReset();
      }) != 0 ||
      CasOutputOpen() == 0)
    return 1;
  InstallStatisticsEngine();
  prog::InstallProgramInterpreter();
  InstallStatisticsProgramCommands();
  std::string line;
  while (std::getline(std::cin, line)) {
    // With CRLF input the carriage return would otherwise end up in TEXT or ARGS, which take the
    // rest of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    // The verb is already consumed, so each handler reads on from its first operand. A blank line
    // has an empty verb and answers "bad line", which keeps one answer for each input line. Memory
    // is set up once, before the loop, so a later line can run what an earlier one stored.
    std::string out = verb == "store" ? Store(in) : verb == "run" ? Run(in) : verb == "var"   ? Var(in)
                      : verb == "setup" ? Setup(in)
                                        : "bad line";
    std::cout << out << '\n';
  }
  CasOutputClose();
  return 0;
}

}  // namespace

QVPROBE_COMMAND(prog, "prog",
                "(reads: store FOLDER NAME TYPE TEXT | run FOLDER NAME [ARGS] | var FOLDER NAME | setup N; "
                "-> status=N pos=P | status=N line=L folder=F name=N | text | setup N=V)",
                RunProg);
