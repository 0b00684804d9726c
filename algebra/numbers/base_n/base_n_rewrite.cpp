// The Base-N rewriter: typed text to a text whose parentheses make every
// precedence explicit, so that a strict left-to-right reading gives the
// calculator's results. An operator stack and an operand stack of texts;
// precedence from the tightest: power; the prefix operators not and
// negation; implicit multiplication; multiplicative; additive; the bitwise
// and, or, xor; the comma of baseConvert's arguments.
#include <cctype>
#include <cstring>
#include <new>
#include <vector>

#include "algebra/numbers/base_n/base_n.h"

namespace {

// Openers share the stack with the operators and act as barriers: no incoming operator reduces
// past them, and only a closing parenthesis removes them.
enum class Kind : uint8_t {
  kOpen,
  kNotOpen,
  kConvertOpen,
  kPower,
  kNegation,
  kMultiplicative,
  kAdditive,
  kBitwise,
  kComma,
};

// What is about to be pushed, for the reduction rule.
enum class Incoming : uint8_t { kPower, kImplicit, kImplicitAns, kMultiplicative, kAdditive, kBitwise, kComma };

// The kind decides precedence and the text is what gets written, so an implicit multiplication and
// a typed one both end up as "*". Openers carry an empty text.
struct StackOp {
  Kind kind;
  std::string text;  // the operator as written in the result
};

// Scanner states.
enum : int { kStart = 0, kOperand = 1, kAfterAns = 2, kAfterOperator = 3, kAfterOpen = 4, kAfterClose = 5 };

// The word must be given in lower case, since only the typed text is folded. What follows the word
// is not looked at.
bool StartsWordAt(const std::string& s, size_t i, const char* word) {
  const size_t n = std::strlen(word);
  if (i + n > s.size()) return false;
  for (size_t k = 0; k < n; ++k)
    if (std::tolower(static_cast<unsigned char>(s[i + k])) != word[k]) return false;
  return true;
}

// Accepts the characters of every base plus the suffix letters; b and d are already covered as
// hexadecimal digits. Whether a digit fits its base is not tested here.
bool IsOperandChar(char c) {
  const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return (l >= '0' && l <= '9') || (l >= 'a' && l <= 'f') || l == 'h' || l == 'o';
}

bool IsOpener(Kind k) { return k == Kind::kOpen || k == Kind::kNotOpen || k == Kind::kConvertOpen; }

// Tells whether the operator on top must be combined before the incoming one is pushed. Power
// yields to everything, so 2^3^2 groups from the left. Negation waits for a power, so -2^2 becomes
// (-(2^2)). A multiplicative operator does not yield to an implicit one, so 6/2(3) becomes
// 6/(2*3).
bool Reduces(Kind top, Incoming in) {
  switch (top) {
    case Kind::kPower: return true;
    case Kind::kNegation: return in != Incoming::kPower && in != Incoming::kImplicitAns;
    case Kind::kMultiplicative:
      return in == Incoming::kMultiplicative || in == Incoming::kAdditive || in == Incoming::kBitwise ||
             in == Incoming::kComma;
    case Kind::kAdditive:
      return in == Incoming::kAdditive || in == Incoming::kBitwise || in == Incoming::kComma;
    // Besides openers, this holds back bitwise words and commas, which pile up until a closing
    // parenthesis or the end of the text and are then combined from the right: 1 and 2 or 4
    // becomes 1 and (2 or 4).
    default: return false;
  }
}

// Run reads the text once and drives both stacks. Operators wait in ops_ until ReduceTop folds
// them, with their finished operand texts, into one new operand, so a good text ends as a single
// operand. The stacks are not cleared, so each text needs a fresh object.
class Rewriter {
 public:
  int Run(std::string& text);

 private:
  int PushOperand(std::string text);
  int PushOperator(Kind kind, std::string text);
  int ReduceTop();
  int ReduceFor(Incoming in);
  int ImplicitMultiply(Incoming in);
  static std::string Guarded(const std::string& operand) {
    return !operand.empty() && operand[0] == '-' ? "(" + operand + ")" : operand;
  }

  std::vector<StackOp> ops_;
  std::vector<std::string> operands_;
};

int Rewriter::PushOperand(std::string text) {
  // Both limits report kBaseNNoMemory, the same code that a failed allocation gives in
  // BaseNRewrite.
  if (operands_.size() >= kBaseNStackLimit) return kBaseNNoMemory;
  if (text.size() > kBaseNTextLimit) return kBaseNNoMemory;
  operands_.push_back(std::move(text));
  return kBaseNOk;
}

int Rewriter::PushOperator(Kind kind, std::string text) {
  if (ops_.size() >= kBaseNStackLimit) return kBaseNNoMemory;
  ops_.push_back({kind, std::move(text)});
  return kBaseNOk;
}

// Reduces the operator on top (not an opener) into one operand text.
int Rewriter::ReduceTop() {
  StackOp op = std::move(ops_.back());
  // The operator leaves the stack before the text is built, so the later ops_.empty() test asks
  // about what lies beneath it. With nothing beneath, the text is the leftmost part and reads
  // correctly without parentheses: 1*2+3 stays as it is, while 1+2*3 becomes 1+(2*3).
  ops_.pop_back();
  std::string combined;
  if (op.kind == Kind::kNegation) {
    if (operands_.empty()) return kBaseNSyntax;
    combined = "(-" + operands_.back() + ")";
    operands_.pop_back();
  } else {
    if (operands_.size() < 2) return kBaseNSyntax;
    // The right operand was pushed last and so comes off first; swapping the two pops would turn
    // 5-3 into 3-5.
    std::string right = std::move(operands_.back());
    operands_.pop_back();
    std::string left = std::move(operands_.back());
    operands_.pop_back();
    combined = Guarded(left) + op.text + Guarded(right);
    // A comma list stays flat for baseConvert's argument reading.
    if (op.kind != Kind::kComma && !ops_.empty()) combined = "(" + combined + ")";
  }
  return PushOperand(std::move(combined));
}

int Rewriter::ReduceFor(Incoming in) {
  // This must run before the new operator is pushed, because the waiting operators belong to the
  // operand on its left.
  while (!ops_.empty() && Reduces(ops_.back().kind, in))
    if (int code = ReduceTop(); code != 0) return code;
  return kBaseNOk;
}

int Rewriter::ImplicitMultiply(Incoming in) {
  if (int code = ReduceFor(in); code != 0) return code;
  // Once pushed it is an ordinary multiplicative operator.
  return PushOperator(Kind::kMultiplicative, "*");
}

int Rewriter::Run(std::string& text) {
  int state = kStart;
  size_t i = 0;
  const size_t n = text.size();
  // The six states split into two groups, one waiting for a value and one just past a value. That
  // split tells a sign from a subtraction and shows where a multiplication is implied.
  auto expectsOperand = [&] { return state == kStart || state == kAfterOperator || state == kAfterOpen; };
  auto afterValue = [&] { return state == kOperand || state == kAfterAns || state == kAfterClose; };
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    int code = kBaseNOk;
    // A space leaves the state alone, so digits on both sides of it join into one operand: "1 2"
    // is read as 12.
    if (c == ' ') {
      ++i;
      continue;
    }
    // Two-byte calculator characters: multiplication, division, negation.
    if (c == 0xEE && i + 1 < n) {
      const auto t = static_cast<unsigned char>(text[i + 1]);
      if (t == 0x10 || t == 0x15) {
        if (!afterValue()) return kBaseNSyntax;
        if ((code = ReduceFor(Incoming::kMultiplicative)) != 0) return code;
        if ((code = PushOperator(Kind::kMultiplicative, t == 0x10 ? "*" : "/")) != 0) return code;
        state = kAfterOperator;
        i += 2;
        continue;
      }
      if (t == 0x32) {
        // This negation character is always a prefix, even after a value, where it implies a
        // multiplication: 2 followed by it and 3 gives 2*(-3). A plain '-' there subtracts.
        if (afterValue() && (code = ImplicitMultiply(Incoming::kImplicit)) != 0) return code;
        if ((code = PushOperator(Kind::kNegation, "-")) != 0) return code;
        state = kAfterOperator;
        i += 2;
        continue;
      }
      return kBaseNSyntax;
    }
    // Tested before the operand characters, because the b of baseconvert would otherwise be taken
    // as a digit.
    if (StartsWordAt(text, i, "baseconvert(") || StartsWordAt(text, i, "not(") || c == '(') {
      const bool convert = StartsWordAt(text, i, "baseconvert(");
      const bool isNot = !convert && StartsWordAt(text, i, "not(");
      if (afterValue() && (code = ImplicitMultiply(Incoming::kImplicit)) != 0) return code;
      if ((code = PushOperator(convert ? Kind::kConvertOpen : isNot ? Kind::kNotOpen : Kind::kOpen, "")) != 0)
        return code;
      state = kAfterOpen;
      i += convert ? 12 : isNot ? 4 : 1;
      continue;
    }
    if (c == ')') {
      // Refuses an empty pair of parentheses and an operator with nothing after it, as in "(5+)".
      if (!afterValue()) return kBaseNSyntax;
      while (!ops_.empty() && !IsOpener(ops_.back().kind))
        if ((code = ReduceTop()) != 0) return code;
      // An empty operator stack here means that the parenthesis had no opener.
      if (ops_.empty() || operands_.empty()) return kBaseNSyntax;
      const Kind opener = ops_.back().kind;
      // A plain pair leaves no text of its own, since ReduceTop has already wrapped any sum or
      // product inside it: (1+2)*3 keeps its parentheses, while (5) becomes 5.
      ops_.pop_back();
      if (opener == Kind::kNotOpen) {
        std::string x = std::move(operands_.back());
        operands_.pop_back();
        // The outer parentheses make the call one unit for its neighbours: not(5+1) becomes
        // (not((5+1))).
        if ((code = PushOperand("(not(" + x + "))")) != 0) return code;
      } else if (opener == Kind::kConvertOpen) {
        std::string x = std::move(operands_.back());
        operands_.pop_back();
        if ((code = PushOperand("(baseConvert(" + x + "))")) != 0) return code;
      }
      state = kAfterClose;
      ++i;
      continue;
    }
    // The a of "and" and the o of "or" are also operand characters, so the words must be tried
    // first; "1Aand5" then splits into 1A, and, 5.
    const bool bitwise = StartsWordAt(text, i, "and") || StartsWordAt(text, i, "or") || StartsWordAt(text, i, "xor");
    if (bitwise) {
      // In an operand's place a bitwise word is no sign.
      if (!afterValue()) return kBaseNSyntax;
      const size_t len = StartsWordAt(text, i, "or") ? 2 : 3;
      // The spaces keep the word apart from hexadecimal digits beside it in the result.
      std::string word = " " + text.substr(i, len) + " ";
      for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if ((code = ReduceFor(Incoming::kBitwise)) != 0) return code;
      if ((code = PushOperator(Kind::kBitwise, word)) != 0) return code;
      state = kAfterOperator;
      i += len;
      continue;
    }
    if (StartsWordAt(text, i, "ans")) {
      // Ans has its own kind of implicit multiplication, which a waiting negation lets through:
      // -2ans becomes (-(2*ans)), whereas -2(3) becomes (-2)*3.
      if (afterValue() && (code = ImplicitMultiply(Incoming::kImplicitAns)) != 0) return code;
      if ((code = PushOperand("ans")) != 0) return code;
      state = kAfterAns;
      i += 3;
      continue;
    }
    if (c == '+' || c == '-') {
      if (expectsOperand()) {
        // A run of signs: an odd number of minus signs is one negation.
        bool negative = false;
        while (i < n && (text[i] == '+' || text[i] == '-' || text[i] == ' ')) {
          if (text[i] == '-') negative = !negative;
          ++i;
        }
        if (negative && (code = PushOperator(Kind::kNegation, "-")) != 0) return code;
        // Set even when the signs cancel out, so a value is still required: "--5" gives 5, but
        // "--" alone fails at the end.
        state = kAfterOperator;
        continue;
      }
      // Reached only after a value, so this is a true sum or difference. In 3--2 the first minus
      // lands here and the second becomes a negation, giving 3-(-2).
      if ((code = ReduceFor(Incoming::kAdditive)) != 0) return code;
      if ((code = PushOperator(Kind::kAdditive, std::string(1, static_cast<char>(c)))) != 0) return code;
      state = kAfterOperator;
      ++i;
      continue;
    }
    if (c == '*' || c == '/' || c == '^' || c == ',') {
      if (!afterValue()) return kBaseNSyntax;
      const Incoming in = c == '^' ? Incoming::kPower : c == ',' ? Incoming::kComma : Incoming::kMultiplicative;
      const Kind kind = c == '^' ? Kind::kPower : c == ',' ? Kind::kComma : Kind::kMultiplicative;
      if ((code = ReduceFor(in)) != 0) return code;
      if ((code = PushOperator(kind, std::string(1, static_cast<char>(c)))) != 0) return code;
      state = kAfterOperator;
      ++i;
      continue;
    }
    if (IsOperandChar(static_cast<char>(c))) {
      if (state == kOperand) {
        operands_.back().push_back(static_cast<char>(c));
        if (operands_.back().size() > kBaseNTextLimit) return kBaseNNoMemory;
      } else if (expectsOperand()) {
        if ((code = PushOperand(std::string(1, static_cast<char>(c)))) != 0) return code;
      } else {
        // A digit straight after a closing parenthesis or ans is an error, so "(2)3" fails
        // although "2(3)" multiplies.
        return kBaseNSyntax;
      }
      state = kOperand;
      ++i;
      continue;
    }
    return kBaseNSyntax;
  }
  // Catches empty text as well as a trailing operator, since neither leaves the scanner past a
  // value.
  if (!afterValue()) return kBaseNSyntax;
  while (!ops_.empty()) {
    if (IsOpener(ops_.back().kind)) return kBaseNSyntax;
    if (int code = ReduceTop(); code != 0) return code;
  }
  if (operands_.size() != 1) return kBaseNSyntax;
  std::string result = std::move(operands_.back());
  if (!result.empty() && result[0] == '-') result = "(" + result + ")";
  if (result.size() > kBaseNTextLimit) return kBaseNNoMemory;
  text = std::move(result);
  return kBaseNOk;
}

}  // namespace

int BaseNRewrite(std::string& text) {
  try {
    // Close what the text leaves open (a trail byte never counts).
    std::string closed = text;
    uint32_t open = 0;
    for (size_t i = 0; i < closed.size(); ++i) {
      const auto c = static_cast<unsigned char>(closed[i]);
      // The byte after such a lead byte is skipped, as it could have the same code as a
      // parenthesis and upset the count.
      if (c >= 0xEC && c <= 0xEE) {
        ++i;
      } else if (c == '(') {
        // Only unmatched openers are counted: "not(5" gains one ")", while a surplus ")" is left
        // for Run to reject. The test for open > 0 below also keeps the unsigned count from
        // wrapping.
        ++open;
      } else if (c == ')' && open > 0) {
        --open;
      }
    }
    closed.append(open, ')');
    if (closed.size() > kBaseNTextLimit) return kBaseNNoMemory;
    Rewriter rewriter;
    int code = rewriter.Run(closed);
    // The caller's text is replaced only on success, so after any error it still holds what was
    // typed.
    if (code == kBaseNOk) text = std::move(closed);
    return code;
  } catch (const std::bad_alloc&) {
    return kBaseNNoMemory;
  }
}
