// `qvprobe solvaro`: Solvaro's screening, rewriting, solving and checking of
// working lines, one query a line from standard input (texts in UTF-8,
// \xHH for any byte): `screen T`, `dots T`, `kind T`, `letters T`,
// `solve T<TAB>V[<TAB>COND]`, `compare MODE REF<TAB>CUR[<TAB>COND]` and
// `check 1|2<TAB>LINE<TAB>LINE...` (the forms are in
// tools/qvprobe/README.md). A bad line prints `error ...`.
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/runtime/shell_services.h"
#include "apps/more/solvaro/input_screening.h"
#include "apps/more/solvaro/relation_comparison.h"
#include "apps/more/solvaro/relation_solving.h"
#include "apps/more/solvaro/solvaro_work_area.h"
#include "apps/program/interpreter/install_interpreter.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/l16_screen.h"
#include "mathml/unicode_converter.h"
#include "statistics/core/install_statistics_engine.h"
#include "system/messages.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

// Gives the kit a screen to draw on without a display: the empty MemoryToScreen override means
// nothing is passed on.
class SolvaroProbeScreen : public L16Screen {
 public:
  SolvaroProbeScreen() : L16Screen(PegRect::Make(0, 0, 319, 527)) {}
  void MemoryToScreen() override {}
};

// The kit for the lines of one `check`.
struct SolvaroKitRun {
  SolvaroKitRun() {
    // Only the screen's earlier value is kept for the destructor to put back. The queue and
    // manager go back to null, so two runs must not overlap: the inner one would leave the outer
    // one without either.
    previousScreen = PegGetScreen();
    PegSetScreen(&screen);
    PegSetMessageQueue(&queue);
    manager = new PegPresentationManager(PegRect::Make(0, 0, 319, 527));
    PegSetPresentationManager(manager);
  }
  ~SolvaroKitRun() {
    // The work area goes first, while the manager, queue and screen are still registered. The
    // globals are reset before the members die, which happens after this body, so they never point
    // at a destroyed queue or screen.
    solvaro::WorkArea::Destroy();
    delete manager;
    PegDeleteParkedObjects();
    PegSetPresentationManager(nullptr);
    PegSetMessageQueue(nullptr);
    PegSetScreen(previousScreen);
  }
  SolvaroProbeScreen screen;
  PegScreen* previousScreen = nullptr;
  PegMessageQueue queue;
  PegPresentationManager* manager = nullptr;
};

// Escapes are expanded after the UTF-8 conversion, so a byte written as \xHH enters the calculator
// text as it is.
std::string Calc(const std::string& utf8) { return ProbeUnescape(CalcTextFromUtf8(utf8)); }
std::string Shown(const std::string& calc) { return Utf8FromCalcTextEscaped(calc.c_str()); }

// Starts with one empty field, so an empty text gives one field, and two tabs in a row or a tab at
// the end give an empty one.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == '\t') {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

void PrintResult(const solvaro::CheckResult& result) {
  std::printf("code=%u message=%s\n", result.code, Shown(result.message).c_str());
}

// A box a check shows is printed and answered OK.
uint32_t PrintBox(const char* title, const char* text, uint16_t) {
  std::printf("box %s: %s\n", Shown(title).c_str(), Shown(text).c_str());
  return kButtonOk;
}

void Check(int mode, const std::vector<std::string>& lines) {
  // Must come before Instance(), and lives until the marks are printed, since its destructor
  // destroys the work area.
  SolvaroKitRun run;
  shell::SetBoxRunner(PrintBox);
  solvaro::WorkArea* area = solvaro::WorkArea::Instance();
  for (const std::string& line : lines) {
    area->AddLine(-1);
    // An empty field still adds a row, only without content, so the printed marks keep the order
    // of the fields.
    if (!line.empty()) area->RowAt(area->RowCount() - 1)->SetContent(QVString(Calc(line).c_str()));
  }
  area->CheckRange(mode, 0, area->RowCount() - 1);
  shell::SetBoxRunner(nullptr);
  std::printf("marks");
  for (int r = 0; r < area->RowCount(); ++r) std::printf(" %u", area->RowAt(r)->Mark());
  std::printf("\n");
}

// Each refusal comes before any output of the query, so a false return leaves the error line as
// the only answer.
bool Query(const std::string& op, const std::string& rest) {
  if (op == "screen") {
    PrintResult(solvaro::ScreenExpression(Calc(rest)));
  } else if (op == "dots") {
    std::printf("%s\n", Shown(solvaro::InsertMultiplicationDots(Calc(rest))).c_str());
  } else if (op == "kind") {
    std::printf("%d\n", solvaro::LineKind(Calc(rest)));
  } else if (op == "letters") {
    uint8_t flags[52];
    solvaro::CollectLetters(flags, Calc(rest));
    std::string letters;
    // Flags 0 to 25 are A to Z and 26 to 51 are a to z: k = 27 gives 'a' + 27 - 26, which is 'b'.
    for (int k = 0; k < 52; ++k)
      if (flags[k] != 0) letters.push_back(static_cast<char>(k < 26 ? 'A' + k : 'a' + k - 26));
    std::printf("%s\n", letters.empty() ? "none" : letters.c_str());
  } else if (op == "solve") {
    const std::vector<std::string> f = Fields(rest);
    const std::string v = f.size() >= 2 ? Calc(f[1]) : std::string();
    // The variable must be one decoded character, which may take several bytes.
    if (f.size() < 2 || f.size() > 3 || solvaro::DecodeChars(v).size() != 1) return false;
    const std::string condition = f.size() == 3 ? Calc(f[2]) : std::string();
    // The field count tells whether a condition was given, so an empty third field still counts as
    // one.
    std::printf("%s\n", Shown(solvaro::SolveForVariable(Calc(f[0]), solvaro::DecodeChars(v)[0], f.size() == 3,
                                                        condition)).c_str());
  } else if (op == "compare") {
    std::istringstream in(rest);
    int mode = -1;
    if (!(in >> mode)) return false;
    std::string texts;
    std::getline(in, texts);
    // Drops just one separator so that an empty REF survives: `0<TAB><TAB>x=1` leaves `<TAB>x=1`,
    // which splits into "" and "x=1".
    if (!texts.empty() && (texts[0] == ' ' || texts[0] == '\t')) texts.erase(0, 1);
    const std::vector<std::string> f = Fields(texts);
    if (f.size() < 2 || f.size() > 3) return false;
    std::string condition = f.size() == 3 ? Calc(f[2]) : std::string();
    PrintResult(solvaro::CompareRelations(Calc(f[0]), Calc(f[1]), mode, f.size() == 3, condition));
  } else if (op == "check") {
    std::vector<std::string> f = Fields(rest);
    // The mode is a field too, so 101 fields allow 100 lines.
    if (f.size() < 2 || (f[0] != "1" && f[0] != "2") || f.size() > 101) return false;
    const int mode = f[0][0] - '0';
    f.erase(f.begin());
    Check(mode, f);
  } else {
    return false;
  }
  return true;
}

int RunSolvaro(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe solvaro < QUERIES\n");
    return 2;
  }
  CasResetDefaultSetupFlags();
  if (!MathKernelReady()) return 1;
  InstallStatisticsEngine();
  prog::InstallProgramInterpreter();
  for (std::string line; std::getline(std::cin, line);) {
    // Without this, input with CRLF ends would carry the \r into the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const size_t split = line.find_first_of(" \t");
    const std::string op = line.substr(0, split);
    // The npos test matters: npos + 1 wraps to 0, and a lone word would become its own argument.
    const std::string rest = split == std::string::npos ? std::string() : line.substr(split + 1);
    if (!Query(op, rest)) std::printf("error bad line: %s\n", line.c_str());
    // Flushed after each query, so a program reading through a pipe gets the answer before it
    // sends the next line.
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(solvaro, "solvaro",
                "< QUERIES (screen T, dots T, kind T, letters T, solve T<TAB>V[<TAB>COND], "
                "compare MODE REF<TAB>CUR[<TAB>COND], check 1|2<TAB>LINE<TAB>LINE...)",
                RunSolvaro);
