/*
 * Reads one `3d` line, runs the operation its second word names and prints the outcome to stdout.
 * Stored surfaces are written, looked up and deleted by number, while the projection operations
 * work from their arguments alone. `eval` loads a stored surface into one window that lives as
 * long as the program and computes it there. `point`, `order` and `patches` read what that window
 * holds, so an `eval` line has to come first. Malformed lines are reported through *problem.
 */
#include "tools/qvprobe/graph_3d_ops.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "apps/graphtable/graph3d/graph3d_window.h"
#include "apps/graphtable/graph3d/surface_definitions.h"
#include "apps/graphtable/graph3d/surface_projection.h"
#include "apps/graphtable/records/graph_functions.h"
#include "guikit/core/peg_rect.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "tools/qvprobe/probe_text.h"

namespace {

using namespace graphtable;

// strtol stops at the first character it cannot use, so the check on *end rejects `12x`. An empty
// word needs its own test because it would otherwise pass as 0 wherever 0 is in range. *out is
// written only on success.
bool ParseInt(const std::string& word, long low, long high, long* out) {
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != 0 || value < low || value > high) return false;
  *out = value;
  return true;
}

// Base 16 with an optional 0x, so `F800` and `0xF800` both give 63488. Anything above FFFF is
// refused before the cast could cut it to 16 bits.
bool ParseHex16(const std::string& word, uint16_t* out) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(word.c_str(), &end, 16);
  if (word.empty() || *end != 0 || value > 0xFFFF) return false;
  *out = static_cast<uint16_t>(value);
  return true;
}

// The words after the first skip words of the line, as typed.
std::string Rest(const std::string& line, size_t skip) {
  std::istringstream in(line);
  std::string word;
  for (size_t i = 0; i < skip && in >> word; ++i) {
  }
  std::string rest;
  std::getline(in, rest);
  const size_t first = rest.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : rest.substr(first);
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string Shown(const uint8_t* tokens) {
  if (tokens == nullptr) return std::string();
  QVString text;
  DetokeniseToQVString(&text, tokens);
  return Utf8FromCalcText(text.Text());
}

bool ParseNumber(const std::string& word, OBCD* out) {
  return BcdFromText(word.c_str(), out);
}

// The window that computes surfaces for `3d eval`, without a frame.
DDDGraphWindow& Evaluator() {
  // Built at the first call and returned by reference ever after; a fresh window per call would
  // lose the grid that Eval left for SortedPatches and the `point` line.
  static std::unique_ptr<DDDGraphWindow> window;
  if (!window) window = std::make_unique<DDDGraphWindow>(PegRect::Make(0, 0, 319, 470), nullptr);
  return *window;
}

std::string Store(const std::vector<std::string>& w, const std::string& line) {
  long number = 0, kind = 0, selected = 0;
  uint16_t fill = 0, stroke = 0;
  if (w.size() < 7 || !ParseInt(w[2], 1, 100, &number) || !ParseInt(w[3], 3123, 3124, &kind) ||
      !ParseInt(w[4], 0, 1, &selected) || !ParseHex16(w[5], &fill) || !ParseHex16(w[6], &stroke))
    return "3d store takes N KIND SEL FILL LINE TEXT [| TEXT2 | TEXT3]";
  std::vector<std::string> texts;
  // Seven words come before the text: `3d`, `store` and five arguments. The text is taken from the
  // raw line, not from w, so its inner spaces survive.
  std::string rest = Rest(line, 7);
  // Only a bar with a space on each side separates texts. `cos(T) | sin(T) | S` gives two pieces
  // in the loop and the third after it, while `a|b` stays one text.
  for (size_t bar; (bar = rest.find(" | ")) != std::string::npos; rest = rest.substr(bar + 3))
    texts.push_back(Trim(rest.substr(0, bar)));
  texts.push_back(Trim(rest));
  const bool parametric = kind == kSurfaceKindParametric;
  if (parametric != (texts.size() == 3) || (!parametric && texts.size() != 1))
    return "a z surface takes one text, a parametric one three";
  SurfaceAttributes a;
  a.kind = static_cast<uint16_t>(kind);
  a.selected = static_cast<uint8_t>(selected);
  a.colour = fill;
  a.colour2 = stroke;
  char name[kGraphNameSize];
  Make3DFunctionName(static_cast<uint32_t>(number), name, a.kind);
  int32_t code = 0;
  // Zst, Yst, Xst as the editor stores them.
  for (int i = static_cast<int>(texts.size()) - 1; i >= 0 && code == 0; --i) {
    // Each part of a parametric surface is an item of its own, told apart by the first letter of
    // the name: i = 2, 1, 0 gives Z, Y, X. The loop ends at the first nonzero code, which is the
    // one printed.
    if (parametric) name[0] = "XYZ"[i];
    uint32_t position = 0;
    code = Store3DFunctionItem(name, ProbeUnescape(CalcTextFromUtf8(texts[i])).c_str(), a, &position);
  }
  std::printf("code=%d\n", code);
  return "";
}

std::string Eval(const std::vector<std::string>& w) {
  long number = 0;
  if (w.size() != 3 || !ParseInt(w[2], 1, 100, &number)) return "3d eval takes N";
  const uint8_t* parts[3] = {};
  SurfaceAttributes a;
  if (!Find3DFunction(static_cast<uint32_t>(number), &parts[0], &parts[1], &parts[2], &a)) {
    std::printf("code=49\n");
    return "";
  }
  auto token = [](const uint8_t* t) { return t != nullptr ? std::string(reinterpret_cast<const char*>(t)) : ""; };
  DDDGraphWindow& window = Evaluator();
  const bool parametric = a.kind == kSurfaceKindParametric;
  // One-element lists describe a single surface. For a z surface the second and third texts are
  // passed empty and the kind as 0, not as its stored kind.
  window.SetFunctionList({token(parts[0])}, {parametric ? token(parts[1]) : ""}, {parametric ? token(parts[2]) : ""},
                         {parametric ? uint32_t{kSurfaceKindParametric} : 0u}, {a.colour}, {a.colour2});
  window.EvaluateFunction();
  const uint32_t code = window.LastEvaluationCode();
  if (code != 0) {
    std::printf("code=%u\n", code);
    return "";
  }
  uint32_t undefined = 0;
  for (const GridPoint3D& p : window.Points()) undefined += p.undefined != 0 ? 1 : 0;
  std::printf("code=0 grid=%d,%d undefined=%u\n", window.XGridCount(), window.YGridCount(), undefined);
  return "";
}

// The patches of the computed surface at a view, sorted when the first is
// filled, as the window draws them.
std::vector<SurfacePatch> SortedPatches(int32_t theta, int32_t phi) {
  DDDGraphWindow& window = Evaluator();
  // Works on a copy, so whatever BuildSurfacePatches does to the points, the window keeps its own
  // for later `point` lines and other views.
  std::vector<GridPoint3D> points = window.Points();
  std::vector<SurfacePatch> patches;
  const int32_t n = window.XGridCount(), m = window.YGridCount();
  const uint16_t fill = window.FillColour(0), stroke = window.LineColour(0);
  if (!points.empty())
    BuildSurfacePatches(points.data(), 1, n, m, &fill, &stroke, theta, phi, window.Scale(), patches);
  // Only the first patch's fill is looked at: with 0xFFFF there, the patches stay in the order
  // they were built. The emptiness test has to come first because it guards patches[0].
  if (!patches.empty() && patches[0].fill != 0xFFFF)
    SortPatches(patches.data(), 0, static_cast<int32_t>(patches.size()) - 1);
  return patches;
}

}  // namespace

// Argument checks are part of the branch conditions, so a wrong count or an out-of-range number
// mostly drops through to the final message. Apart from store and eval, a good line leaves
// *problem untouched, so it must be empty on entry. A lone `3d` returns false.
bool Run3DSurfaceLine(const std::vector<std::string>& w, const std::string& line, std::string* problem) {
  if (w.size() < 2 || w[0] != "3d") return false;
  const std::string& op = w[1];
  long v[6] = {};
  if (op == "store") {
    *problem = Store(w, line);
  } else if (op == "find" && w.size() == 3 && ParseInt(w[2], 1, 100, &v[0])) {
    const uint8_t* parts[3] = {};
    SurfaceAttributes a;
    const bool found = Find3DFunction(static_cast<uint32_t>(v[0]), &parts[0], &parts[1], &parts[2], &a);
    std::printf("found=%d kind=%u selected=%u colour=%04X colour2=%04X text1=%s text2=%s text3=%s\n", found ? 1 : 0,
                a.kind, a.selected, a.colour, a.colour2, Shown(parts[0]).c_str(), Shown(parts[1]).c_str(),
                Shown(parts[2]).c_str());
  } else if (op == "delete" && w.size() == 3 && ParseInt(w[2], 1, 100, &v[0])) {
    Delete3DFunction(static_cast<uint32_t>(v[0]));
    std::printf("code=0\n");
  } else if (op == "factors" && w.size() == 4 && ParseInt(w[2], -100000, 100000, &v[0]) &&
             ParseInt(w[3], -100000, 100000, &v[1])) {
    const ViewFactors f = ComputeViewFactors(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]));
    std::printf("st=%d ct=%d sp=%d cp=%d k2=%d k3=%d\n", f.st, f.ct, f.sp, f.cp, f.k2, f.k3);
  } else if (op == "project" && w.size() == 8 && ParseInt(w[2], -100000, 100000, &v[0]) &&
             ParseInt(w[3], -100000, 100000, &v[1]) && ParseInt(w[4], 1, 1000, &v[2]) &&
             ParseInt(w[5], -32768, 32767, &v[3]) && ParseInt(w[6], -32768, 32767, &v[4]) &&
             ParseInt(w[7], -32768, 32767, &v[5])) {
    const ViewFactors f = ComputeViewFactors(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]));
    const ScreenPoint p = ProjectFixedPoint(f, static_cast<int32_t>(v[2]), static_cast<int32_t>(v[3]),
                                            static_cast<int32_t>(v[4]), static_cast<int32_t>(v[5]));
    std::printf("x=%d y=%d\n", p.x, p.y);
  } else if (op == "fixed" && w.size() == 5) {
    OBCD value{}, lo{}, hi{};
    if (!ParseNumber(w[2], &value) || !ParseNumber(w[3], &lo) || !ParseNumber(w[4], &hi)) {
      *problem = "3d fixed takes VALUE LO HI";
    } else {
      int16_t out = 0;
      if (FixedPointOf(value, lo, hi, &out)) {
        std::printf("v=%d\n", out);
      } else {
        std::printf("v=fail\n");
      }
    }
  } else if (op == "eval") {
    *problem = Eval(w);
  } else if (op == "point" && w.size() == 4 && ParseInt(w[2], 0, 100, &v[0]) && ParseInt(w[3], 0, 100, &v[1])) {
    DDDGraphWindow& window = Evaluator();
    // Points are laid out with the second index running fastest: with a YGridCount of 25, point 2
    // 3 is at 2 * 25 + 3 = 53.
    const size_t index = static_cast<size_t>(v[0]) * window.YGridCount() + static_cast<size_t>(v[1]);
    // The separate test on v[1] matters because a value that is too large could still land on a
    // valid index, in the next row. The size test covers a window that holds no points.
    if (v[0] >= window.XGridCount() || v[1] >= window.YGridCount() || index >= window.Points().size()) {
      *problem = "no such grid point";
    } else {
      const GridPoint3D& p = window.Points()[index];
      std::printf("%d %d %d %d %d %u\n", p.x, p.y, p.z, p.screenX, p.screenY, p.undefined);
    }
  } else if (op == "order" && w.size() == 4 && ParseInt(w[2], -179, 360, &v[0]) && ParseInt(w[3], 0, 360, &v[1])) {
    // The drawing order: each sorted patch's key and four corners.
    std::string out = "order";
    for (const SurfacePatch& p : SortedPatches(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]))) {
      out += " " + std::to_string(p.key);
      for (const auto& c : p.corner) out += ":" + std::to_string(c[0]) + "," + std::to_string(c[1]);
    }
    std::printf("%s\n", out.c_str());
  } else if (op == "patches" && w.size() == 4 && ParseInt(w[2], -179, 360, &v[0]) && ParseInt(w[3], 0, 360, &v[1])) {
    const std::vector<SurfacePatch> patches = SortedPatches(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]));
    // first and last are the keys at both ends of the patch order, or 0 without patches, since
    // front() and back() need a non-empty vector.
    std::printf("count=%zu axis=%d first=%d last=%d\n", patches.size(),
                SortAxisOf(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1])),
                patches.empty() ? 0 : patches.front().key, patches.empty() ? 0 : patches.back().key);
  } else {
    *problem = "unknown or malformed 3d line";
  }
  return true;
}
