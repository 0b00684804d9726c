// `qvprobe math`: the 2D math objects from the command line, one operation
// a line (calculator text with \xHH escapes, as the other subcommands read it):
//
//   run T          the linear text of a character run of T in kit font 25,
//                  its Length, its box after layout at (0, 0) and the
//                  font's text height: "TEXT length=N box=L,T,R,B textheight=H"
//   select A B T   the linear text of a run of T with positions A..B selected
//   wrap W T       T wrapped to W pixels: the lines, "|" between them, each
//                  with its hidden last character (a "|" in text reads \x7C)
//   index N T      the cursor position of character index N of T's linear
//                  text: "object=run index=K", or "object=root index=K" past the end
//   build FORM     the tree of a prefix form (math_form.h) laid out at (0, 0):
//                  "TEXT box=L,T,R,B baseline=N"
//   text FORM      the linear text of a prefix form alone
//
// Texts print with bytes outside 0x20..0x7E as \xHH (and \\ for a backslash).
// A malformed line prints "error: ..." and the probe goes on.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/l16_screen.h"
#include "guikit/screen/peg_font.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/multi_line_math_input.h"
#include "mathobjects/string_math_object.h"
#include "tools/qvprobe/math_form.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

class ProbeScreen : public L16Screen {
 public:
  ProbeScreen() : L16Screen(PegRect::Make(0, 0, 319, 527)) {}
  void MemoryToScreen() override {}
};

std::string Escape(const char* text, bool bar) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    if (*p == '\\') {
      out += "\\\\";
    } else if (*p < 0x20 || *p > 0x7E || (bar && *p == '|')) {
      char buffer[5];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", *p);
      out += buffer;
    } else {
      out += static_cast<char>(*p);
    }
  }
  return out;
}

LMORef RunOf(const std::string& text) { return LMORef(new StringMathObject(QVString(text.c_str()))); }

bool ReadInt(std::istringstream& in, long min, long max, long* out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (end == word.c_str() || *end != 0 || v < min || v > max) return false;
  *out = v;
  return true;
}

// The rest of the line after the words read, without the one blank before it.
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  return ProbeUnescape(rest);
}

void Run(const std::string& text) {
  LMORef run = RunOf(text);
  run->Layout(nullptr);
  QVString linear;
  run->GetLinearText(linear);
  const PegFont* font = static_cast<StringMathObject*>(run.Get())->GetFont();
  std::printf("%s length=%u box=%d,%d,%d,%d textheight=%d\n", Escape(linear.Text(), false).c_str(), run->Length,
              run->Box.left, run->Box.top, run->Box.right, run->Box.bottom, PegGetScreen()->TextHeight("", font));
}

void Select(long a, long b, const std::string& text) {
  LMORef run = RunOf(text);
  const MathRange range(run, static_cast<int16_t>(a), static_cast<int16_t>(b));
  QVString linear;
  run->GetLinearText(linear, &range);
  std::printf("%s\n", Escape(linear.Text(), false).c_str());
}

void Wrap(long width, const std::string& text) {
  LMORef wrapped = ToMultiLineInput(RunOf(text), nullptr, static_cast<int16_t>(width));
  std::vector<LMORef> lines;
  if (wrapped->GetKind() == kLmoKindMultiLine) {
    lines = static_cast<MultiLineMathInput*>(wrapped.Get())->Elements;
  } else {
    lines.push_back(wrapped);
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    QVString linear;
    lines[i]->LinearMathObject::GetLinearText(linear, nullptr);
    if (i > 0) out += "|";
    out += Escape(linear.Text(), true);
  }
  std::printf("%s\n", out.c_str());
}

void Index(long n, const std::string& text) {
  LMORef run = RunOf(text);
  MathPosition pos;
  PositionOfTextIndex(run, pos, static_cast<int16_t>(n), false);
  std::printf("object=%s index=%u\n", pos.object.Raw() == run.Raw() && pos.index < run->Length ? "run" : "root",
              pos.index);
}

void Build(const std::string& form, bool layout) {
  std::string error;
  LMORef tree = BuildMathForm(form, &error);
  if (!error.empty()) {
    std::printf("error: %s\n", error.c_str());
    return;
  }
  QVString linear;
  tree->LinearMathObject::GetLinearText(linear, nullptr);
  if (!layout) {
    std::printf("%s\n", Escape(linear.Text(), false).c_str());
    return;
  }
  tree->Layout(nullptr);
  tree->MoveTo(QVPoint(0, 0));
  std::printf("%s box=%d,%d,%d,%d baseline=%u\n", Escape(linear.Text(), false).c_str(), tree->Box.left, tree->Box.top,
              tree->Box.right, tree->Box.bottom, tree->GetBaseline());
}

int RunMath(const std::vector<std::string>&) {
  auto screen = std::make_unique<ProbeScreen>();
  PegScreen* previous = PegGetScreen();
  PegSetScreen(screen.get());
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string op;
    if (!(in >> op)) continue;
    long a = 0, b = 0;
    if (op == "run") {
      Run(Rest(in));
    } else if (op == "select") {
      if (!ReadInt(in, 0, 32767, &a) || !ReadInt(in, 0, 32767, &b)) {
        std::printf("error: select wants two positions 0..32767\n");
        continue;
      }
      Select(a, b, Rest(in));
    } else if (op == "wrap") {
      if (!ReadInt(in, 0, 32767, &a)) {
        std::printf("error: wrap wants a width 0..32767\n");
        continue;
      }
      Wrap(a, Rest(in));
    } else if (op == "index") {
      if (!ReadInt(in, -32768, 32767, &a)) {
        std::printf("error: index wants a number -32768..32767\n");
        continue;
      }
      Index(a, Rest(in));
    } else if (op == "build" || op == "text") {
      std::string form;
      std::getline(in, form);
      Build(form, op == "build");
    } else {
      std::printf("error: unknown operation %s\n", op.c_str());
    }
  }
  PegSetScreen(previous);
  return 0;
}

}  // namespace

QVPROBE_COMMAND(math, "math", "(reads run T | select A B T | wrap W T | index N T | build FORM | text FORM, one a line)", RunMath);
