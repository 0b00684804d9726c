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
//   formtext FORM  the linear text of a prefix form alone
//   text T         the formula the kernel's parse of T gives, its linear
//                  text and T's normalised text: "FORM | LINEAR | NORMAL"
//   store T        the stored form of T's formula as hexadecimal digits
//   storeform FORM the stored form of a prefix form's tree
//   read HEX       the tree the stored form reads back as (its form), or
//                  "error N" when the stream is left with error N
//   edit CODES     key codes and template command ids fed to a math editor
//                  window: "TEXT caret=N" after each (math_edit.h)
//   classify T [functions] [noy]
//                  T parsed and classified as a geometric object (the two
//                  words set functionsOnly and noExplicitY): "kind N" and, for
//                  lines "a= b= c=", conics "A= B= C= D= E= F=", points
//                  "x= y=" (decimals), for functions and point lists "f=" or
//                  "m=" and for curves "x= y=" (the trees as the kernel prints them)
//
// Texts print with bytes outside 0x20..0x7E as \xHH (and \\ for a backslash).
// A malformed line prints "error: ..." and the probe goes on.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/l16_screen.h"
#include "guikit/screen/peg_font.h"
#include "mathobjects/interchange/geometry_classification.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/multi_line_math_input.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "platform/host_arena.h"
#include "storage/files/compressable_file_system.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "numbers/obcd_text.h"
#include "tools/qvprobe/math_edit.h"
#include "tools/qvprobe/math_form.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_byte_stream.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

using probestream::ByteReader;
using probestream::ByteWriter;

class ProbeScreen : public L16Screen {
 public:
  ProbeScreen() : L16Screen(PegRect::Make(0, 0, 319, 527)) {}
  void MemoryToScreen() override {}
};

std::string Escape(const char* text, bool bar) { return MathEscape(text, bar ? "|" : ""); }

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

bool KernelReady() { return MathKernelReady(); }

LMORef FormulaOf(const std::string& text) {
  LMORef tree;
  LinearTextToMathObject(tree, QVString(text.c_str()), 1, 0, 1, nullptr, nullptr);
  return tree;
}

void Text(const std::string& text) {
  LMORef tree = FormulaOf(text);
  QVString linear;
  tree->LinearMathObject::GetLinearText(linear, nullptr);
  QVString normal(text.c_str());
  NormalizeLinearText(normal);
  std::printf("%s | %s | %s\n", MathFormOf(tree).c_str(), Escape(linear.Text(), true).c_str(),
              Escape(normal.Text(), true).c_str());
}

void Store(const LMORef& tree) {
  ByteWriter writer;
  WriteMathObject(tree.Get(), writer);
  writer.Open();
  WriteMathObject(tree.Get(), writer);
  if (!writer.IsOk()) {
    std::printf("error %d\n", static_cast<int>(writer.GetError()));
    return;
  }
  const std::string& bytes = writer.Data();
  std::string hex = ProbeHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::printf("%s\n", hex.c_str());
}

void Read(const std::string& hex) {
  std::vector<uint8_t> bytes;
  if (!ProbeFromHex(hex, &bytes)) {
    std::printf("error: read wants pairs of hexadecimal digits\n");
    return;
  }
  ByteReader reader(std::string(bytes.begin(), bytes.end()));
  LMORef tree = ReadMathObject(reader);
  if (!reader.IsOk()) {
    std::printf("error %d\n", static_cast<int>(reader.GetError()));
    return;
  }
  std::printf("%s\n", MathFormOf(tree).c_str());
}

// T parsed (not evaluated) into an application-heap tree, or null.
CasAppNode* ParseToAppTree(const std::string& text) {
  std::vector<uint8_t> tokens(30721, 0);
  uint32_t length = 0, position = 0;
  if (TokeniseText(text.c_str(), tokens.data(), &length, &position) != 0) return nullptr;
  CasAppNode* tree = nullptr;
  CasGuard([&] {
    uint16_t code = 0;
    CasNode* parsed = CasParseExpression(reinterpret_cast<const char*>(tokens.data()), &position, &code);
    if (parsed != nullptr && code == 0) tree = CasTreeToAppHeap(parsed, CasAppHeapAlloc);
  });
  return tree;
}

std::string DecimalText(const OBCD& v) {
  char buffer[64];
  BcdToText(&v, buffer, sizeof buffer);
  char* end = nullptr;
  const double d = std::strtod(buffer, &end);
  if (end == buffer || *end != 0) return buffer;
  std::snprintf(buffer, sizeof buffer, "%.15g", d == 0 ? 0.0 : d);
  return buffer;
}

std::string AppTreeText(const CasAppNode* tree) {
  int32_t status = 0;
  char* text = CasTreeToText(tree, CasAppHeapAlloc, 0, &status);
  std::string out = text != nullptr ? Escape(text, false) : "error " + std::to_string(status);
  if (text != nullptr) CasAppHeapRelease(text);
  return out;
}

void Classify(std::string text) {
  uint8_t functionsOnly = 0, noExplicitY = 0;
  for (;;) {
    const size_t blank = text.find_last_of(' ');
    const std::string word = blank == std::string::npos ? "" : text.substr(blank + 1);
    if (word == "functions") {
      functionsOnly = 1;
    } else if (word == "noy") {
      noExplicitY = 1;
    } else {
      break;
    }
    text.erase(blank);
  }
  CasAppNode* tree = ParseToAppTree(text);
  if (tree == nullptr) {
    std::printf("error: no parse\n");
    return;
  }
  ClassifiedGeometry record;
  ClassifyAsGeometry(&record, tree, functionsOnly, noExplicitY);
  FreeExprTreeWith(tree, CasAppHeapRelease);
  std::string out = "kind " + std::to_string(record.kind);
  static const char* const kLine[] = {"a", "b", "c"};
  static const char* const kConic[] = {"A", "B", "C", "D", "E", "F"};
  static const char* const kPoint[] = {"x", "y"};
  auto values = [&](const char* const* names, int n) {
    for (int i = 0; i < n; ++i) out += std::string(" ") + names[i] + "=" + DecimalText(record.values[i]);
  };
  auto trees = [&](const char* const* names, int n) {
    for (int i = 0; i < n; ++i) out += std::string(" ") + names[i] + "=" + AppTreeText(record.trees[i]);
  };
  static const char* const kF[] = {"f"};
  static const char* const kM[] = {"m"};
  switch (record.kind) {
    case kGeomLine: values(kLine, 3); break;
    case kGeomConic: values(kConic, 6); break;
    case kGeomPoint: values(kPoint, 2); break;
    case kGeomFunction:
    case kGeomPolar: trees(kF, 1); break;
    case kGeomParametric: trees(kPoint, 2); break;
    case kGeomColumnPoints:
    case kGeomRowPoints: trees(kM, 1); break;
    default: break;
  }
  FreeGeometryRecord(&record);
  std::printf("%s\n", out.c_str());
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
    } else if (op == "build" || op == "formtext") {
      std::string form;
      std::getline(in, form);
      Build(form, op == "build");
    } else if (op == "text" || op == "store") {
      const std::string text = Rest(in);
      if (!KernelReady()) continue;
      if (op == "text") {
        Text(text);
      } else {
        Store(FormulaOf(text));
      }
    } else if (op == "storeform") {
      std::string form, error;
      std::getline(in, form);
      LMORef tree = BuildMathForm(form, &error);
      if (!error.empty()) {
        std::printf("error: %s\n", error.c_str());
        continue;
      }
      Store(tree);
    } else if (op == "edit") {
      MathEditLine(Rest(in));
    } else if (op == "classify") {
      const std::string text = Rest(in);
      if (KernelReady()) Classify(text);
    } else if (op == "read") {
      std::string hex;
      in >> hex;
      Read(hex);
    } else {
      std::printf("error: unknown operation %s\n", op.c_str());
    }
  }
  PegSetScreen(previous);
  return 0;
}

}  // namespace

QVPROBE_COMMAND(math, "math",
                "(reads run T | select A B T | wrap W T | index N T | build FORM | formtext FORM | text T | store T | "
                "storeform FORM | read HEX | classify T [functions] [noy], one a line)",
                RunMath);
