// `qvprobe mathml`: the MathML export from the command line, one operation a
// line. A formula is `text T` (the 2D formula that the kernel's parse of the
// calculator text T gives, \xHH escapes as in `qvprobe math`) or `form F`
// (a prefix form of `qvprobe math`):
//
//   convert FLAGS NS FORMULA   the converter's text for flags 0..3, with the
//                              namespace when NS is 1: one line, or "false"
//   document mml|xml|xhtml FORMULA
//                              the whole document of that form (flags 1)
//   write PATH FORMULA         the formula put into a focused math editor,
//                              selected, and exported to PATH (the form by
//                              its extension): "true BYTES" or "false"
//   import TEXT                MathML text (UTF-8, \n a line feed) pasted:
//                              "content LINEAR" or "presentation LINEAR" (the
//                              reader that built it, the formula's linear
//                              text in UTF-8), or "fail"
//   importfile PATH            the same for the text of a file
//   roundtrip FLAGS FORMULA    the formula converted with flags 1..3 and
//                              read back: "IN -> OUT" (both linear texts),
//                              OUT "fail" when nothing was read
//
// Output texts show a line feed as \n, a tab as \t and a backslash as \\;
// other characters are UTF-8. A malformed line prints "error: ..." and the
// probe goes on.
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/l16_screen.h"
#include "host/scripted_pump.h"
#include "matheditor/math_window.h"
#include "mathml/export/mathml_converter.h"
#include "mathml/export/mathml_exporter.h"
#include "mathml/import/mathml_parser.h"
#include "mathml/unicode_converter.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "platform/files/files.h"
#include "storage/clipboard/host_clipboard_bridge.h"
#include "tools/qvprobe/math_form.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

class ProbeScreen : public L16Screen {
 public:
  ProbeScreen() : L16Screen(PegRect::Make(0, 0, 319, 527)) {}
  void MemoryToScreen() override {}
};

// The kit's message queue and presentation manager for the time of a run.
struct MathMLKitRun {
  MathMLKitRun() {
    PegSetMessageQueue(&queue);
    manager = new PegPresentationManager(PegRect::Make(0, 0, 319, 527));
    PegSetPresentationManager(manager);
  }
  ~MathMLKitRun() {
    delete manager;
    PegDeleteParkedObjects();
    PegSetPresentationManager(nullptr);
    PegSetMessageQueue(nullptr);
  }
  PegMessageQueue queue;
  PegPresentationManager* manager = nullptr;
};

std::string Shown(const std::u16string& text) {
  std::string out;
  for (char c : Utf16ToHostText(text)) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

// The formula of "text T" or "form F" (the rest of the line).
LMORef ReadFormula(std::istringstream& in, std::string* error) {
  std::string kind;
  if (!(in >> kind) || (kind != "text" && kind != "form")) {
    *error = "want text T or form F";
    return LMORef();
  }
  std::string rest;
  std::getline(in, rest);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  // The content writer parses every formula's text.
  if (!MathKernelReady()) {
    *error = "no kernel";
    return LMORef();
  }
  if (kind == "form") return BuildMathForm(rest, error);
  LMORef tree;
  LinearTextToMathObject(tree, QVString(ProbeUnescape(rest).c_str()), 1, 0, 1, nullptr, nullptr);
  return tree;
}

void Convert(int flags, bool withNamespace, const LMORef& formula) {
  std::u16string out;
  if (!MathMLConverter().Convert(formula, out, flags, withNamespace)) {
    std::printf("false\n");
    return;
  }
  std::printf("%s\n", Shown(out).c_str());
}

void Document(MathMLDocumentForm form, const LMORef& formula) {
  std::u16string math;
  if (!MathMLConverter().Convert(formula, math, kMathMLPresentation, form != MathMLDocumentForm::kBare)) {
    std::printf("false\n");
    return;
  }
  std::printf("%s\n", Shown(MathMLDocumentOf(form, math)).c_str());
}

// A kit run for one export: a presentation manager whose focus is a math
// editor holding the formula, all of it selected.
void Write(const std::string& path, const LMORef& formula) {
  MathMLKitRun run;
  auto* window = new MathWindowQV(PegRect::Make(0, 0, 319, 40), 1, 1, 0, 0, 30720, 30720, 0);
  run.manager->AddChild(window, false);
  window->SetMathObject(formula);
  run.manager->SetFocus(window);
  window->SelectAll();
  bool written = false;
  switch (MathMLFormOfFileName(path)) {
    case MathMLDocumentForm::kXhtml: written = MathMLExporter().WriteXhtmlFile(path, kMathMLPresentation); break;
    case MathMLDocumentForm::kXml: written = MathMLExporter().WriteXmlFile(path, kMathMLPresentation); break;
    default: written = MathMLExporter().WriteMathFile(path, kMathMLPresentation); break;
  }
  std::string bytes;
  if (written && platform::ReadWholeFile(path, bytes)) {
    std::printf("true %zu\n", bytes.size());
  } else {
    std::printf("false\n");
  }
}

std::string LinearUtf8(const LMORef& formula) {
  QVString linear;
  if (formula.Object() != nullptr) formula->GetLinearText(linear);
  return Utf8FromCalcText(linear.Text());
}

// Content first, then presentation, as a paste reads the clipboard.
std::string Imported(const std::u16string& text) {
  LMORef formula;
  if (ParseContentMathML(text, formula)) return "content " + LinearUtf8(formula);
  if (ParsePresentationMathML(text, formula)) return "presentation " + LinearUtf8(formula);
  return "fail";
}

void RoundTrip(int flags, const LMORef& formula) {
  std::u16string text;
  std::string out = "fail";
  if (MathMLConverter().Convert(formula, text, flags, false)) {
    LMORef read;
    if (ParseContentMathML(text, read) || ParsePresentationMathML(text, read)) out = LinearUtf8(read);
  }
  std::printf("%s -> %s\n", LinearUtf8(formula).c_str(), out.c_str());
}

int RunMathML(const std::vector<std::string>&) {
  auto screen = std::make_unique<ProbeScreen>();
  PegScreen* previous = PegGetScreen();
  PegSetScreen(screen.get());
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string op, error;
    if (!(in >> op)) continue;
    if (op == "convert") {
      int flags = -1, ns = -1;
      if (!(in >> flags >> ns) || flags < 0 || flags > 3 || (ns != 0 && ns != 1)) {
        std::printf("error: convert wants FLAGS 0..3 and NS 0 or 1\n");
        continue;
      }
      const LMORef formula = ReadFormula(in, &error);
      if (!error.empty()) {
        std::printf("error: %s\n", error.c_str());
        continue;
      }
      Convert(flags, ns == 1, formula);
    } else if (op == "document") {
      std::string form;
      in >> form;
      if (form != "mml" && form != "xml" && form != "xhtml") {
        std::printf("error: document wants mml, xml or xhtml\n");
        continue;
      }
      const LMORef formula = ReadFormula(in, &error);
      if (!error.empty()) {
        std::printf("error: %s\n", error.c_str());
        continue;
      }
      Document(MathMLFormOfFileName("." + form), formula);
    } else if (op == "write") {
      std::string path;
      if (!(in >> path)) {
        std::printf("error: write wants PATH\n");
        continue;
      }
      const LMORef formula = ReadFormula(in, &error);
      if (!error.empty()) {
        std::printf("error: %s\n", error.c_str());
        continue;
      }
      Write(path, formula);
    } else if (op == "import" || op == "importfile") {
      std::string rest;
      std::getline(in, rest);
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      if (!MathKernelReady()) continue;
      std::string text = op == "import" ? ScriptTextWithLineEnds(rest) : std::string();
      if (op == "importfile" && !platform::ReadWholeFile(rest, text)) {
        std::printf("error: cannot read %s\n", rest.c_str());
        continue;
      }
      std::printf("%s\n", Imported(HostTextToUtf16(text)).c_str());
    } else if (op == "roundtrip") {
      int flags = 0;
      if (!(in >> flags) || flags < 1 || flags > 3) {
        std::printf("error: roundtrip wants FLAGS 1..3\n");
        continue;
      }
      const LMORef formula = ReadFormula(in, &error);
      if (!error.empty()) {
        std::printf("error: %s\n", error.c_str());
        continue;
      }
      RoundTrip(flags, formula);
    } else {
      std::printf("error: unknown operation %s\n", op.c_str());
    }
  }
  PegSetScreen(previous);
  return 0;
}

}  // namespace

QVPROBE_COMMAND(mathml, "mathml",
                "(reads convert FLAGS NS text T|form F, document mml|xml|xhtml ..., write PATH ..., import TEXT, "
                "importfile PATH, roundtrip FLAGS ... lines)",
                RunMathML);
