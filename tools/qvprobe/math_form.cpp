#include "tools/qvprobe/math_form.h"

#include <cstdlib>
#include <vector>

#include "mathobjects/bracketed_math_objects.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/string_math_object.h"
#include "tools/qvprobe/probe_text.h"

namespace {

constexpr int kMaxDepth = 200;  // forms nest no deeper than this

class FormReader {
 public:
  explicit FormReader(const std::string& text) : text_(text) {}

  LMORef Read(int depth) {
    SkipBlanks();
    if (at_ >= text_.size()) return Fail("form ends early");
    if (text_[at_] == ')') return Fail("unexpected )");
    if (text_[at_] != '(') return Run(Word());
    if (depth >= kMaxDepth) return Fail("form nested too deeply");
    ++at_;
    const std::string head = Word();
    if (head == "run") {
      std::string raw;
      SkipBlanks();
      while (at_ < text_.size() && text_[at_] != ')') raw += text_[at_++];
      if (!Close()) return LMORef();
      return Run(raw);
    }
    std::vector<LMORef> args;
    std::vector<long> numbers;
    const bool sized = head == "grid" || head == "matrix";
    for (int i = 0; sized && i < 2; ++i) {
      const std::string w = Word();
      char* end = nullptr;
      const long v = std::strtol(w.c_str(), &end, 10);
      if (w.empty() || *end != 0 || v < 1 || v > 64) return Fail("rows and columns are 1..64");
      numbers.push_back(v);
    }
    for (;;) {
      SkipBlanks();
      if (at_ >= text_.size()) return Fail("missing )");
      if (text_[at_] == ')') break;
      LMORef arg = Read(depth + 1);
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
  LMORef Fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return LMORef();
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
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
  static LMORef Run(const std::string& raw) { return LMORef(new StringMathObject(QVString(ProbeUnescape(raw).c_str()))); }

  LMORef Grid(const std::vector<LMORef>& args, const std::vector<long>& n) {
    if (static_cast<long>(args.size()) != n[0] * n[1]) return Fail("a grid wants rows x columns cells");
    return LMORef(new SMathInputArray(args, static_cast<uint16_t>(n[0]), static_cast<uint16_t>(n[1])));
  }

  LMORef Make(const std::string& head, std::vector<LMORef>& a, const std::vector<long>& n) {
    auto want = [&](size_t count) { return a.size() == count; };
    if (head == "row") {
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
    if (head == "grid") return Grid(a, n);
    if (head == "matrix") {
      LMORef grid = Grid(a, n);
      return grid.IsSet() ? LMORef(new MatrixMathObject(grid)) : grid;
    }
    if (head == "piecewise" && !a.empty() && a.size() % 2 == 0 && a.size() / 2 <= 64) {
      std::vector<LMORef> cells;
      for (size_t i = 0; i < a.size(); i += 2) {
        cells.push_back(a[i + 1]);  // value in column 0
        cells.push_back(a[i]);      // condition in column 1
      }
      const uint16_t rows = static_cast<uint16_t>(a.size() / 2);
      return LMORef(new PieceWiseMathObject(LMORef(new SMathInputArray(cells, rows, 2))));
    }
    if (head == "system" && a.size() >= 2 && a.size() <= 65) {
      const std::vector<LMORef> equations(a.begin(), a.end() - 1);
      const uint16_t rows = static_cast<uint16_t>(equations.size());
      return LMORef(new SimEqMathObject(LMORef(new SMathInputArray(equations, rows, 1)), a.back()));
    }
    return Fail("unknown form or wrong argument count: " + head);
  }

  const std::string& text_;
  size_t at_ = 0;
  std::string error_;
};

}  // namespace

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
