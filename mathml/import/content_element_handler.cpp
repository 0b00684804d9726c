/*
 * Turns content MathML into calculator text while the parser walks the elements, each handler
 * acting by its role_ and text_. The start tags of math, apply and the containers push a frame on
 * the shared reader_, and an operator's start tag names the frame on top. Finished pieces of text
 * are added to the top frame as arguments. The end tag of an apply pops its frame, finds the
 * handler for the frame's name and lets that one compose the text, which becomes an argument of
 * the enclosing frame. The end of math passes its first argument to Finish. Pushes and pops must
 * therefore stay paired by role.
 */
#include "mathml/import/content_element_handler.h"

namespace {

using Frame = ContentMathMLParser::Frame;

// a0 sep a1 sep ...; empty for fewer than two arguments.
std::u16string JoinInfix(const Frame& frame, const std::u16string& separator) {
  if (frame.Count() < 2) return std::u16string();
  std::u16string out = frame.Arg(0);
  for (size_t i = 1; i < frame.Count(); ++i) out += separator + frame.Arg(i);
  return out;
}

// Every argument in parentheses, with the operator between: (a0)*(a1)*...
std::u16string JoinParenthesized(const Frame& frame, const std::u16string& separator) {
  // The parentheses keep sums whole inside a product: x+1 and y give (x+1)*(y). A single argument
  // gives just (a0).
  std::u16string out;
  for (size_t i = 0; i < frame.Count(); ++i) {
    if (i > 0) out += separator;
    out += u"(" + frame.Arg(i) + u")";
  }
  return out;
}

// name(a0,a1,...), with the arguments in braces from listFrom arguments on.
std::u16string FunctionCall(const Frame& frame, const std::u16string& name, int listFrom) {
  // A negative listFrom never gives braces and 0 always does. With 3, two arguments give f(a,b)
  // and three give f({a,b,c}).
  const bool braces = listFrom >= 0 && frame.Count() >= static_cast<size_t>(listFrom);
  std::u16string out = name + u"(";
  if (braces) out += u"{";
  for (size_t i = 0; i < frame.Count(); ++i) {
    if (i > 0) out += u",";
    out += frame.Arg(i);
  }
  if (braces) out += u"}";
  return out + u")";
}

// The first argument stays outside the list and the rest go into it: f(a,b) for two, f(a, {b,c})
// for three.
std::u16string CallWithTailList(const Frame& frame, const std::u16string& name) {
  if (frame.Count() == 1) return name + u"(" + frame.Arg(0) + u")";
  if (frame.Count() == 2) return name + u"(" + frame.Arg(0) + u"," + frame.Arg(1) + u")";
  std::u16string out = name + u"(" + frame.Arg(0) + u", {";
  for (size_t i = 1; i < frame.Count(); ++i) {
    if (i > 1) out += u",";
    out += frame.Arg(i);
  }
  return out + u"})";
}

// The two parts of a number text around its white space, or false.
bool SplitAtWhitespace(const std::u16string& text, std::u16string& first, std::u16string& second) {
  // Leading blanks are skipped and the cut is made at the first gap after them, so " 1 2" gives
  // "1" and "2". On false, both output strings are left untouched.
  const std::u16string blanks = u" \t\n";
  const size_t start = text.find_first_not_of(blanks);
  if (start == std::u16string::npos) return false;
  const size_t gap = text.find_first_of(blanks, start);
  if (gap == std::u16string::npos) return false;
  first = TrimMathMLText(text.substr(start, gap - start));
  second = TrimMathMLText(text.substr(gap));
  return true;
}

// An absent attribute reads as empty, so callers that compare the value fall through to their
// default.
std::u16string Attribute(const XMLParser::Attributes& attributes, const char16_t* name) {
  const auto it = attributes.find(name);
  return it != attributes.end() ? it->second : std::u16string();
}

// A bare name: letters and digits, a letter first.
bool IsBareName(const std::u16string& text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Beyond ASCII, U+00C0 up to U+1FFF counts as letters, except the multiplication sign U+00D7
    // and the division sign U+00F7. So f1 is a name, while 1f, x+1 and an f with the inverse mark,
    // which begins at U+207B, are not.
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c != 0x00D7 &&
                                                                                  c != 0x00F7 && c < 0x2000);
    const bool digit = c >= u'0' && c <= u'9';
    if (!(letter || (i > 0 && digit))) return false;
  }
  return true;
}

// The range of an integral, sum or product: the limits, else the interval
// without its brackets.
std::u16string RangeOf(const Frame& frame) {
  const std::u16string lower = frame.Named(u"lowlimit");
  const std::u16string upper = frame.Named(u"uplimit");
  // Both limits are needed; with just one, the interval is tried instead.
  if (!lower.empty() && !upper.empty()) return lower + u"," + upper;
  const std::u16string interval = frame.Named(u"interval");
  // Removes one bracket at each end whatever its kind, so [0,1] and (0,1] both give 0,1. With no
  // usable range the result is empty, which the integral takes as failure.
  return interval.size() >= 2 ? interval.substr(1, interval.size() - 2) : std::u16string();
}

// The element table's roles come in groups: the special elements, then the
// containers (bvar .. single), then the operators (plus .. card).
bool IsContainerRole(ContentRole role) { return role >= ContentRole::kBvar && role <= ContentRole::kSingle; }
// Both tests compare positions in the enum, so a new role must be placed inside its group. In the
// wrong one, its start tag would push a frame, or fail to, where it should name one.
bool IsOperatorRole(ContentRole role) { return role >= ContentRole::kPlus; }

}  // namespace

void ContentElementHandler::StartElement(const std::u16string& name, const XMLParser::Attributes& attributes) {
  switch (role_) {
    case ContentRole::kMath: {
      ContentMathMLParser::Frame frame;
      frame.name = u"math";
      reader_->PushFrame(frame);
      // Provisional: the end tag of math replaces it with the result of Finish.
      reader_->done = 1;
      return;
    }
    // The frame starts without a name; the operator element that follows as a child supplies it.
    case ContentRole::kApply: reader_->PushFrame(ContentMathMLParser::Frame()); return;
    case ContentRole::kCi: {
      const auto type = attributes.find(u"type");
      // A typed ci can stand in for the operator element, but only while the frame has no name
      // yet. As an operand after an operator, or directly under math, it changes nothing.
      if (type != attributes.end() && reader_->TopName().empty()) reader_->SetTopName(type->second);
      return;
    }
    case ContentRole::kCn: return;
    // The whole text is known at the start tag, so the constant is added here and its end tag does
    // nothing.
    case ContentRole::kConstant: reader_->AddToTop(name, text_); return;
    case ContentRole::kTendsto: {
      reader_->SetTopName(u"tendsto");
      const std::u16string type = Attribute(attributes, u"type");
      // The direction goes in before the operands, which makes it argument 0; Compose relies on
      // that order.
      reader_->AddToTop(u"type", type == u"below" ? u"-1" : type == u"above" ? u"1" : u"0");
      return;
    }
    default: break;
  }
  if (IsContainerRole(role_)) {
    ContentMathMLParser::Frame frame;
    frame.name = name;
    reader_->PushFrame(frame);
  } else if (IsOperatorRole(role_)) {
    reader_->SetTopName(name);
  }
}

void ContentElementHandler::EndElement(const std::u16string& name, const std::u16string& text,
                                       const XMLParser::Attributes& attributes) {
  switch (role_) {
    case ContentRole::kMath: {
      const ContentMathMLParser::Frame frame = reader_->PopFrame();
      // Only the first child's text counts; further children of math are not looked at.
      reader_->done = reader_->Finish(frame.Arg(0)) ? 1 : 0;
      return;
    }
    case ContentRole::kApply: {
      const ContentMathMLParser::Frame frame = reader_->PopFrame();
      std::u16string composed;
      // Frames can carry names from a type attribute or names without a content handler. A null
      // from the lookup or the cast means that the apply passes on its first argument, as does a
      // missing name: an apply around just x gives x.
      auto* handler = frame.name.empty() ? nullptr
                                         : dynamic_cast<ContentElementHandler*>(reader_->Xml().FindHandler(frame.name));
      composed = handler != nullptr ? handler->Compose(frame, frame.name) : frame.Arg(0);
      // An empty text means that composing failed. Leaving it out lowers the parent's count, so a
      // division that loses an operand has one argument and fails in turn.
      if (!composed.empty()) reader_->AddToTop(frame.name, composed);
      return;
    }
    case ContentRole::kCi: reader_->AddToTop(u"ci", text); return;
    case ContentRole::kCn: {
      const std::u16string type = Attribute(attributes, u"type");
      std::u16string number = text, first, second;
      // The two numbers around a separator element are told apart by the white space between them.
      // The compound types below need both parts and otherwise give an empty number; other types
      // keep the text as it is.
      const bool split = SplitAtWhitespace(text, first, second);
      if (type == u"rational") {
        number = split ? first + u"/" + second : std::u16string();
      } else if (type == u"complex-cartesian") {
        // For example 0 and 1 give 0+1*i, with U+2148 as the i; the polar form below turns 2 and 3
        // into 2*e^(i*3), with U+2147 as the e.
        number = split ? first + u"+" + second + u"*\u2148" : std::u16string();
      } else if (type == u"complex-polar") {
        number = split ? first + u"*\u2147^(\u2148*" + second + u")" : std::u16string();
      } else if (type == u"e-notation") {
        number = split ? first + u"\u1D31" + second : std::u16string();
      }
      reader_->AddToTop(u"cn", number);
      return;
    }
    default: break;
  }
  // The frame is popped before the call, so what CloseContainer adds lands in the enclosing
  // element's frame. Operators pushed no frame and must not pop one.
  if (IsContainerRole(role_)) CloseContainer(name, reader_->PopFrame(), attributes);
}

// Here frame holds the closed element's children. With too few of them nothing is added to the
// parent, except that an empty list is still written as {}.
void ContentElementHandler::CloseContainer(const std::u16string& name, const ContentMathMLParser::Frame& frame,
                                           const XMLParser::Attributes& attributes) {
  const size_t count = frame.Count();
  switch (role_) {
    case ContentRole::kBvar:
      if (count >= 1) reader_->AddToTop(u"bvar", frame.Arg(0));
      // A degree inside bvar is passed up as an argument of its own, because the derivative looks
      // for it in its own frame: x with degree 2 leads to diff(f,x,2).
      if (frame.named.count(u"degree") != 0) reader_->AddToTop(u"degree", frame.Named(u"degree"));
      return;
    case ContentRole::kDegree:
    case ContentRole::kSingle:
      if (count >= 1) reader_->AddToTop(name, frame.Arg(0));
      return;
    case ContentRole::kDeclare:
      if (count >= 1) reader_->AddToTop(name, count >= 2 ? frame.Arg(0) + u"=" + frame.Arg(1) : frame.Arg(0));
      return;
    case ContentRole::kInterval: {
      if (count != 2) return;
      const std::u16string closure = Attribute(attributes, u"closure");
      // Closed ends are the default, also for an unknown closure. Ends 0 and 1 with open-closed
      // give (0,1], with closed-open [0,1).
      const char16_t* open = closure == u"open" || closure == u"open-closed" ? u"(" : u"[";
      const char16_t* close = closure == u"open" || closure == u"closed-open" ? u")" : u"]";
      reader_->AddToTop(name, open + frame.Arg(0) + u"," + frame.Arg(1) + close);
      return;
    }
    case ContentRole::kLambda:
      if (count >= 1) reader_->AddToTop(name, FunctionCall(frame, u"lambda", -1));
      return;
    case ContentRole::kList: {
      std::u16string list = u"{";
      for (size_t i = 0; i < count; ++i) list += (i > 0 ? u"," : u"") + frame.Arg(i);
      reader_->AddToTop(name, list + u"}");
      return;
    }
    case ContentRole::kMatrix: {
      if (count < 1) return;
      std::u16string matrix = u"[";
      // Arguments are joined as they stand, so each row must bring its own brackets.
      for (size_t i = 0; i < count; ++i) matrix += (i > 0 ? u"," : u"") + frame.Arg(i);
      reader_->AddToTop(name, matrix + u"]");
      return;
    }
    case ContentRole::kVector: {
      if (count < 1) return;
      std::u16string vector = u"[";
      // Each element becomes a row of its own, which makes a column: 1 and 2 give [[1],[2]].
      for (size_t i = 0; i < count; ++i) vector += (i > 0 ? u",[" : u"[") + frame.Arg(i) + u"]";
      reader_->AddToTop(name, vector + u"]");
      return;
    }
    default: return;
  }
}

std::u16string ContentElementHandler::Trigonometric(const Frame& frame, const std::u16string& name) const {
  // text_ holds the base of a reciprocal function.
  const bool reciprocal = !text_.empty();
  std::u16string function = reciprocal ? text_ : name;
  // The inverse mark is superscript minus and one (a bare superscript one
  // would read as a power).
  if (function.find(u"arc") != std::u16string::npos) function = function.substr(3) + u"\u207B\u00B9";
  const std::u16string a0 = frame.Arg(0);
  // Without an argument the function's name stands alone. A reciprocal is wrapped as a whole: with
  // cos in text_, x gives (1/cos(x)).
  std::u16string out = function + (a0.empty() ? std::u16string() : u"(" + a0 + u")");
  return reciprocal ? u"(1/" + out + u")" : out;
}

// Runs on the handler of the operator that named the frame, not on that of the apply, so role_ and
// text_ belong to the operator. An empty result tells EndElement that the arguments do not fit.
std::u16string ContentElementHandler::Compose(const Frame& frame, const std::u16string& name) const {
  const size_t count = frame.Count();
  auto a = [&](size_t i) { return frame.Arg(i); };
  // Bound variables, limits and a log base count as arguments too and are expected ahead of the
  // operand, so the operand is the last one.
  const std::u16string last = count > 0 ? a(count - 1) : std::u16string();
  switch (role_) {
    case ContentRole::kPlus:
      if (count < 1) return u"";
      // One argument is treated apart because JoinInfix returns nothing for fewer than two.
      return count == 1 ? u"(" + a(0) + u")" : u"(" + JoinInfix(frame, u"+") + u")";
    case ContentRole::kMinus:
      // Both operands in parentheses, so that x-(y-z) keeps its grouping.
      if (count == 1) return u"-(" + a(0) + u")";
      if (count == 2) return u"(" + a(0) + u")-(" + a(1) + u")";
      return u"";
    case ContentRole::kTimes: return count >= 1 ? JoinParenthesized(frame, u"*") : u"";
    case ContentRole::kDivide: return count == 2 ? u"(" + a(0) + u")/(" + a(1) + u")" : u"";
    case ContentRole::kPower: return count == 2 ? u"(" + a(0) + u")^(" + a(1) + u")" : u"";
    case ContentRole::kRoot:
      // A degree element counts as an argument: degree 3 and x make two and give (x)^(1/(3)),
      // while x alone gets the root sign.
      if (count == 1) return u"\u221A(" + a(0) + u")";
      // The degree is the first argument.
      return count >= 2 ? u"(" + a(1) + u")^(1/(" + a(0) + u"))" : u"";
    case ContentRole::kRem: return count == 2 ? u"mod(" + a(0) + u"," + a(1) + u")" : u"";
    case ContentRole::kFactorial: return u"(" + a(0) + u")!";
    case ContentRole::kUnary: return text_ + u"(" + a(0) + u")";
    // The exponent in parentheses: e^(x+1), not e^x+1.
    case ContentRole::kExp: return count == 1 ? u"\u2147^(" + a(0) + u")" : u"";
    case ContentRole::kInverse: return count >= 1 ? a(0) + u"\u207B\u00B9" : u"";
    case ContentRole::kQuantifier: {
      std::u16string out = text_;
      for (size_t i = 0; i < count; ++i) out += (i > 0 ? u"," : u"") + a(i);
      return out;
    }
    case ContentRole::kFn: {
      if (count < 1) return u"";
      // One argument that is no bare name is the function's body itself.
      if (count == 1) return IsBareName(a(0)) ? a(0) + u"()" : a(0);
      // Argument 0 is the function's name, the rest its arguments: f, x and y give f(x,y).
      std::u16string out = a(0) + u"(";
      for (size_t i = 1; i < count; ++i) out += (i > 1 ? u"," : u"") + a(i);
      return out + u")";
    }
    case ContentRole::kTailList: return count >= 2 ? CallWithTailList(frame, text_) : u"";
    case ContentRole::kMaxMin: return count >= 2 ? FunctionCall(frame, text_, 3) : u"";
    case ContentRole::kLog: {
      if (count < 1) return u"";
      const std::u16string base = frame.Named(u"logbase");
      // Base 2 and operand 8 give log(2,8); without a base the text is log(8).
      return u"log(" + (base.empty() ? std::u16string() : base + u",") + last + u")";
    }
    case ContentRole::kDiff: {
      if (count < 1 || last.empty()) return u"";
      std::u16string out = u"diff(" + last;
      if (!frame.Named(u"bvar").empty()) out += u"," + frame.Named(u"bvar");
      if (!frame.Named(u"degree").empty()) out += u"," + frame.Named(u"degree");
      return out + u")";
    }
    case ContentRole::kInt: {
      if (count < 2) return u"";
      const std::u16string head = u"\u222B(" + last + u"," + frame.Named(u"bvar");
      // Two arguments are the variable and the integrand, so the integral is indefinite.
      if (count == 2) return head + u")";
      const std::u16string range = RangeOf(frame);
      // More arguments announce a range. If none can be read, the integral fails as a whole and is
      // not passed off as an indefinite one.
      return range.empty() ? u"" : head + u"," + range + u")";
    }
    case ContentRole::kSumProduct:
      // The least that works is variable, interval and body; separate limits make four arguments.
      return count >= 3 ? text_ + u"(" + last + u"," + frame.Named(u"bvar") + u"," + RangeOf(frame) + u")" : u"";
    case ContentRole::kLimit: {
      if (count < 2) return u"";
      std::u16string condition = frame.Named(u"condition");
      if (!condition.empty()) {
        // Strips the outer brackets so that a composed tendsto fits into the call: {x,0,1} becomes
        // x,0,1 and the result lim(f,x,0,1). A condition takes precedence over the variable and
        // lower limit used below.
        size_t from = 0, to = condition.size();
        while (from < to && (condition[from] == u'(' || condition[from] == u'{')) ++from;
        while (to > from && (condition[to - 1] == u'}' || condition[to - 1] == u')')) --to;
        return u"lim(" + last + u"," + condition.substr(from, to - from) + u")";
      }
      const std::u16string variable = frame.Named(u"bvar"), point = frame.Named(u"lowlimit");
      return !variable.empty() && !point.empty() ? u"lim(" + last + u"," + variable + u"," + point + u")" : u"";
    }
    case ContentRole::kTendsto:
      // Moves the direction from the front, where the start tag put it, to the end: 1, x and 0
      // give {x,0,1}.
      return count >= 3 ? u"{" + a(1) + u"," + a(2) + u"," + a(0) + u"}" : u"";
    case ContentRole::kComparison: return JoinInfix(frame, text_);
    case ContentRole::kSet: {
      if (count < 1) return u"";
      // Unlike a comparison, a single argument is accepted and returned unchanged.
      std::u16string out = a(0);
      for (size_t i = 1; i < count; ++i) out += text_ + a(i);
      return out;
    }
    // An empty text_ means that the calculator's function has the same name as the element.
    case ContentRole::kGeneric: return count >= 1 ? FunctionCall(frame, text_.empty() ? name : text_, -1) : u"";
    // The 0 puts the arguments in braces whatever their number, so 1 and 2 become the list {1,2}.
    case ContentRole::kStat: return count >= 1 ? FunctionCall(frame, text_, 0) : u"";
    case ContentRole::kTrig: return Trigonometric(frame, name);
    case ContentRole::kCard: return count >= 1 ? u"|" + a(0) + u"|" : u"";
    default: return u"";
  }
}
