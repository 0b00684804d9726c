// `qvprobe geom`: the geometry's decimal computations, one a line.
//
// A line is `OP ARG...` with OP the computation's name in lower case and the
// arguments in its own order: numbers in the `qvprobe bcd` text form (inf,
// -inf and undef accepted), integers for choices, signs and modes. Results
// print as `point=X,Y`, `line=A,B,C`, `value=V`, `result=N`, `text=...`
// (UTF-8) with the status words a computation gives. `rect` keeps the
// current rectangle for the rectangle tests; `transform NAME ...` keeps a
// transform for `apply`, `applyline`, `applycircle` and `applyrect`;
// `new`, `set`, `join` and the other object lines keep labelled geometry
// objects and print them one a line (geom_object_ops.cpp). A bad
// line prints `error: ...` and the probe goes on; blank lines are skipped.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/entries/obcd_value_services.h"
#include "geometry/selection/selection_classes.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "tools/qvprobe/geom_probe.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

const geomprobe::Op* FindOp(const std::string& name) {
  for (const auto* table : {&geomprobe::FigureOps(), &geomprobe::LineOps(), &geomprobe::CircleOps(), &geomprobe::EllipseOps(), &geomprobe::TieOps(), &geomprobe::ImageOps(), &geomprobe::ViewOps(), &geomprobe::GraphOps(), &geomprobe::ValueOps(), &geomprobe::TransformOps(), &geomprobe::ConicOps(), &geomprobe::ObjectOps()})
    for (const geomprobe::Op& op : *table)
      if (name == op.name) return &op;
  for (const geomprobe::Op& op : geomprobe::MeasureOps())
    if (name == op.name) return &op;
  return nullptr;
}

std::string RunLine(const std::vector<std::string>& words, geomprobe::State& state) {
  const geomprobe::Op* op = FindOp(words[0]);
  if (op == nullptr) return "error: unknown operation '" + words[0] + "'";
  geomprobe::Reader reader(std::vector<std::string>(words.begin() + 1, words.end()));
  const std::string out = op->run(reader, state);
  if (!reader.Error().empty()) return "error: " + words[0] + ": " + reader.Error();
  if (reader.Remaining() != 0) return "error: " + words[0] + ": too many arguments";
  return out;
}

int RunGeom(const std::vector<std::string>& args) {
  int32_t docVersion = 12;
  if (args.size() == 2 && args[0] == "--docversion") {
    docVersion = std::atoi(args[1].c_str());
  } else if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe geom [--docversion N]\n");
    return 2;
  }
  // Main memory and the algebra kernel as the program starts them: a
  // figure's functions and expressions are read through the kernel.
  McsInitArena();
  if (!shell::StartAlgebraKernel()) {
    std::fprintf(stderr, "qvprobe geom: the algebra kernel did not start\n");
    return 1;
  }
  // Number texts in the calculator's normal display form.
  CasInstallObcdValueServices();
  // The selections that measurements keep, for the figure's stream form.
  geomsel::RegisterGeometrySelections();
  geomprobe::State state;
  state.docVersion = docVersion;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    std::printf("%s\n", RunLine(words, state).c_str());
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(geom, "geom", "(one geometry computation a line on standard input)", RunGeom);
