/*
 * Turns the entry text into a token list, replaces each Σ or rSolve group that resolves
 * completely, and turns the result back into display text. The two expanders start at a token
 * index and hand back the replacement together with the index behind the group. They set these
 * outputs only on success, so after a failure the caller copies one token and continues with the
 * next. Definitions and start values come from the stored sequence data, and the setup's sequence
 * kind decides which recursion a bare a(n) stands for.
 */
#include "apps/graphtable/sequence/sequence_references.h"

#include <cstdint>
#include <vector>

#include "algebra/core/input/input_preparation.h"
#include "algebra/core/output/number_text.h"
#include "apps/graphtable/sequence/recursion_table.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "numbers/obcd.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

constexpr uint16_t kTokenSigma = 0xE084, kTokenRSolve = 0xE09F;

// A token string as a list of tokens (one- or two-byte).
using Tokens = std::vector<uint16_t>;

// The bytes E0 84 become the single token 0xE084. A lead byte right before the terminator is kept
// as a one-byte token, so p never steps past the end of the string.
Tokens Split(const uint8_t* p) {
  Tokens out;
  while (*p != 0) {
    if (CasIsTokenLead(*p) && p[1] != 0) {
      out.push_back(static_cast<uint16_t>(p[0] << 8 | p[1]));
      p += 2;
    } else {
      out.push_back(*p++);
    }
  }
  return out;
}

// The reverse of Split for the tokens from up to, but not including, to; a bound past the end is
// cut off. Join({token}, 0, 1) spells a single token as bytes.
std::string Join(const Tokens& tokens, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to && i < tokens.size(); ++i) {
    if (tokens[i] > 0xFF) out += static_cast<char>(tokens[i] >> 8);
    out += static_cast<char>(tokens[i] & 0xFF);
  }
  return out;
}

// On failure *out keeps its old content.
bool Tokenise(const std::string& text, Tokens* out) {
  QVString tokens;
  uint32_t error = 0;
  TokeniseToQVString(&tokens, QVString(text.c_str()), &error);
  if (error != 0) return false;
  *out = Split(reinterpret_cast<const uint8_t*>(tokens.Text()));
  return true;
}

std::string Display(const std::string& tokens) {
  QVString display;
  DetokeniseToQVString(&display, reinterpret_cast<const uint8_t*>(tokens.c_str()));
  return display.Text();
}

// A sequence reference: its sequence, and its form 0 a(n), 1 a(n+1),
// 2 a(n+2), 3 aE(n).
struct Reference {
  int32_t sequence = 0;
  int32_t form = -1;
};

Reference ReferenceOf(uint16_t token) {
  // The tokens of neighbouring sequences lie 5 apart, and the first three of each group are forms
  // 0 to 2. 0xE43C is 0xE436 + 5 + 1, so sequence 2 in form 1; 0xE457 is sequence 3 in form 3.
  for (int32_t s = 0; s < kSequenceCount; ++s) {
    for (int32_t f = 0; f < 3; ++f)
      if (token == 0xE436 + 5 * s + f) return {s + 1, f};
    if (token == 0xE455 + s) return {s + 1, 3};
  }
  // The default form of -1 tells callers that the token is no reference.
  return {};
}

// The setup value k counts from kSeqKindNext0, so k = 2 with a bare a(n) gives 3138. The a(n+1)
// and a(n+2) forms fix the order themselves and use k only to choose between the two kinds of that
// order, with the first one as the fallback.
uint32_t KindOf(const Reference& r) {
  const uint32_t k = shell::GetSetupFlag(kSetupSequenceKind);
  if (r.form == 0) return kSeqKindNext0 + (k <= 3 ? k : 0);
  if (r.form == 1) return k == 1 ? kSeqKindNext1 : kSeqKindNext0;
  if (r.form == 2) return k == 3 ? kSeqKindTwo1 : kSeqKindTwo0;
  return kSeqKindExplicit;
}

bool Opening(uint16_t t) { return t == '(' || t == '[' || t == '{'; }
bool Closing(uint16_t t) { return t == ')' || t == ']' || t == '}'; }

// Σ(ref[, n], start, end[, step]) at tokens[at]: the end of the expansion
// and its text, or false.
bool ExpandSigma(const Tokens& t, size_t at, size_t* next, std::string* out) {
  if (at + 2 >= t.size() || t[at + 1] != '(') return false;
  const Reference ref = ReferenceOf(t[at + 2]);
  if (ref.form < 0) return false;
  const uint32_t kind = KindOf(ref);
  if (!FindSequenceFormula(ref.sequence, nullptr, nullptr, kind)) return false;
  // Arguments after the reference, split at commas outside brackets and
  // strings; the last one runs to the end and loses its closing brackets.
  std::vector<std::string> args;
  // With arguments the group takes the rest of the entry, hence this default for end; only the
  // form without arguments ends earlier.
  size_t i = at + 3, end = t.size();
  if (i < t.size() && t[i] == ',') {
    int depth = 0;
    bool quoted = false;
    size_t from = ++i;
    for (; i < t.size(); ++i) {
      if (t[i] == '"') quoted = !quoted;
      if (quoted) continue;
      if (Opening(t[i])) ++depth;
      else if (Closing(t[i]) && depth > 0) --depth;
      else if (t[i] == ',' && depth == 0) {
        args.push_back(Display(Join(t, from, i)));
        from = i + 1;
      }
    }
    size_t last = t.size();
    // The entry must end with a bracket here: Σ(ref,0,3)+1 ends in 1 and therefore stays as typed.
    if (last == from || t[last - 1] != ')') return false;
    while (last > from && t[last - 1] == ')') --last;
    args.push_back(Display(Join(t, from, last)));
  } else if (i < t.size() && t[i] == ')') {
    // The group ends at its own bracket, so whatever follows it is still copied by the caller.
    end = i + 1;
  } else {
    return false;
  }
  // The variable is optional: the arguments n,1,5 and 1,5 both leave the bounds 1 and 5.
  if (!args.empty() && args.front() == "n") args.erase(args.begin());
  // Without arguments the sum is asked for with -1 for both bounds and a step of 1. A single
  // argument is refused, since a start needs an end.
  int32_t bounds[3] = {-1, -1, 1};
  if (args.size() != 0 && args.size() != 2 && args.size() != 3) return false;
  for (size_t a = 0; a < args.size(); ++a) {
    OBCD v;
    if (EvaluateInputText(args[a].c_str(), &v, 1) != 0 || BcdToInt32(&v, &bounds[a]) != 0) return false;
  }
  // Checked only when arguments were given, because the -1 defaults would fail here. Bounds 5,1 or
  // a step of 0 are refused.
  if (!args.empty() && (bounds[0] < 0 || bounds[1] < 0 || bounds[0] > bounds[1] || bounds[2] <= 0)) return false;
  OBCD sum;
  // Positions 1 to 3 are the recursive sequences and 4 to 6 the explicit ones, so the explicit
  // form of sequence 2 is position 5.
  const int32_t position = ref.form == 3 ? ref.sequence + 3 : ref.sequence;
  if (SumSequenceTerms(position, &sum, bounds[0], bounds[1], kind, bounds[2]) != 0) return false;
  if (BcdClassify(&sum) != kBcdClassFinite) return false;
  Tokens number;
  // The sum is tokenised again because the replacement is joined into a token string, not into
  // display text.
  if (!Tokenise(ObcdFullText(sum), &number)) return false;
  *out = Join(number, 0, number.size());
  *next = end;
  return true;
}

// name=value of a start-value token, or false.
bool StartValueText(uint16_t token, std::string* out) {
  // Nine consecutive tokens, three for each sequence: offset 5 gives sequence 5 / 3 + 1 = 2 and
  // slot 5 % 3 + 1 = 3.
  if (token < kTokenStartValue || token > kTokenStartValue + 8) return false;
  const int32_t offset = token - kTokenStartValue;
  OBCD value;
  if (ReadSequenceStartValue(offset / 3 + 1, offset % 3 + 1, &value) != 0) return false;
  Tokens number;
  if (!Tokenise(ObcdFullText(value), &number)) return false;
  *out = Join({token}, 0, 1) + "=" + Join(number, 0, number.size());
  return true;
}

// One equation of rSolve: the reference written in its recursion form, "="
// and the stored definition; *two is set for an a(n+2) form.
bool Equation(uint16_t token, std::string* out, bool* two) {
  const Reference ref = ReferenceOf(token);
  if (ref.form < 0 || ref.form == 3) return false;
  const uint32_t k = shell::GetSetupFlag(kSetupSequenceKind);
  // A bare a(n) has no order of its own, so the setup supplies it: k of 0 or 1 writes a(n+1), 2 or
  // 3 writes a(n+2). The same form then selects the stored definition, which keeps both sides of
  // the equation on one recursion.
  const int32_t form = ref.form != 0 ? ref.form : k <= 1 ? 1 : 2;
  const Reference written{ref.sequence, form};
  const char* text = nullptr;
  if (!FindSequenceFormula(ref.sequence, &text, nullptr, KindOf(written))) return false;
  Tokens definition;
  if (!Tokenise(text, &definition)) return false;
  *two = form == 2;
  *out = Join({static_cast<uint16_t>(0xE436 + 5 * (ref.sequence - 1) + form)}, 0, 1) + "=" +
         Join(definition, 0, definition.size());
  return true;
}

// Reads rSolve(ref,start), with a second start for an a(n+2) form, or
// rSolve({ref,ref},{start,start}). The text grows in pending and reaches *out only after the final
// bracket matched.
bool ExpandRSolve(const Tokens& t, size_t at, size_t* next, std::string* out) {
  size_t i = at + 1;
  auto take = [&](uint16_t token) {
    if (i >= t.size() || t[i] != token) return false;
    ++i;
    return true;
  };
  if (!take('(')) return false;
  std::string pending = Join({kTokenRSolve}, 0, 1) + "(";
  const bool list = take('{');
  if (list) pending += "{";
  bool two = false;
  std::string part;
  if (i >= t.size() || !Equation(t[i++], &part, &two)) return false;
  pending += part;
  if (list) {
    bool secondTwo = false;
    if (!take(',') || i >= t.size() || !Equation(t[i++], &part, &secondTwo) || !take('}')) return false;
    // A system of a(n+2) recursions needs more start values than the list
    // holds: it stays as typed.
    if (two || secondTwo) return false;
    pending += "," + part + "}";
  }
  if (!take(',')) return false;
  pending += ",";
  // A list needs one start value for each of its two sequences, a lone a(n+2) needs two of them,
  // and a lone a(n+1) needs one.
  const int names = list || two ? 2 : 1;
  if (list) {
    if (!take('{')) return false;
    pending += "{";
  }
  for (int n = 0; n < names; ++n) {
    if (n > 0) {
      if (!take(',')) return false;
      pending += ",";
    }
    if (i >= t.size() || !StartValueText(t[i++], &part)) return false;
    pending += part;
  }
  if (list) {
    if (!take('}')) return false;
    pending += "}";
  }
  if (!take(')')) return false;
  *out = pending + ")";
  *next = i;
  return true;
}

}  // namespace

std::string ExpandSequenceReferences(const std::string& text) {
  Tokens t;
  if (!Tokenise(text, &t)) return text;
  std::string out;
  for (size_t i = 0; i < t.size();) {
    std::string expanded;
    size_t next = i;
    if ((t[i] == kTokenSigma && ExpandSigma(t, i, &next, &expanded)) ||
        (t[i] == kTokenRSolve && ExpandRSolve(t, i, &next, &expanded))) {
      out += expanded;
      // An expander that succeeds returns an index beyond i, so the loop always moves forward.
      i = next;
      continue;
    }
    out += Join(t, i, i + 1);
    ++i;
  }
  // The whole entry passes through the tokens, so even one without shorthands comes back in
  // display form.
  return Display(out);
}

}  // namespace graphtable
