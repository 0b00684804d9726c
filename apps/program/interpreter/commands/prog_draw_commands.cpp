// The drawing primitives, the graph-function commands (selection, line
// styles, inverse, normal and tangent lines, the summary-table function) and
// the graph and View Window memories. The handlers read and check their
// arguments; the graph window and the graph applications draw and store
// through the services of prog_graph_services.h.
#include <cstring>
#include <string>
#include <vector>

#include "apps/program/interpreter/prog_app_hooks.h"
#include "apps/program/interpreter/prog_arg_cursor.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_graph_services.h"
#include "apps/program/interpreter/commands/prog_graph_tables.h"
#include "apps/program/interpreter/commands/prog_graph_commands.h"
#include "numbers/engine/host_double.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "storage/memory/settings_records.h"

namespace prog {
namespace {

// Turns drawing, graph-function and memory statements into calls on the services that ProgGraph()
// returns. Each public handler receives the statement's position and token, reads its arguments
// from left to right, and returns the first nonzero code it meets; 0 means success.
// ProgDrawCommand is driven by a table of primitives, ProgGraphFunctionCommand starts from a
// function number, and ProgMemoryCommand takes a variable name. Commands that alter the stored
// functions mark the graph as changed only after the service has succeeded. The small readers
// outside the anonymous namespace are there for other graph handlers as well.
enum : uint16_t {
  kTokCircle = 0xE829,
  kTokPlot = 0xE82C,
  kTokDistance = 0xE831,
  kTokGTSelOff = 0xE83B,
  kTokGTSelOn = 0xE83C,
  kTokHorizontal = 0xE83D,
  kTokInverse = 0xE83E,
  kTokLine = 0xE83F,
  kTokNormalLine = 0xE840,
  kTokPlotChg = 0xE841,
  kTokPlotOff = 0xE842,
  kTokPlotOn = 0xE843,
  kTokPTCross = 0xE844,
  kTokPTDot = 0xE845,
  kTokPTNormal = 0xE846,
  kTokPTSquare = 0xE847,
  kTokPTBrokenThck = 0xE848,
  kTokPTThick = 0xE849,
  kTokPxlChg = 0xE84A,
  kTokPxlOff = 0xE84B,
  kTokPxlOn = 0xE84C,
  kTokRclGMem = 0xE84D,
  kTokRclVWin = 0xE84F,
  kTokStoGMem = 0xE856,
  kTokStoVWin = 0xE858,
  kTokTangentLine = 0xE85A,
  kTokVertical = 0xE85C,
  kTokSmryTSelOn = 0xE85F,
  kTokPTThin = 0xE935,
};

// Four numbers, as Line and Distance take, plus one colour. It also sizes the value array in
// ProgDrawCommand, so no table row may ask for more numbers than this.
constexpr uint32_t kMaxDrawArguments = 5;

// One row per primitive: numbers is the exact count required, not counting the colour, and pixels
// demands whole numbers.
struct Primitive {
  uint16_t token;
  uint8_t primitive;
  uint8_t numbers;
  bool pixels;
};

constexpr Primitive kPrimitives[] = {
    {kTokCircle, kSketchCircle, 3, false},         {kTokPlot, kSketchPlot, 2, false},
    {kTokPlotOn, kSketchPlotOn, 2, false},         {kTokPlotOff, kSketchPlotOff, 2, false},
    {kTokPlotChg, kSketchPlotChange, 2, false},    {kTokLine, kSketchLine, 4, false},
    {kTokDistance, kSketchDistance, 4, false},     {kTokHorizontal, kSketchHorizontal, 1, false},
    {kTokVertical, kSketchVertical, 1, false},     {kTokPxlOn, kSketchPixelOn, 2, true},
    {kTokPxlOff, kSketchPixelOff, 2, true},        {kTokPxlChg, kSketchPixelChange, 2, true},
};

const Primitive* PrimitiveOf(uint16_t token) {
  for (const Primitive& p : kPrimitives)
    if (p.token == token) return &p;
  return nullptr;
}

}  // namespace

uint16_t ReadRealText(const std::string& text, OBCD* value) {
  return EvaluateReal(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), value);
}

// Works on a copy because BcdFracPart overwrites its argument. 3 passes, 2.5 fails on its
// fraction, and a whole value that BcdToInt32 cannot convert is refused too.
bool IsWholeNumber(const OBCD& value) {
  OBCD fraction = value;
  int32_t whole = 0;
  return BcdFracPart(&fraction) == 0 && IsZeroNumber(fraction) && BcdToInt32(&value, &whole) == 0;
}

// With no argument left, *colour stays as the caller preset it, so callers must fill in their
// default first. An empty argument gives 2 and a text that is no colour gives 8.
uint16_t ReadOptionalColour(ProgArgs& args, uint16_t* colour) {
  if (!args.More()) return 0;
  std::string text;
  bool present = false;
  if (uint16_t code = args.Raw(&text, &present)) return code;
  if (!present) return 2;
  return GraphColourOf(text, colour) ? 0 : 8;
}

namespace {

// A function number in an argument's text: 1 to 100 with a function of that
// number (16 otherwise).
uint16_t FunctionNumberOf(const std::string& text, uint32_t* number) {
  OBCD value{};
  if (uint16_t code = ReadRealText(text, &value)) return code;
  int32_t whole = 0;
  // The range is tested while the number is still signed, so a negative value cannot turn into a
  // large unsigned one in the casts below.
  if (!IsWholeNumber(value) || BcdToInt32(&value, &whole) != 0 || whole < 1 || whole > 100) return 16;
  GraphFunctionInfo info{};
  if (ProgGraph().findGraphFunction(static_cast<uint32_t>(whole), &info) != 1) return 16;
  *number = static_cast<uint32_t>(whole);
  return 0;
}

}  // namespace

uint16_t ReadFunctionNumber(ProgArgs& args, uint32_t* number) {
  std::string text;
  bool present = false;
  if (uint16_t code = args.Raw(&text, &present)) return code;
  if (!present) return 2;
  return FunctionNumberOf(text, number);
}

// Each argument is tried as a colour first and as a number second, so the colour may stand
// anywhere. Circle with 1, 2, a colour and 3 collects the values 1, 2, 3 and passes a count of 3.
uint16_t ProgDrawCommand(ProgPosition* pos, uint16_t token) {
  const Primitive* primitive = PrimitiveOf(token);
  if (primitive == nullptr) return 2;
  ProgArgs args(pos);
  double values[kMaxDrawArguments] = {};
  uint32_t numbers = 0, read = 0;
  uint16_t colour = ProgGraph().sketchColour();
  bool hasColour = false;
  while (args.More()) {
    // Tested before the read, so a sixth argument ends with 8 without being evaluated.
    if (read == kMaxDrawArguments) return 8;
    std::string text;
    bool present = false;
    if (uint16_t code = args.Raw(&text, &present)) return code;
    ++read;
    if (!present) return 2;
    if (GraphColourOf(text, &colour)) {
      if (hasColour) return 8;
      hasColour = true;
      continue;
    }
    OBCD value{};
    if (uint16_t code = ReadRealText(text, &value)) return code;
    if (primitive->pixels && !IsWholeNumber(value)) return 16;
    // Comes after the evaluation, so a surplus argument that fails to evaluate reports its own
    // code. Vertical 3,4 stores 3, evaluates 4, finds its single place taken and returns 8.
    if (numbers == primitive->numbers) return 8;
    values[numbers++] = BcdObcdToDouble(&value);
  }
  if (numbers < primitive->numbers) return 8;
  return ProgGraph().sketch(primitive->primitive, values, numbers, colour);
}

namespace {

// The functions of the current sheet ("Graph2D" element 0).
uint32_t CurrentSheet() {
  const int32_t sheet = ReadSettingsRecordElement("Graph2D", 0);
  return sheet >= 0 && sheet < 5 ? static_cast<uint32_t>(sheet) : 0;
}

// With a number it switches that one function; with no argument at all it switches the existing
// functions of the current sheet.
uint16_t SelectCommand(ProgArgs& args, bool on) {
  const ProgGraphServices& g = ProgGraph();
  std::string text;
  bool present = false;
  if (uint16_t code = args.Raw(&text, &present)) return code;
  // An empty argument followed by another one enters this branch and gives 2, so that it is not
  // taken for the form without arguments.
  if (present || args.More()) {
    if (!present) return 2;
    uint32_t number = 0;
    if (uint16_t code = FunctionNumberOf(text, &number)) return code;
    if (uint16_t code = args.End()) return code;
    if (uint16_t code = g.setFunctionSelected(number, on)) return code;
  } else {
    // Each sheet holds 20 numbers: sheet 2 starts at 2 * 20 + 1 = 41 and ends at 60.
    const uint32_t first = CurrentSheet() * 20 + 1;
    for (uint32_t n = first; n < first + 20; ++n) {
      GraphFunctionInfo info{};
      if (g.findGraphFunction(n, &info) != 1) continue;
      if (uint16_t code = g.setFunctionSelected(n, on)) return code;
    }
  }
  MarkGraphChanged();
  g.refresh(0);
  return 0;
}

// The null result also tells ProgGraphFunctionCommand that the token is not a line style command.
const char* StyleKeyword(uint16_t token) {
  switch (token) {
    case kTokPTNormal: return "PTNormal";
    case kTokPTCross: return "PTCross";
    case kTokPTSquare: return "PTSquare";
    case kTokPTThick: return "PTThick";
    case kTokPTBrokenThck: return "PTBrokenThck";
    case kTokPTDot: return "PTDot";
    case kTokPTThin: return "PTThin";
    default: return nullptr;
  }
}

}  // namespace

uint16_t ProgGraphFunctionCommand(ProgPosition* pos, uint16_t token) {
  ProgArgs args(pos);
  const ProgGraphServices& g = ProgGraph();
  // Handled before the function number is read, because the number is optional for these two and
  // required for the commands below.
  if (token == kTokGTSelOn || token == kTokGTSelOff) return SelectCommand(args, token == kTokGTSelOn);
  uint32_t number = 0;
  if (uint16_t code = ReadFunctionNumber(args, &number)) return code;
  if (const char* keyword = StyleKeyword(token)) {
    if (uint16_t code = args.End()) return code;
    if (uint16_t code = g.setFunctionStyle(number, static_cast<uint8_t>(LineStyleOf(keyword)))) return code;
    MarkGraphChanged();
    g.refresh(0);
    return 0;
  }
  if (token == kTokSmryTSelOn) {
    if (uint16_t code = args.End()) return code;
    if (uint16_t code = g.selectSummaryFunction(number)) return code;
    MarkGraphChanged();
    return 0;
  }
  // The function number travels as the first sketch value. Inverse sends it alone with a count of
  // 1; a tangent to function 3 at x = 2 sends 3, 2 with a count of 2.
  double values[2] = {static_cast<double>(number), 0};
  uint32_t count = 1;
  uint8_t primitive = kSketchInverse;
  if (token == kTokNormalLine || token == kTokTangentLine) {
    primitive = token == kTokNormalLine ? kSketchNormalLine : kSketchTangentLine;
    std::string text;
    bool present = false;
    if (uint16_t code = args.Raw(&text, &present)) return code;
    if (!present) return 2;
    OBCD x{};
    if (uint16_t code = ReadRealText(text, &x)) return code;
    values[count++] = BcdObcdToDouble(&x);
  } else if (token != kTokInverse) {
    return 2;
  }
  uint16_t colour = g.sketchColour();
  if (uint16_t code = ReadOptionalColour(args, &colour)) return code;
  if (uint16_t code = args.End()) return code;
  return g.sketch(primitive, values, count, colour);
}

// Takes exactly one variable name and checks this before any service runs: a missing name gives 2,
// a further argument gives 8.
uint16_t ProgMemoryCommand(ProgPosition* pos, uint16_t token) {
  VarRef ref{};
  uint8_t flags = 0;
  uint32_t length = 0;
  if (uint16_t code = ReadNameArgument(pos, &ref, &flags, kRefPlain, &length)) return code;
  if (length == 0 || (flags & kArgPresent) == 0) return 2;
  if ((flags & kArgLast) == 0) return 8;
  const ProgGraphServices& g = ProgGraph();
  switch (token) {
    case kTokRclGMem:
      if (uint16_t code = g.loadGraphMemory(ref.folder, ref.name)) return code;
      MarkGraphChanged();
      g.refresh(1);
      return 0;
    case kTokStoGMem: return g.storeGraphMemory(ref.folder, ref.name);
    case kTokRclVWin:
      if (uint16_t code = g.loadViewWindowMemory(ref.folder, ref.name)) return code;
      g.refresh(0);
      return 0;
    case kTokStoVWin: return g.storeViewWindowMemory(ref.folder, ref.name);
    default: return 2;
  }
}

}  // namespace prog
