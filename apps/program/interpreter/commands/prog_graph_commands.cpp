// The graph commands with their own handler: graphs of expressions and
// lists, shading, text on the graph screen, pictures, View Window values,
// the zoom factors, the graph type, the sketch colour, the inequality plot
// mode and the colour of a graph function.
#include "apps/program/interpreter/commands/prog_graph_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/prog_app_hooks.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_graph_services.h"
#include "apps/program/interpreter/commands/prog_graph_tables.h"
#include "numbers/engine/host_double.h"
#include "numbers/obcd.h"

namespace prog {
namespace {

// Runs the graph statements whose arguments need a reader of their own. ProgGraphCommand lays one
// ProgArgs over the statement and passes it to the handler for the token; the handler reads in
// order and returns the first nonzero code. Most handlers confirm with args.End() that nothing is
// left before they act, but View Window values are set one by one as they are read. Results go to
// the services of ProgGraph(), to set-up flags or to system variables, and changed settings are
// marked afterwards. CheckPicturePath checks and completes the paths for PictureCommand.
enum : uint16_t {
  kTokCallUndef = 0xE82D,
  kTokDrawGraph = 0xE835,
  kTokGraphType = 0xE83A,
  kTokRclPict = 0xE84E,
  kTokSeqType = 0xE852,
  kTokStoPict = 0xE857,
  kTokText = 0xE85B,
  kTokLogP = 0xE85D,
  kTokViewWindow = 0xE85E,
  kTokZFactor = 0xE860,
  kTokDrawShade = 0xE921,
  kTokSetInequalityPlot = 0xE936,
  kTokSetSketchColor = 0xE937,
  kTokSetGraphColor = 0xE938,
  kTokClrPict = 0xE93A,
  kTokIntersection = 0xE942,
  kTokUnion = 0xE943,
};

// Used by DrawGraph and DrawShade when no colour is given; Text starts from the sketch colour
// instead.
constexpr uint16_t kDefaultGraphColour = 0x633F;
constexpr uint32_t kSetupGraphType = 31;
constexpr uint32_t kSetupInequality = 33;
constexpr uint32_t kSetupSketchColour = 52;
constexpr uint32_t kViewWindowValues = 9;

// The zeroed third byte ends the string after a two-byte token.
std::string TokenText(uint16_t token) {
  char bytes[3] = {};
  TokenToBytes(bytes, token);
  return bytes;
}

// Text made only of spaces becomes empty. For " xy " the first and last kept positions are 1 and
// 2, so two characters are copied.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// list1 to list6 by their tokens or spelled out; 0 for another text.
uint8_t ListNumber(const std::string& text) {
  for (uint8_t i = 1; i <= 6; ++i) {
    const std::string name = "list" + std::to_string(i);
    if (text == name || text == TokenText(KeywordToken(name.c_str()))) return i;
  }
  return 0;
}

// The first argument may be a colour, a list or an expression, and is tried in that order. A
// colour may follow a list, an expression or an empty first argument, but not another colour:
// args.End() meets that one.
uint16_t DrawGraph(ProgArgs& args) {
  std::string expression;
  uint8_t list = 0;
  uint16_t colour = kDefaultGraphColour;
  bool hasColour = false;
  if (args.More()) {
    bool present = false;
    std::string first;
    if (uint16_t code = args.Raw(&first, &present)) return code;
    if (present) {
      if (GraphColourOf(first, &colour)) {
        hasColour = true;
      } else {
        list = ListNumber(first);
        if (list == 0) expression = first;
        if (args.More()) {
          if (uint16_t code = ReadOptionalColour(args, &colour)) return code;
          hasColour = true;
        }
      }
    } else if (args.More()) {
      // An empty first argument followed by a colour leaves both expression and list unset, so
      // only the colour reaches the service.
      if (uint16_t code = ReadOptionalColour(args, &colour)) return code;
      hasColour = true;
    }
  }
  if (uint16_t code = args.End()) return code;
  // Lists are not drawn in the two light colours.
  if (list != 0 && (colour == 0x07FF || colour == 0xFFE0)) colour = kDefaultGraphColour;
  // Tests whether a colour was written, not its value, so naming the default colour explicitly
  // still makes this false.
  const bool own = expression.empty() && list == 0 && !hasColour;
  return ProgGraph().drawGraph(expression.empty() ? nullptr : expression.c_str(), list, colour, own);
}

// The two functions are required, and any failure to read them becomes 45 in place of the reader's
// own code. Up to four extras follow in any order and are told apart by their form: colour, quoted
// style digit, or number as a bound.
uint16_t DrawShade(ProgArgs& args) {
  std::string f, g;
  bool present = false;
  if (args.Raw(&f, &present) != 0 || !present || !args.More()) return 45;
  if (args.Raw(&g, &present) != 0 || !present) return 45;
  double bounds[2] = {};
  uint8_t boundCount = 0, style = 0;
  uint16_t colour = kDefaultGraphColour;
  for (uint32_t extra = 0; args.More(); ++extra) {
    if (extra == 4) return 8;
    std::string text;
    if (uint16_t code = args.Raw(&text, &present)) return code;
    if (!present) return 2;
    if (GraphColourOf(text, &colour)) continue;
    // A style is a one-digit string "1" to "5".
    if (text.size() == 3 && text[0] == '"' && text[2] == '"' && text[1] >= '1' && text[1] <= '5') {
      // The string "3" with its quotes is three characters long and gives style 3. Without such an
      // argument the style stays 0.
      style = static_cast<uint8_t>(text[1] - '0');
      continue;
    }
    if (boundCount == 2) return 8;
    OBCD value{};
    if (uint16_t code = ReadRealText(text, &value)) return code;
    bounds[boundCount++] = BcdObcdToDouble(&value);
  }
  // Equal bounds are refused as well. A single bound has nothing to be compared with; boundCount
  // tells the service how many were given.
  if (boundCount == 2 && !(bounds[0] < bounds[1])) return 8;
  // The service takes both functions as one list expression: x and x+1 become {x,x+1}.
  const std::string listText = "{" + f + "," + g + "}";
  return ProgGraph().drawShade(listText.c_str(), bounds, boundCount, style, colour);
}

// Gives 2 for an empty argument and 16 for a number such as 2.5 or one that does not fit an
// int32_t.
uint16_t Coordinate(ProgArgs& args, int32_t* out) {
  std::string text;
  bool present = false;
  if (uint16_t code = args.Raw(&text, &present)) return code;
  if (!present) return 2;
  OBCD value{};
  if (uint16_t code = ReadRealText(text, &value)) return code;
  if (!IsWholeNumber(value)) return 16;
  return BcdToInt32(&value, out) != 0 ? 16 : 0;
}

// Reads x, y, the value to show and an optional colour. Only real, complex, string and image
// values have a text form here; other types give 32.
uint16_t TextCommand(ProgArgs& args) {
  int32_t x = 0, y = 0;
  if (uint16_t code = Coordinate(args, &x)) return code;
  if (uint16_t code = Coordinate(args, &y)) return code;
  NumberPair pair{};
  std::vector<uint8_t> image;
  uint8_t type = 0;
  if (uint16_t code = args.Expression(&pair, &image, &type)) return code;
  std::string text;
  if (type == kTypeReal || type == kTypeComplex) {
    // Twice the size of one number's text, because a complex value writes two parts into it.
    char buffer[2 * kNumberTextSize] = {};
    CBCD z{pair.re, pair.im};
    const uint32_t ok =
        type == kTypeReal ? ObcdToTextNormal(&pair.re, buffer, 2) : ComplexToTextNormal(&z, buffer, 2);
    if (ok == 0) return 2;
    text = buffer;
  } else if (type == kTypeString || type == kTypeImage) {
    char* shown = ImageToText(image.data(), 1);
    if (shown == nullptr) return 4;
    text = shown;
    // The text from ImageToText belongs to this function. It is copied and released at once, so
    // the early returns below cannot leak it.
    delete[] shown;
  } else {
    return 32;
  }
  uint16_t colour = ProgGraph().sketchColour();
  if (uint16_t code = ReadOptionalColour(args, &colour)) return code;
  if (uint16_t code = args.End()) return code;
  return ProgGraph().drawText(x, y, text.c_str(), colour);
}

uint16_t PictureCommand(ProgArgs& args, bool load) {
  std::string path;
  if (uint16_t code = args.String(&path)) return code;
  if (uint16_t code = args.End()) return code;
  // May append the extension to path, so it has to run before the path is handed to the service.
  if (uint16_t code = CheckPicturePath(&path)) return code;
  return load ? ProgGraph().loadPicture(path.c_str()) : ProgGraph().savePicture(path.c_str());
}

// Accepts four forms: no argument, the CallUndef token, a logP token with its axes, or up to nine
// values. All of them end in the same recompute, mark and refresh steps, which are skipped when a
// code is returned early.
uint16_t ViewWindowCommand(ProgArgs& args) {
  const ProgGraphServices& g = ProgGraph();
  std::string text;
  bool present = false;
  if (uint16_t code = args.Raw(&text, &present)) return code;
  const std::string callUndef = TokenText(kTokCallUndef), logP = TokenText(kTokLogP);
  if (!present && !args.More()) {
    // No argument: the default View Window with linear axes.
    if (uint16_t code = g.viewWindowDefault()) return code;
  } else if (text == callUndef) {
    if (uint16_t code = args.End()) return code;
    if (uint16_t code = g.viewWindowCallUndef()) return code;
  } else if (text.compare(0, logP.size(), logP) == 0) {
    if (uint16_t code = args.End()) return code;
    // The axes follow the token within the same argument, perhaps after spaces. With "x" the calls
    // below pass true, false; with "y" false, true; with "xy" true for both.
    const std::string axes = Trimmed(text.substr(logP.size()));
    if (axes != "x" && axes != "y" && axes != "xy") return 2;
    if (uint16_t code = g.setViewWindowLog(axes != "y", axes != "x")) return code;
  } else {
    // An empty argument keeps its setting but still uses up an index: -5,,1 sets value 0 to -5,
    // leaves value 1 alone and sets value 2 to 1.
    for (uint32_t index = 0;; ++index) {
      if (present) {
        OBCD value{};
        if (uint16_t code = ReadRealText(text, &value)) return code;
        if (uint16_t code = g.setViewWindowValue(index, BcdObcdToDouble(&value))) return code;
      }
      if (!args.More()) break;
      // After the ninth value index is 8, so a further argument ends with 8 before it is read.
      if (index + 1 == kViewWindowValues) return 8;
      if (uint16_t code = args.Raw(&text, &present)) return code;
    }
  }
  // Runs once, after the last value is in place and before the refresh.
  g.recomputeDots();
  MarkGraphSettingsChanged();
  g.refresh(0);
  return 0;
}

// Turns the keyword into its token text and parses that as a store target, so the value goes
// through StoreValue like that of any other variable.
uint16_t StoreSystemReal(const char* keyword, const NumberPair& pair) {
  const std::string name = TokenText(KeywordToken(keyword));
  VarRef ref{};
  if (uint16_t code = ParseVarRef(reinterpret_cast<const uint8_t*>(name.data()),
                                  static_cast<uint32_t>(name.size()), &ref, kRefStore, false))
    return code;
  return StoreValue(&pair, nullptr, &ref, kTypeReal);
}

// Both factors are read and checked before either is stored, so an invalid second factor leaves
// xfact as it was.
uint16_t ZFactor(ProgArgs& args) {
  NumberPair factors[2] = {};
  for (NumberPair& f : factors) {
    std::vector<uint8_t> image;
    uint8_t type = 0;
    if (uint16_t code = args.Value(&f, &image, &type, 1)) return code;
    if (type != kTypeReal) return 32;
  }
  if (uint16_t code = args.End()) return code;
  if (uint16_t code = StoreSystemReal("xfact", factors[0])) return code;
  if (uint16_t code = StoreSystemReal("yfact", factors[1])) return code;
  MarkGraphSettingsChanged();
  return 0;
}

uint16_t GraphType(ProgArgs& args) {
  std::string text;
  if (uint16_t code = args.String(&text)) return code;
  if (uint16_t code = args.End()) return code;
  const int32_t index = GraphTypeIndex(text);
  if (index < 0) return 2;
  CasShellSetSetupFlag(kSetupGraphType, static_cast<uint8_t>(index));
  MarkGraphSettingsChanged();
  ProgGraph().refresh(0);
  return 0;
}

// Reads exactly one argument: 2 when it is empty, and the code of args.End() when something
// follows it.
uint16_t OneWord(ProgArgs& args, std::string* text) {
  bool present = false;
  if (uint16_t code = args.Raw(text, &present)) return code;
  if (!present) return 2;
  return args.End();
}

uint16_t SetSketchColor(ProgArgs& args) {
  std::string text;
  if (uint16_t code = OneWord(args, &text)) return code;
  uint16_t colour = 0;
  uint8_t sketch = 0;
  if (!GraphColourOf(text, &colour, &sketch)) return 8;
  // The flag takes the separate sketch number that GraphColourOf returns, not the 16-bit colour.
  CasShellSetSetupFlag(kSetupSketchColour, sketch);
  MarkGraphSettingsChanged();
  return 0;
}

// Accepts each word as its token or spelled out. Intersection stores 0, Union stores 1, and other
// text gives 8 without touching the flag.
uint16_t SetInequalityPlot(ProgArgs& args) {
  std::string text;
  if (uint16_t code = OneWord(args, &text)) return code;
  if (text == TokenText(kTokIntersection) || text == "Intersection")
    CasShellSetSetupFlag(kSetupInequality, 0);
  else if (text == TokenText(kTokUnion) || text == "Union")
    CasShellSetSetupFlag(kSetupInequality, 1);
  else
    return 8;
  MarkGraphSettingsChanged();
  return 0;
}

// The colour comes first and the function number second. Both are read and the end is checked
// before the range test, so a surplus argument is reported ahead of a number outside 1 to 100.
uint16_t SetGraphColor(ProgArgs& args) {
  std::string text;
  bool present = false;
  if (uint16_t code = args.Raw(&text, &present)) return code;
  if (!present) return 2;
  uint16_t colour = 0;
  if (!GraphColourOf(text, &colour)) return 8;
  int32_t number = 0;
  if (uint16_t code = args.Count(&number)) return code;
  if (uint16_t code = args.End()) return code;
  if (number < 1 || number > 100) return 16;
  if (uint16_t code = ProgGraph().setFunctionColour(static_cast<uint32_t>(number), colour)) return code;
  MarkGraphChanged();
  ProgGraph().refresh(0);
  return 0;
}

}  // namespace

uint16_t ProgGraphCommand(ProgPosition* pos, uint16_t token) {
  // This handler takes the position itself, so it is called before a ProgArgs is laid over the
  // statement.
  if (token == kTokSeqType) return ProgSeqTypeCommand(pos);
  ProgArgs args(pos);
  const ProgGraphServices& g = ProgGraph();
  std::string rest;
  switch (token) {
    case kTokDrawGraph: return DrawGraph(args);
    case kTokDrawShade: return DrawShade(args);
    case kTokText: return TextCommand(args);
    case kTokRclPict: return PictureCommand(args, true);
    case kTokStoPict: return PictureCommand(args, false);
    case kTokClrPict: {
      bool present = false;
      if (uint16_t code = args.Raw(&rest, &present)) return code;
      // The command takes no argument; even an empty one followed by another is refused.
      if (present || args.More()) return 8;
      g.clearPicture();
      return 0;
    }
    case kTokViewWindow: return ViewWindowCommand(args);
    case kTokZFactor: return ZFactor(args);
    case kTokGraphType: return GraphType(args);
    case kTokSetSketchColor: return SetSketchColor(args);
    case kTokSetInequalityPlot: return SetInequalityPlot(args);
    case kTokSetGraphColor: return SetGraphColor(args);
    default: return 2;
  }
}

// The characters no flash-drive folder or file name may hold.
uint16_t CheckPicturePath(std::string* path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = path->find('\\', start);
    // Empty parts are kept on purpose: a leading, trailing or doubled backslash leaves one, and
    // the loop below refuses it with 38.
    parts.push_back(path->substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Allows three folders and a file name; a fifth part gives 146 before any name is examined.
  if (parts.size() > 4) return 146;
  for (const std::string& part : parts) {
    if (part.empty() || part == "." || part == "..") return 38;
    if (part.back() == ' ' || part.back() == '.') return 38;
    // The unsigned type keeps bytes from 0x80 up from counting as control characters. A zero byte
    // is caught by the first test, before strchr could match it with the end of its list.
    for (unsigned char c : part)
      if (c < 0x20 || std::strchr("/:*?\"<>|", c) != nullptr) return 38;
  }
  std::string& name = parts.back();
  const bool hasExtension = name.find('.') != std::string::npos;
  // Without an extension four characters are still to be added, and 251 + 4 = 255, the same limit
  // as for a complete name.
  if (name.size() > (hasExtension ? 255u : 251u)) return 38;
  // Any dot in the name counts as an extension and leaves the path unchanged. Otherwise pics\a
  // becomes pics\a.q2p; appending to the whole path works because the name is its last part.
  if (!hasExtension) *path += ".q2p";
  return 0;
}

}  // namespace prog
