// The formula line at the top of the plot area while a graph is traced or
// analysed: "y1=" and the expression in the graph's colour, two lines for a
// parametric graph (xt and yt) and for a pair of graphs; the term of a
// sequence, and the own text of the records that carry one.
#include <string>

#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"

namespace {

// The kind of a record: its type byte, or for a record made without one
// the kind its type flags give (1 y, 2 x, 3 parametric, 4 r; 5, 6, 7 and 8
// without a function number).
uint8_t KindOf(const PlotGraphRecord& g) {
  if (g.typeByte != 0) return g.typeByte;
  uint8_t kind = 0;
  if ((g.typeFlags & kGraphFunctionOfX) != 0) kind = 1;
  else if ((g.typeFlags & kGraphFunctionOfY) != 0) kind = 2;
  else if ((g.typeFlags & kGraphParametric) != 0) return g.number != 0 ? 14 : 15;
  else if ((g.typeFlags & kGraphPolar) != 0) kind = 4;
  return kind == 0 ? 0 : static_cast<uint8_t>(g.number != 0 ? kind : kind + 4);
}

std::string Relation(uint32_t flags) {
  switch (flags & 0xB0) {
    case 0x80: return "<";
    case 0x90: return ">";
    case 0xA0: return "\xEE\x12";
    case 0xB0: return "\xEE\x13";
    default: return "=";
  }
}

// name + number + relation + expression of a function kind; false for
// another kind.
bool FunctionFormula(const PlotGraphRecord& g, const char* nameOverride, const std::string& tokens,
                     std::string* out) {
  const uint8_t kind = KindOf(g);
  const char* name = nullptr;
  switch (kind) {
    case 1: case 5: name = "y"; break;
    case 2: case 6: name = "x"; break;
    case 3: case 7: case 14: case 15: name = "xt"; break;
    case 4: case 8: name = "r"; break;
    default: return false;
  }
  if (nameOverride != nullptr) name = nameOverride;
  std::string expression;
  if (!DetokeniseGraphText(tokens, &expression)) return false;
  const bool numbered = (kind >= 1 && kind <= 4) || kind == 14;
  *out = std::string(name) + (numbered ? std::to_string(g.number) : "") + Relation(g.typeFlags) + expression;
  return true;
}

bool IsParametricKind(uint8_t kind) { return kind == 3 || kind == 7 || kind == 14 || kind == 15; }

// The term of a sequence kind, "=" and the expression: a (b, c for the
// numbers 2 and 3) with the subscript n+1 (kind 9), n+2 (10) or n and E for
// the explicit form (11); false for another kind.
bool SequenceFormula(const PlotGraphRecord& g, std::string* out) {
  const char* subscript = nullptr;
  switch (KindOf(g)) {
    case 9: subscript = "\xEC\xFE\xEC\xFA\xEC\xF1"; break;
    case 10: subscript = "\xEC\xFE\xEC\xFA\xEC\xF2"; break;
    case 11: subscript = "\xEC\xFE" "E"; break;
    default: return false;
  }
  std::string expression;
  if (!DetokeniseGraphText(g.text, &expression)) return false;
  const char letter = static_cast<char>('a' + (g.number > 1 ? g.number - 1 : 0));
  *out = std::string(1, letter) + subscript + "=" + expression;
  return true;
}

constexpr uint32_t kGraphOwnFormula = 1u << 21;  // the extra text goes to the formula line

}  // namespace

void GraphPlotEngine::ShowGraphFormula(int32_t graph, int32_t second, bool rawText) {
  if (formulaEnabled_ == 0 || window_ == nullptr) return;
  const PlotGraphRecord* g = Graph(graph);
  if (g == nullptr) return;
  if (rawText) {
    std::string text;
    if (!DetokeniseGraphText(g->text, &text)) return;
    formula_[0] = text;
    formula_[1].clear();
    window_->ShowTitleText(text.c_str(), g->colour);
    window_->ClearTextLine();
    return;
  }
  std::string first, other;
  uint16_t firstColour = g->colour, otherColour = g->colour;
  const uint8_t kind = KindOf(*g);
  // Sequences and the records that carry their own formula: one line.
  const bool ownText = kind == 12 || kind == 13;
  if (ownText || SequenceFormula(*g, &first)) {
    if (ownText && !DetokeniseGraphText(g->extra, &first)) return;
    formula_[0] = first;
    formula_[1].clear();
    RemoveTitleBoxes();
    // In the statistics graph window a record without a drawn curve puts
    // its text into the input line instead.
    if (ownText && (g->typeFlags & kGraphOwnFormula) == 0 && window_->WindowKind() == kStatisticsGraphVariant &&
        g->kindByte == 0)
      window_->ShowTextLineText(first.c_str());
    else
      window_->ShowTitleText(first.c_str(), firstColour);
    return;
  }
  if (!FunctionFormula(*g, nullptr, g->text, &first)) return;
  if (const PlotGraphRecord* s = Graph(second)) {
    if (!FunctionFormula(*s, nullptr, s->text, &other)) return;
    otherColour = s->colour;
  } else if (IsParametricKind(KindOf(*g))) {
    if (!FunctionFormula(*g, "yt", g->second, &other)) return;
  }
  if (twoLineFormula_ != 0 && !other.empty()) {
    std::swap(first, other);
    std::swap(firstColour, otherColour);
  }
  formula_[0] = first;
  formula_[1] = other;
  RemoveTitleBoxes();  // a second line only where there is one
  window_->ShowTitleText(first.c_str(), firstColour);
  if (!other.empty()) window_->ShowSecondTitleText(other.c_str(), otherColour);
}
