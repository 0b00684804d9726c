/*
 * Turns the prefix form of a math-object tree into objects, and a tree back into its form.
 * BuildMathForm runs one FormReader over the text: Read parses recursively, gathers the argument
 * trees and hands them to Make, which picks the object by head and argument count. The first error
 * stays in the reader and ends the levels above it. MathFormOf goes the other way through FormOf
 * and Head, which call each other down the tree. The argument orders in Make and FormOf must stay
 * in step, or a printed form reads back as a different tree.
 */
#include "tools/qvprobe/math_form.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/limit_angle_math_objects.h"
#include "mathobjects/two_d/nth_derivative_math_object.h"
#include "mathobjects/two_d/special_function_math_objects.h"
#include "mathobjects/two_d/transform_math_objects.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/string_math_object.h"
#include "tools/qvprobe/probe_text.h"

namespace {

// Read and FormOf recurse once a level, so this bounds their stack use. The outermost form has
// depth 0.
constexpr int kMaxDepth = 200;  // forms nest no deeper than this

// Reads in one pass without going back: at_ only moves forward. A blank is the space character
// alone; a tab counts as part of a word.
class FormReader {
 public:
  explicit FormReader(const std::string& text) : text_(text) {}

  // Reads one form and leaves at_ just behind it. For (frac x (sqrt y)) the call at depth 0 takes
  // the head frac, reads x and (sqrt y) at depth 1, then gives both trees to Make.
  LMORef Read(int depth) {
    SkipBlanks();
    if (at_ >= text_.size()) return Fail("form ends early");
    if (text_[at_] == ')') return Fail("unexpected )");
    if (text_[at_] != '(') return Run(Word());
    // Tested for an opening parenthesis only, so an atom can still stand at depth 200.
    if (depth >= kMaxDepth) return Fail("form nested too deeply");
    ++at_;
    const std::string head = Word();
    // A run is taken before the argument loop because its text may hold blanks and opening
    // parentheses as they are. Blanks in front of the text are dropped, those behind it are kept.
    if (head == "run") {
      std::string raw;
      SkipBlanks();
      while (at_ < text_.size() && text_[at_] != ')') raw += text_[at_++];
      if (!Close()) return LMORef();
      return Run(raw);
    }
    std::vector<LMORef> args;
    std::vector<long> numbers;
    // These two heads have two counts before their cells, so numbers has two entries for them and
    // stays empty for other heads.
    const bool sized = head == "grid" || head == "matrix";
    for (int i = 0; sized && i < 2; ++i) {
      const std::string w = Word();
      char* end = nullptr;
      const long v = std::strtol(w.c_str(), &end, 10);
      // strtol must use up the whole word, so 3x is refused just as 0 and 65 are. The bound also
      // keeps both counts within Grid's uint16_t casts.
      if (w.empty() || *end != 0 || v < 1 || v > 64) return Fail("rows and columns are 1..64");
      numbers.push_back(v);
    }
    for (;;) {
      SkipBlanks();
      if (at_ >= text_.size()) return Fail("missing )");
      if (text_[at_] == ')') break;
      LMORef arg = Read(depth + 1);
      // Without this exit the loop could run forever: a form nested too deeply fails without
      // moving at_, and the same parenthesis would be read again.
      if (!error_.empty()) return LMORef();
      args.push_back(arg);
    }
    ++at_;
    return Make(head, args, numbers);
  }

  bool AtEnd() {
    SkipBlanks();
    return at_ >= text_.size();
  }
  const std::string& error() const { return error_; }
  // Keeps the first message, so the cause found deepest is the one reported. The unset reference
  // lets callers fail and return in one statement.
  LMORef Fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return LMORef();
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  // The word is empty at the end of the text or in front of a parenthesis. So () reaches Make with
  // an empty head and is refused there.
  std::string Word() {
    SkipBlanks();
    std::string w;
    while (at_ < text_.size() && text_[at_] != ' ' && text_[at_] != '(' && text_[at_] != ')') w += text_[at_++];
    return w;
  }
  bool Close() {
    if (at_ < text_.size() && text_[at_] == ')') {
      ++at_;
      return true;
    }
    Fail("missing )");
    return false;
  }
  // Escapes are resolved only after the end of the run is found, so \x29 in a text does not close
  // it.
  static LMORef Run(const std::string& raw) { return LMORef(new StringMathObject(QVString(ProbeUnescape(raw).c_str()))); }

  // n must hold rows and columns, which Read sees to. Cells come row by row: 2 rows and 3 columns
  // want 6 arguments, and the fourth starts the second row.
  LMORef Grid(const std::vector<LMORef>& args, const std::vector<long>& n) {
    if (static_cast<long>(args.size()) != n[0] * n[1]) return Fail("a grid wants rows x columns cells");
    return LMORef(new SMathInputArray(args, static_cast<uint16_t>(n[0]), static_cast<uint16_t>(n[1])));
  }

  // Each test needs both the head and its argument count, so a known head with a wrong count, such
  // as (frac x), falls through to the Fail at the end.
  LMORef Make(const std::string& head, std::vector<LMORef>& a, const std::vector<long>& n) {
    auto want = [&](size_t count) { return a.size() == count; };
    if (head == "row") {
      // An empty row becomes an empty run, and a row of one is that element itself. Longer rows
      // are joined from the left: a with b, then the result with c.
      if (a.empty()) return Run("");
      LMORef row = a[0];
      for (size_t i = 1; i < a.size(); ++i) row = JoinMathObjects(row, a[i], nullptr);
      return row;
    }
    if (head == "abs" && want(1)) return LMORef(new AbsMathObject(a[0]));
    if (head == "sqrt" && want(1)) return LMORef(new SquareRootMathObject(a[0]));
    if (head == "paren" && want(1)) return LMORef(new ParenthesesMathObject(a[0]));
    if (head == "power" && want(1)) return LMORef(new PowerMathObject(a[0]));
    if (head == "list" && want(1)) return LMORef(new ListMathObject(a[0]));
    if (head == "frac" && want(2)) return LMORef(new DivideMathObject(a[0], a[1]));
    if (head == "root" && want(2)) return LMORef(new RootMathObject(a[0], a[1]));
    if (head == "diff" && want(2)) return LMORef(new DerivativeMathObject(a[0], a[1]));
    if (head == "log" && want(2)) return LMORef(new LogMathObject(a[0], a[1]));
    // The form gives body, lower bound, upper bound, variable. The sum and product constructors
    // take the variable second, hence a[3] before a[1]; the integral's takes the form's own order.
    if (head == "sum" && want(4)) return LMORef(new SumMathObject(a[0], a[3], a[1], a[2]));
    if (head == "product" && want(4)) return LMORef(new ProductMathObject(a[0], a[3], a[1], a[2]));
    if (head == "integral" && want(4)) return LMORef(new IntegralMathObject(a[0], a[1], a[2], a[3]));
    if (head == "heaviside" && want(1)) return LMORef(new HeavisideMathObject(a[0]));
    if (head == "gamma" && want(1)) return LMORef(new GammaMathObject(a[0]));
    if (head == "delta" && want(1)) return LMORef(new DeltaMathObject(a[0]));
    if (head == "deltaderiv" && want(2)) return LMORef(new DeltaDerivMathObject(a[0], a[1]));
    if (head == "fourier" && want(3)) return LMORef(new FourierMathObject(a[0], a[1], a[2]));
    if (head == "invfourier" && want(3)) return LMORef(new InvFourierMathObject(a[0], a[1], a[2]));
    if (head == "laplace" && want(3)) return LMORef(new LaplaceMathObject(a[0], a[1], a[2]));
    if (head == "invlaplace" && want(3)) return LMORef(new InvLaplaceMathObject(a[0], a[1], a[2]));
    if (head == "nthdiff" && want(3)) return LMORef(new NthDerivativeMathObject(a[0], a[1], a[2]));
    if (head == "lim" && want(3)) return LMORef(new LimitMathObject(a[0], a[1], a[2]));
    if (head == "dms" && want(3)) return LMORef(new DMSMathObject(a[0], a[1], a[2]));
    if (head == "grid") return Grid(a, n);
    if (head == "matrix") {
      LMORef grid = Grid(a, n);
      // On a wrong cell count Grid has already recorded the error, and its unset reference is
      // passed on.
      return grid.IsSet() ? LMORef(new MatrixMathObject(grid)) : grid;
    }
    // (piecewise c1 v1 c2 v2) becomes a grid of 2 rows and 2 columns with the cells v1 c1 v2 c2.
    // An odd count, no pair at all or more than 64 pairs ends in the Fail below.
    if (head == "piecewise" && !a.empty() && a.size() % 2 == 0 && a.size() / 2 <= 64) {
      std::vector<LMORef> cells;
      for (size_t i = 0; i < a.size(); i += 2) {
        cells.push_back(a[i + 1]);  // value in column 0
        cells.push_back(a[i]);      // condition in column 1
      }
      const uint16_t rows = static_cast<uint16_t>(a.size() / 2);
      return LMORef(new PieceWiseMathObject(LMORef(new SMathInputArray(cells, rows, 2))));
    }
    // The equations form a single column, so 65 arguments make 64 rows, the same limit as for a
    // grid.
    if (head == "system" && a.size() >= 2 && a.size() <= 65) {
      const std::vector<LMORef> equations(a.begin(), a.end() - 1);
      const uint16_t rows = static_cast<uint16_t>(equations.size());
      return LMORef(new SimEqMathObject(LMORef(new SMathInputArray(equations, rows, 1)), a.back()));
    }
    return Fail("unknown form or wrong argument count: " + head);
  }

  // Held by reference: the string given to the constructor must outlive the reader.
  const std::string& text_;
  size_t at_ = 0;
  // Empty until something fails; Read and BuildMathForm test this instead of the returned
  // reference.
  std::string error_;
};

}  // namespace

// Bytes are read as unsigned so that those from 0x80 compare above 0x7E and print as two digits.
// The loop stops before the zero byte, which strchr would find in every alsoEscaped. With the
// parentheses in alsoEscaped, f(x) gives f\x28x\x29.
std::string MathEscape(const char* text, const char* alsoEscaped) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    if (*p == '\\') {
      out += "\\\\";
    } else if (*p < 0x20 || *p > 0x7E || std::strchr(alsoEscaped, *p) != nullptr) {
      // Backslash, x, two digits and the terminator fill the five bytes.
      char buffer[5];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", *p);
      out += buffer;
    } else {
      out += static_cast<char>(*p);
    }
  }
  return out;
}

// The whole text must be one form: x y fails, as the atom x ends at the blank. On success *error
// is left untouched.
LMORef BuildMathForm(const std::string& form, std::string* error) {
  FormReader reader(form);
  LMORef tree = reader.Read(0);
  if (reader.error().empty() && !reader.AtEnd()) reader.Fail("text after the form");
  if (!reader.error().empty()) {
    if (error != nullptr) *error = reader.error();
    return LMORef();
  }
  return tree;
}

namespace {

// A run's text in a form: the probe's escapes, parentheses as \x28 and \x29.
std::string FormText(const char* text) { return MathEscape(text, "()"); }

// Declared ahead because FormOf and Head call each other.
std::string Head(const char* head, std::initializer_list<const LMORef*> children, int depth);

// ref must be set. The results (number TEXT), (kind N) and (...) have no head in Make, so a form
// that holds one cannot be read back by BuildMathForm.
std::string FormOf(const LMORef& ref, int depth) {
  if (depth >= kMaxDepth) return "(...)";
  LinearMathObject* o = ref.Get();
  const uint8_t kind = o->GetKind();
  if (IsTextLikeKind(kind)) {
    const std::string text = FormText(static_cast<StringMathObject*>(o)->Text.Text());
    // An empty text drops the blank too and gives (run), which Read takes as an empty run.
    return std::string(kind == kLmoKindNumber ? "(number" : "(run") + (text.empty() ? "" : " " + text) + ")";
  }
  if (IsRowLikeKind(kind)) {
    std::string out = "(row";
    for (const LMORef& e : static_cast<VectoredCompoundLinearMathObject*>(o)->Elements) out += " " + FormOf(e, depth + 1);
    return out + ")";
  }
  // Shared by grid and matrix: the counts, then the cells row by row, as Read and Grid expect
  // them.
  auto cells = [&](MathInputArray* grid, const char* head) {
    std::string out = std::string("(") + head + " " + std::to_string(grid->Rows) + " " + std::to_string(grid->Columns);
    for (int16_t r = 0; r < grid->Rows; ++r)
      for (int32_t c = 0; c < grid->Columns; ++c) out += " " + FormOf(grid->GetCell(r, static_cast<int16_t>(c)), depth + 1);
    return out + ")";
  };
  switch (kind) {
    case kLmoKindSquareRoot: return Head("sqrt", {&static_cast<UnaryMathObject*>(o)->Child}, depth);
    case kLmoKindParentheses: return Head("paren", {&static_cast<UnaryMathObject*>(o)->Child}, depth);
    case kLmoKindAbs: return Head("abs", {&static_cast<UnaryMathObject*>(o)->Child}, depth);
    case kLmoKindPower: return Head("power", {&static_cast<UnaryMathObject*>(o)->Child}, depth);
    case kLmoKindList: return Head("list", {&static_cast<UnaryMathObject*>(o)->Child}, depth);
    case kLmoKindHeaviside: return Head("heaviside", {&static_cast<UnaryMathObject*>(o)->Child}, depth);
    case kLmoKindGamma: return Head("gamma", {&static_cast<UnaryMathObject*>(o)->Child}, depth);
    case kLmoKindDelta: return Head("delta", {&static_cast<UnaryMathObject*>(o)->Child}, depth);
    case kLmoKindDeltaDeriv:
      return Head("deltaderiv", {&static_cast<BinaryMathObject*>(o)->First, &static_cast<BinaryMathObject*>(o)->Second}, depth);
    case kLmoKindDivide:
    case kLmoKindRoot:
    case kLmoKindDerivative:
    case kLmoKindLog: {
      auto* b = static_cast<BinaryMathObject*>(o);
      const char* head = kind == kLmoKindDivide ? "frac" : kind == kLmoKindRoot ? "root" : kind == kLmoKindLog ? "log" : "diff";
      return Head(head, {&b->First, &b->Second}, depth);
    }
    case kLmoKindSum:
    case kLmoKindProduct:
    case kLmoKindIntegral: {
      // The fields are written in the form's order for all three kinds, whatever order the
      // constructors take in Make.
      auto* s = static_cast<SumMathObject*>(o);
      const char* head = kind == kLmoKindSum ? "sum" : kind == kLmoKindProduct ? "product" : "integral";
      return Head(head, {&s->Body, &s->LowerBound, &s->UpperBound, &s->Variable}, depth);
    }
    case kLmoKindLimit:
    case kLmoKindDms:
    case kLmoKindFourier:
    case kLmoKindInvFourier:
    case kLmoKindLaplace:
    case kLmoKindInvLaplace: {
      auto* t = static_cast<ThreeChildMathObject*>(o);
      const char* head = kind == kLmoKindLimit ? "lim" : kind == kLmoKindDms ? "dms"
                         : kind == kLmoKindFourier ? "fourier" : kind == kLmoKindInvFourier ? "invfourier"
                         : kind == kLmoKindLaplace ? "laplace" : "invlaplace";
      return Head(head, {&t->Fields[0], &t->Fields[1], &t->Fields[2]}, depth);
    }
    case kLmoKindNthDerivative: {
      auto* n = static_cast<NthDerivativeMathObject*>(o);
      return Head("nthdiff", {&n->Expression, &n->Variable, &n->Order}, depth);
    }
    case kLmoKindGrid:
    case kLmoKindSubarray:
      return cells(static_cast<MathInputArray*>(o), "grid");
    case kLmoKindMatrix: {
      const LMORef& child = static_cast<UnaryMathObject*>(o)->Child;
      // A child that is no array has no counts to print, so it is shown as a single argument.
      if (child->GetArray() == nullptr) return Head("matrix", {&child}, depth);
      return cells(static_cast<MathInputArray*>(child->GetArray()), "matrix");
    }
    case kLmoKindPieceWise: {
      const LMORef& child = static_cast<UnaryMathObject*>(o)->Child;
      if (child->GetArray() == nullptr || static_cast<MathInputArray*>(child->GetArray())->Columns != 2)
        return Head("piecewise", {&child}, depth);
      auto* grid = static_cast<MathInputArray*>(child->GetArray());
      std::string out = "(piecewise";
      // Column 1 goes first, which undoes the swap in Make: a row holding v1 c1 prints as c1 v1.
      for (int16_t r = 0; r < grid->Rows; ++r)
        out += " " + FormOf(grid->GetCell(r, 1), depth + 1) + " " + FormOf(grid->GetCell(r, 0), depth + 1);
      return out + ")";
    }
    case kLmoKindSimEq: {
      auto* b = static_cast<BinaryMathObject*>(o);
      // With an array, the equations are read from column 0 and the variables follow last, as Make
      // takes them.
      if (b->First->GetArray() == nullptr) return Head("system", {&b->First, &b->Second}, depth);
      auto* grid = static_cast<MathInputArray*>(b->First->GetArray());
      std::string out = "(system";
      for (int16_t r = 0; r < grid->Rows; ++r) out += " " + FormOf(grid->GetCell(r, 0), depth + 1);
      return out + " " + FormOf(b->Second, depth + 1) + ")";
    }
    default: return "(kind " + std::to_string(kind) + ")";
  }
}

// Adds the level for the children itself, so callers pass their own depth.
std::string Head(const char* head, std::initializer_list<const LMORef*> children, int depth) {
  std::string out = std::string("(") + head;
  for (const LMORef* c : children) out += " " + FormOf(*c, depth + 1);
  return out + ")";
}

}  // namespace

std::string MathFormOf(const LMORef& tree) { return FormOf(tree, 0); }
