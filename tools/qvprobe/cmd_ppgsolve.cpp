// qvprobe ppgsolve: Picture Plot's G-Solve on one curve in one view, without
// the graph window, one request a line, on a fresh main memory (radians):
//
//   view XMIN XMAX YMIN YMAX [short] -> xdot=… ydot=… (the plot area of the
//                                  tall window, 2–310 × 0–424, or of the
//                                  short one, 0–208; x dot = width / 308,
//                                  y dot = height / rows)
//   curve TEXT                    -> code=C (the function table of TEXT)
//   choose COMMAND                -> result=R x=… y=… px=… py=… flags=0xF
//                                  (the curve's first visible point)
//   solve COMMAND                 -> code=C x=… y=… px=… py=… flags=0xF status=…
//                                  (choose, then solve 3060–3063 from xmin)
//   key KEY                       -> the same line after key 608 or 609
//   walk COMMAND                  -> code=C points=N X1 X2 … (solve, then 609
//                                  until the point stays: every root or
//                                  extremum in view from the left)
//   pixel X Y                     -> px=… x=0xF py=… y=0xF (XPixelOf, YPixelOf)
//
// Numbers as d.ddd…E±x in full digits; TEXT in UTF-8, the rest of the line.
// A bad line prints "bad line" and the run goes on.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "apps/pictureplot/gsolve/gsolve_solving.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

struct ProbeState {
  GSolveView view;
  GSolveFunctionTable table;
  GSolveCursorRecord record;
};

std::string Number(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

std::string Hex(uint32_t v) {
  std::ostringstream out;
  out << "0x" << std::hex << std::uppercase << v;
  return out.str();
}

bool ReadNumber(std::istringstream& in, OBCD* x) {
  std::string word;
  return static_cast<bool>(in >> word) && BcdFromText(word, x);
}

std::string PointLine(const GSolveCursorRecord& r) {
  return "x=" + Number(r.x) + " y=" + Number(r.y) + " px=" + std::to_string(r.pixelX) +
         " py=" + std::to_string(r.pixelY) + " flags=" + Hex(r.offScreenFlags);
}

// choose and solve: 0 or the code of the command.
uint32_t Solve(ProbeState& s, int32_t command, int32_t* choice) {
  s.record = GSolveCursorRecord{};
  s.record.command = command;
  uint32_t error = 0;
  *choice = ChooseGSolveCurve(s.view, s.table, s.record, &error);
  if (*choice != kGSolveConfirmed) return error;
  return SolveGSolveCommand(s.view, s.table, s.record);
}

std::string GSolveLine(ProbeState& s, const std::string& line) {
  std::istringstream in(line);
  std::string op;
  in >> op;
  if (op == "view") {
    OBCD xmin{}, xmax{}, ymin{}, ymax{};
    if (!ReadNumber(in, &xmin) || !ReadNumber(in, &xmax) || !ReadNumber(in, &ymin) || !ReadNumber(in, &ymax))
      return "bad line";
    std::string layout;
    in >> layout;
    const GSolveView v = GSolveViewOver(xmin, xmax, ymin, ymax, layout == "short" ? 208 : 424);
    s.view = v;
    return "xdot=" + Number(v.record.xdot) + " ydot=" + Number(v.record.ydot);
  }
  if (op == "curve") {
    const size_t at = line.find("curve") + 5;
    const std::string text = CalcTextFromUtf8(at < line.size() ? line.substr(at + 1) : std::string());
    return "code=" + std::to_string(BuildGSolveFunctionTable(s.table, text.c_str()));
  }
  if (op == "choose" || op == "solve" || op == "walk") {
    int32_t command = 0;
    if (!(in >> command)) return "bad line";
    if (op == "choose") {
      s.record = GSolveCursorRecord{};
      s.record.command = command;
      uint32_t error = 0;
      const int32_t result = ChooseGSolveCurve(s.view, s.table, s.record, &error);
      return "result=" + std::to_string(result) + (error != 0 ? " error=" + std::to_string(error) : "") + " " +
             PointLine(s.record);
    }
    int32_t choice = 0;
    const uint32_t code = Solve(s, command, &choice);
    if (op == "solve") {
      if (choice != kGSolveConfirmed) return "choice=" + std::to_string(choice) + " code=" + std::to_string(code);
      std::string out = "code=" + std::to_string(code);
      if (code == 0) out += " " + PointLine(s.record) + " status=" + GSolveStatusText(s.record).Text();
      return out;
    }
    if (choice != kGSolveConfirmed || code != 0) return "code=" + std::to_string(code) + " points=0";
    std::vector<std::string> xs{Number(s.record.x)};
    // Each key must move the point; 2 × the plot width keys at most.
    for (int i = 0; i < 2 * (s.view.right - s.view.left); ++i) {
      const OBCD before = s.record.x;
      const uint32_t keyCode = StepGSolveKey(s.view, s.table, s.record, kGSolveKeyRight);
      if (keyCode != 0) return "code=" + std::to_string(keyCode) + " points=" + std::to_string(xs.size());
      if (ObcdEqual(before, s.record.x) != 0) break;
      xs.push_back(Number(s.record.x));
    }
    std::string out = "code=0 points=" + std::to_string(xs.size());
    for (const std::string& x : xs) out += " " + x;
    return out;
  }
  if (op == "key") {
    int key = 0;
    if (!(in >> key)) return "bad line";
    const uint32_t code = StepGSolveKey(s.view, s.table, s.record, static_cast<uint16_t>(key));
    return "code=" + std::to_string(code) + " " + PointLine(s.record) + " status=" + GSolveStatusText(s.record).Text();
  }
  if (op == "pixel") {
    OBCD x{}, y{};
    if (!ReadNumber(in, &x) || !ReadNumber(in, &y)) return "bad line";
    int32_t px = 0, py = 0;
    const uint32_t fx = XPixelOf(s.view, x, &px), fy = YPixelOf(s.view, y, &py);
    return "px=" + std::to_string(px) + " x=" + Hex(fx) + " py=" + std::to_string(py) + " y=" + Hex(fy);
  }
  return "bad line";
}

int RunPPGSolve(const std::vector<std::string>&) {
  CasResetDefaultSetupFlags();
  McsInitArena();
  if (!shell::StartAlgebraKernel()) {
    std::cerr << "qvprobe ppgsolve: no kernel\n";
    return 1;
  }
  shell::SetSetupFlag(2, 1);
  CasSetAngleUnit(1);
  ProbeState state;
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::cout << GSolveLine(state, line) << '\n';
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(ppgsolve, "ppgsolve",
                "(reads lines: view XMIN XMAX YMIN YMAX [short] | curve TEXT | choose COMMAND | solve COMMAND | key KEY | walk COMMAND | pixel X Y)",
                RunPPGSolve);
