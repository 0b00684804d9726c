/*
 * Turns the text of a conic equation into graph records by asking the kernel twice: once for a
 * list holding coefficients and a kind, then for the drawable form of that kind. The lists come
 * back as text and are cut apart by a small scanner that respects nesting and strings. Each chosen
 * element is tokenised and becomes a record, or half of a parametric one. Records reach the engine
 * only after every needed element has been read, so a failure adds nothing to the drawn graphs.
 */
#include "plot/graphwindow/conics/graph_conic_forms.h"

#include <memory>
#include <vector>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kInvalidSyntax = 2;
// The token text must stay below this size, which leaves room for a terminating NUL.
constexpr uint32_t kConicTokenBuffer = 2048;

// Evaluates the text; its display text in out, the status returned.
int32_t EvaluateConicText(const std::string& text, std::string* out) {
  // Evaluation and conversion to text can fail separately; either status is returned with out left
  // untouched.
  int32_t status = 0;
  uint32_t errorPos = 0;
  QVExpression expression(QVString(text.c_str()), &status, 1, &errorPos, 1);
  if (status != 0) return status;
  QVString shown;
  int32_t textStatus = 0;
  expression.GetText(&shown, &textStatus);
  if (textStatus != 0) return textStatus;
  out->assign(shown.Text() != nullptr ? shown.Text() : "");
  return 0;
}

bool TokeniseConicText(const std::string& text, std::string* tokens) {
  return TokeniseTextToString(text.c_str(), tokens) == 0 && tokens->size() < kConicTokenBuffer;
}

// One record from the token text of "y=..." or "x=...": a function of x
// (of y when it starts with "x"), its formula line showing its own text.
std::unique_ptr<PlotGraphRecord> ConicRecord(const std::string& tokens, int32_t kind) {
  auto record = std::make_unique<PlotGraphRecord>();
  record->typeFlags = kGraphConic | kGraphFunctionOfX | kGraphOwnedText;
  // Drops the two leading bytes, the variable and the equals sign, while extra keeps the whole
  // equation.
  record->text = tokens.size() > 2 ? tokens.substr(2) : std::string();
  record->extra = tokens;
  record->typeByte = 13;
  record->number = kind;
  record->colour = kConicColour;
  if (!tokens.empty() && tokens[0] == 'x') record->typeFlags = kGraphConic | kGraphFunctionOfY | kGraphOwnedText;
  record->displayKind = 4;
  return record;
}

}  // namespace

bool ConicListElement(const std::string& list, int index, std::string* out) {
  out->clear();
  if (list.empty() || list[0] != '{' || index < 0) return false;
  size_t at = 1;
  for (int k = 0; k <= index; ++k) {
    std::string element;
    int depth = 0;
    bool quoted = false, ended = false;
    while (at < list.size()) {
      const char c = list[at++];
      if (c == '"') quoted = !quoted;
      // Tested before the depth is lowered, so the list's own closing brace ends an element
      // instead of being counted. For index 1 of {a,(b,c),d} the comma inside the parentheses is
      // at depth 1, and the result is (b,c).
      if (!quoted && depth == 0 && (c == ',' || c == '}')) {
        ended = true;
        break;
      }
      if (!quoted && (c == '(' || c == '[' || c == '{')) ++depth;
      if (!quoted && (c == ')' || c == ']' || c == '}')) --depth;
      element += c;
    }
    // The text ran out before a comma or closing brace, so a truncated list gives no element.
    if (!ended) return false;
    if (k == index) {
      *out = element;
      return !element.empty();
    }
    // The list closed before the wanted index was reached.
    if (list[at - 1] == '}') return false;
  }
  return false;
}

uint32_t AddConicGraph(const char* equation, GraphPlotEngine& engine, bool quiet) {
  // The classification runs in Standard mode; Decimal comes back before any
  // error is shown.
  const bool decimal = CasGetDecimalMode() == 1;
  if (decimal) CasSetDecimalMode(0);
  std::string answer;
  int32_t status = EvaluateConicText(std::string("conicsForm(") + (equation != nullptr ? equation : "") + ",0)", &answer);
  std::string kindText, coefficients, drawable;
  int32_t kind = 0;
  if (status == 0) {
    // Index 6 counts from 0 and is the seventh element; subList below counts from 1 and takes the
    // first six. A missing or non-numeric kind stays 0 and is refused later as invalid syntax.
    if (ConicListElement(answer, 6, &kindText)) kind = std::atoi(kindText.c_str());
    if (kind >= 2) {
      CasBindXY();
      status = EvaluateConicText("subList(" + answer + ",1,6)", &coefficients);
      CasClearBindings();
      if (status == 0) {
        std::string scratch;
        EvaluateConicText("1+2", &scratch);
        CasBindNamePair("t", nullptr);
        // The form number is the kind plus 17, so kind 6 asks for form 23.
        status = EvaluateConicText("conicsForm(" + coefficients + "," + std::to_string(kind + 17) + ")", &drawable);
        CasClearBindings();
      }
    }
  }
  if (decimal) CasSetDecimalMode(1);
  if (status != 0) {
    if (!quiet) shell::ShowErrorBox(status, 0);
    // The kernel's code is passed on unchanged, which lets DrawConicWithValues tell a Break from
    // other failures.
    return static_cast<uint32_t>(status);
  }
  std::string first, second, firstTokens, secondTokens;
  if (kind < 2 || kind > 17 || !ConicListElement(drawable, 0, &first) || !TokeniseConicText(first, &firstTokens)) {
    if (!quiet) shell::ShowErrorBox(kInvalidSyntax, 0);
    return kInvalidSyntax;
  }
  // These kinds need two elements: 17 gives two separate graphs, 6 to 13 one parametric graph.
  const bool pair = kind == 17 || (kind >= 6 && kind <= 13);
  if (pair && (!ConicListElement(drawable, 1, &second) || !TokeniseConicText(second, &secondTokens))) {
    if (!quiet) shell::ShowErrorBox(kInvalidSyntax, 0);
    return kInvalidSyntax;
  }
  std::unique_ptr<PlotGraphRecord> record = ConicRecord(firstTokens, kind);
  if (kind >= 6 && kind <= 13) {
    // A parametric pair in t: x from the first element, y from the second.
    record->typeFlags = kGraphConic | kGraphInT | kGraphOwnedText | kGraphParametric;
    // The first element is already in the record's text; the flags had to be replaced because its
    // leading x made ConicRecord treat it as a function of y.
    record->second = secondTokens.size() > 2 ? secondTokens.substr(2) : std::string();
    record->displayKind = 20;
    engine.AddDrawnGraph(std::move(record));
    return 0;
  }
  engine.AddDrawnGraph(std::move(record));
  if (kind == 17) engine.AddDrawnGraph(ConicRecord(secondTokens, kind));
  return 0;
}
