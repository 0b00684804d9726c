/*
 * Writes presentation MathML while walking the objects. Containers such as roots and brackets
 * write a start on entering and an end on leaving, with their children written into the same
 * buffer between; forms that need their operands in a fixed order write them through Nested and
 * decline the walk. A power is met only after its base has been written, so Dispatch records where
 * each object's output starts, and VisitPower uses those offsets to insert tags in front of the
 * base. Every insertion must be followed by NoteInsertion, or later powers would insert at stale
 * offsets.
 */
#include "mathml/export/presentation_visitor.h"

#include <algorithm>

#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/string_math_object.h"
#include "mathobjects/two_d/special_function_math_objects.h"

// Entering goes one level deeper and records the buffer length before the object writes anything,
// so the offset covers all of its output. Leaving dispatches while still at the object's own depth
// and then steps back up. The offset stays in its list, because a power that follows looks for it
// there.
bool MathMLConverter::MathMLVisitor::Dispatch(LinearMathObject* object, bool entering) {
  if (entering) {
    ++depth_;
    offsets_[depth_].push_back(buffer_.Length());
    return LMOVisitor::Dispatch(object, true);
  }
  const bool result = LMOVisitor::Dispatch(object, false);
  --depth_;
  return result;
}

// Finds where the base of the power being entered begins. The last entry at this depth is the
// power's own start, and the one before it belongs to the object entered previously at the same
// depth. With a row starting at 0, x written as 14 characters from 0 and the power at 14, the
// entries are 0 and 14, and the answer is 0.
int MathMLConverter::MathMLVisitor::InsertionPoint() const {
  const auto here = offsets_.find(depth_);
  if (here == offsets_.end() || here->second.empty()) return runStart_;
  const std::vector<int>& starts = here->second;
  int p = starts.size() >= 2 ? starts[starts.size() - 2] : runStart_;
  const auto parent = offsets_.find(depth_ - 1);
  // An entry before the parent's start was left by a child of an earlier parent and is no base
  // here, so the power's own start is used instead.
  if (parent != offsets_.end() && !parent->second.empty() && p < parent->second.back()) p = starts.back();
  return std::max(p, runStart_);
}

// Moves the recorded starts by the length just inserted at p. In the example of x at 0 and the
// power at 14, the two tags take 15 characters without outer indentation, so x moves to 15.
void MathMLConverter::MathMLVisitor::NoteInsertion(int p, int length) {
  // Offsets are recorded in entering order, so those at or after p are the
  // last ones of each list: the base's subtree and the power itself. Objects
  // at shallower depths (the power's ancestors and what came before them)
  // began at or before p and keep their starts.
  for (auto it = offsets_.lower_bound(depth_); it != offsets_.end(); ++it) {
    std::vector<int>& starts = it->second;
    for (size_t i = starts.size(); i-- > 0 && starts[i] >= p;) starts[i] += length;
  }
  std::vector<int>& here = offsets_[depth_];
  // The power now begins where its base began. A second power right after it thus wraps the whole
  // first msup and not just the exponent.
  if (!here.empty()) here.back() = p;
}

// Writes an object with a fresh visitor into a buffer of its own and appends the result. The fresh
// visitor's offsets count from the start of that buffer, so a power inside can never insert tags
// into what this visitor has already written. Null writes nothing.
void MathMLConverter::PresentationVisitor::Nested(LinearMathObject* object) {
  if (object == nullptr) return;
  // Append does not indent again, so the nested buffer has to start at the current depth.
  MathMLTextBuffer nested(buffer_.Indentation());
  PresentationVisitor visitor(nested);
  visitor.RunOn(object);
  buffer_.Append(nested);
}

// The row is written even for null, which keeps the child count of elements such as mfrac and
// munderover, where position gives the meaning.
void MathMLConverter::PresentationVisitor::NestedRow(LinearMathObject* object) {
  buffer_.OpenElement(u"mrow");
  Nested(object);
  buffer_.CloseElement(u"mrow");
}

// A null object still gives the pair of brackets; callers that want nothing in that case test
// first.
void MathMLConverter::PresentationVisitor::Bracketed(const char16_t* open, LinearMathObject* object,
                                                     const char16_t* close) {
  buffer_.OpenElement(u"mrow");
  Operator(open);
  Nested(object);
  Operator(close);
  buffer_.CloseElement(u"mrow");
}

bool MathMLConverter::PresentationVisitor::VisitString(LinearMathObject* object, bool entering) {
  if (!entering) return true;
  MathTextStringStream stream;
  object->WriteLinearText(stream, nullptr);
  buffer_.TextElement(u"mi", MathMLUnicodeOf(stream.text));
  return true;
}

// A decimal number is written as it is shown (its display text, not the
// full-precision linear text), as one number token.
bool MathMLConverter::PresentationVisitor::VisitNumber(LinearMathObject* object, bool entering) {
  if (!entering) return true;
  buffer_.TextElement(u"mn", MathMLUnicodeOf(static_cast<StringMathObject*>(object)->Text));
  return true;
}

// Both operands are written here, numerator first as mfrac requires, so the answer is false: true
// would let Accept visit them and write them a second time. The leaving call still comes and must
// write nothing, hence the first test. The other forms that use Nested follow the same pattern.
bool MathMLConverter::PresentationVisitor::VisitDivide(LinearMathObject* object, bool entering) {
  if (!entering) return true;
  auto* fraction = static_cast<BinaryMathObject*>(object);
  buffer_.OpenElement(u"mrow");
  buffer_.OpenElement(u"mfrac");
  NestedRow(fraction->First.Object());
  NestedRow(fraction->Second.Object());
  buffer_.CloseElement(u"mfrac");
  buffer_.CloseElement(u"mrow");
  return false;
}

// The children are written between the two calls, straight into this buffer. They need no row of
// their own, since msqrt treats any number of children as one row.
bool MathMLConverter::PresentationVisitor::VisitSquareRoot(LinearMathObject*, bool entering) {
  if (entering) {
    buffer_.OpenElement(u"mrow");
    buffer_.OpenElement(u"msqrt");
  } else {
    buffer_.CloseElement(u"msqrt");
    buffer_.CloseElement(u"mrow");
  }
  return true;
}

// The start recorded for the parentheses lies before the mrow, so a power that follows them takes
// the whole bracketed group as its base.
bool MathMLConverter::PresentationVisitor::VisitParentheses(LinearMathObject*, bool entering) {
  if (entering) {
    buffer_.OpenElement(u"mrow");
    Operator(u"(");
  } else {
    Operator(u")");
    buffer_.CloseElement(u"mrow");
  }
  return true;
}

bool MathMLConverter::PresentationVisitor::VisitAbs(LinearMathObject*, bool entering) {
  if (entering) {
    buffer_.OpenElement(u"mrow");
    Operator(u"|");
  } else {
    Operator(u"|");
    buffer_.CloseElement(u"mrow");
  }
  return true;
}

// A power follows its base in a row: msup and mrow start lines go in front
// of the base's output, the base's row is closed, and the exponent is
// written into the second row.
bool MathMLConverter::PresentationVisitor::VisitPower(LinearMathObject*, bool entering) {
  if (!entering) {
    buffer_.CloseElement(u"mrow");
    buffer_.CloseElement(u"msup");
    return true;
  }
  // Taken before anything is written, since both the offset and the length change with the first
  // tag.
  const int p = InsertionPoint();
  const int before = buffer_.Length();
  // Both lines carry the indentation of this moment; msup ends in front.
  buffer_.OpenElement(u"mrow", false, p);
  buffer_.OpenElement(u"msup", false, p);
  // The difference in length covers both inserted lines, including their indentation.
  NoteInsertion(p, buffer_.Length() - before);
  // Ends the base's row, which was opened in front of the base. The row opened next stays open for
  // the exponent, which Accept visits after the true answer; leaving closes it and then msup.
  buffer_.CloseElement(u"mrow");
  buffer_.OpenElement(u"mrow");
  return true;
}

// Reads the children as body, variable, lower bound and upper bound. For a sum of f over i from 1
// to n they are f, i, 1, n: the row under the symbol holds i = 1, the row above holds n, and f
// follows in parentheses outside munderover.
bool MathMLConverter::PresentationVisitor::SumForm(LinearMathObject* object, const char16_t* symbol) {
  const LMOGetInternalObjects children(object);
  buffer_.OpenElement(u"mrow");
  buffer_.OpenElement(u"munderover");
  Operator(symbol);
  buffer_.OpenElement(u"mrow");
  Nested(children.At(1));
  // The equals sign appears only between two present parts, so a missing variable or bound leaves
  // no dangling sign.
  if (children.At(1) != nullptr && children.At(2) != nullptr) Operator(u"=");
  Nested(children.At(2));
  buffer_.CloseElement(u"mrow");
  NestedRow(children.At(3));
  buffer_.CloseElement(u"munderover");
  buffer_.CloseElement(u"mrow");
  if (children.At(0) != nullptr) Bracketed(u"(", children.At(0), u")");
  return false;
}

bool MathMLConverter::PresentationVisitor::VisitSum(LinearMathObject* object, bool entering) {
  return entering ? SumForm(object, u"\u2211") : true;
}

bool MathMLConverter::PresentationVisitor::VisitProduct(LinearMathObject* object, bool entering) {
  return entering ? SumForm(object, u"\u220F") : true;
}

// Reads the children as body, variable and target. For f as x goes to 0 they are f, x, 0: lim
// stands above x, the arrow and 0, and f follows in parentheses when it is present.
bool MathMLConverter::PresentationVisitor::VisitLimit(LinearMathObject* object, bool entering) {
  if (!entering) return true;
  const LMOGetInternalObjects children(object);
  buffer_.OpenElement(u"mrow");
  buffer_.OpenElement(u"munder");
  buffer_.OpenElement(u"mrow");
  Identifier(u"lim");
  buffer_.CloseElement(u"mrow");
  buffer_.OpenElement(u"mrow");
  Nested(children.At(1));
  Operator(u"\u2192");
  Nested(children.At(2));
  buffer_.CloseElement(u"mrow");
  buffer_.CloseElement(u"munder");
  buffer_.CloseElement(u"mrow");
  if (children.At(0) != nullptr) Bracketed(u"(", children.At(0), u")");
  return false;
}

// Each operand of mroot stands in a row of its own, so that the element
// always has its two children.
bool MathMLConverter::PresentationVisitor::VisitRoot(LinearMathObject* object, bool entering) {
  if (!entering) return true;
  auto* root = static_cast<BinaryMathObject*>(object);
  buffer_.OpenElement(u"mrow");
  buffer_.OpenElement(u"mroot");
  // First is what stands under the root and Second its degree, the order mroot expects.
  NestedRow(root->First.Object());
  NestedRow(root->Second.Object());
  buffer_.CloseElement(u"mroot");
  buffer_.CloseElement(u"mrow");
  return false;
}

// The operands are stored in the reverse of the written order: Second, the variable, goes below
// the bar, and First, the function, follows in parentheses.
bool MathMLConverter::PresentationVisitor::VisitDerivative(LinearMathObject* object, bool entering) {
  if (!entering) return true;
  auto* derivative = static_cast<BinaryMathObject*>(object);
  buffer_.OpenElement(u"mfrac");
  Identifier(u"d");
  buffer_.OpenElement(u"mrow");
  Identifier(u"d");
  Nested(derivative->Second.Object());
  buffer_.CloseElement(u"mrow");
  buffer_.CloseElement(u"mfrac");
  Bracketed(u"(", derivative->First.Object(), u")");
  return false;
}

// Reads the children as integrand, variable, lower bound and upper bound. Missing bounds leave
// empty rows so that munderover keeps its three children, while a missing integrand or variable is
// left out entirely.
bool MathMLConverter::PresentationVisitor::VisitIntegral(LinearMathObject* object, bool entering) {
  if (!entering) return true;
  const LMOGetInternalObjects children(object);
  buffer_.OpenElement(u"mrow");
  buffer_.OpenElement(u"munderover");
  Operator(u"\u222B");
  NestedRow(children.At(2));
  NestedRow(children.At(3));
  buffer_.CloseElement(u"munderover");
  buffer_.CloseElement(u"mrow");
  if (children.At(0) != nullptr) NestedRow(children.At(0));
  if (children.At(1) != nullptr) {
    buffer_.OpenElement(u"mrow");
    Identifier(u"d");
    Nested(children.At(1));
    buffer_.CloseElement(u"mrow");
  }
  return false;
}

// The cells are written on entering, but mtable is closed on leaving, which Apply calls in spite
// of the false answer. Closing it in both places would unbalance the tags and the indentation.
bool MathMLConverter::PresentationVisitor::VisitArray(LinearMathObject* object, bool entering) {
  if (!entering) {
    buffer_.CloseElement(u"mtable");
    return true;
  }
  auto* grid = static_cast<MathInputArray*>(object);
  buffer_.OpenElement(u"mtable");
  for (int16_t r = 0; r < grid->Rows; ++r) {
    buffer_.OpenElement(u"mtr");
    for (int16_t k = 0; k < static_cast<int16_t>(grid->Columns); ++k) {
      buffer_.OpenElement(u"mtd");
      const LMORef cell = grid->GetCell(r, k);
      Nested(cell.Object());
      buffer_.CloseElement(u"mtd");
    }
    buffer_.CloseElement(u"mtr");
  }
  return false;
}

// Writes only the brackets and an inner row; what stands between them comes from the children,
// visited in place.
bool MathMLConverter::PresentationVisitor::VisitMatrix(LinearMathObject*, bool entering) {
  if (entering) {
    buffer_.OpenElement(u"mrow");
    Operator(u"[");
    buffer_.OpenElement(u"mrow");
  } else {
    buffer_.CloseElement(u"mrow");
    Operator(u"]");
    buffer_.CloseElement(u"mrow");
  }
  return true;
}

bool MathMLConverter::PresentationVisitor::VisitList(LinearMathObject*, bool entering) {
  if (entering) {
    buffer_.OpenElement(u"mrow");
    Operator(u"{");
  } else {
    Operator(u"}");
    buffer_.CloseElement(u"mrow");
  }
  return true;
}

// First stands between the brace and the bar, and Second becomes the subscript of that whole row.
bool MathMLConverter::PresentationVisitor::VisitSimEq(LinearMathObject* object, bool entering) {
  if (!entering) return true;
  auto* system = static_cast<BinaryMathObject*>(object);
  buffer_.OpenElement(u"msub");
  buffer_.OpenElement(u"mrow");
  Operator(u"{");
  Nested(system->First.Object());
  Operator(u"|");
  buffer_.CloseElement(u"mrow");
  NestedRow(system->Second.Object());
  buffer_.CloseElement(u"msub");
  return false;
}

// For the logarithm of 8 to base 2, First is 8 and Second is 2: the base becomes the subscript of
// log, and the argument follows msub in parentheses.
bool MathMLConverter::PresentationVisitor::VisitLog(LinearMathObject* object, bool entering) {
  if (!entering) return true;
  auto* log = static_cast<BinaryMathObject*>(object);
  buffer_.OpenElement(u"msub");
  buffer_.OpenElement(u"mrow");
  Identifier(u"log");
  buffer_.CloseElement(u"mrow");
  NestedRow(log->Second.Object());
  buffer_.CloseElement(u"msub");
  Operator(u"(");
  Nested(log->First.Object());
  Operator(u")");
  return false;
}

// Delta, gamma and Heaviside objects all pass through this unchecked cast, so each of them has to
// be usable as a HeavisideMathObject. No brackets are written here, because the argument is
// fetched in its parenthesized form.
bool MathMLConverter::PresentationVisitor::SpecialFunction(LinearMathObject* object, const char16_t* symbol) {
  auto* function = static_cast<HeavisideMathObject*>(object);
  buffer_.OpenElement(u"mrow");
  Operator(symbol);
  Nested(function->GetParenthesizedArgument().Object());
  buffer_.CloseElement(u"mrow");
  return false;
}

bool MathMLConverter::PresentationVisitor::VisitDelta(LinearMathObject* object, bool entering) {
  return entering ? SpecialFunction(object, u"\u03B4") : true;
}

bool MathMLConverter::PresentationVisitor::VisitGamma(LinearMathObject* object, bool entering) {
  return entering ? SpecialFunction(object, u"\u0393") : true;
}

bool MathMLConverter::PresentationVisitor::VisitHeaviside(LinearMathObject* object, bool entering) {
  return entering ? SpecialFunction(object, u"H") : true;
}

// The order and the argument stand in bracketed rows (an `mo` cannot hold
// elements).
bool MathMLConverter::PresentationVisitor::VisitDeltaDeriv(LinearMathObject* object, bool entering) {
  if (!entering) return true;
  const LMOGetInternalObjects children(object);
  LinearMathObject* order = children.At(1);
  // msup takes exactly two children, the delta row and the order row. Without an order the msup is
  // left out and the second row stays empty, so both tests of order must agree.
  if (order != nullptr) buffer_.OpenElement(u"msup");
  buffer_.OpenElement(u"mrow");
  Identifier(u"\u03B4");
  buffer_.CloseElement(u"mrow");
  buffer_.OpenElement(u"mrow");
  if (order != nullptr) Bracketed(u"(", order, u")");
  buffer_.CloseElement(u"mrow");
  if (order != nullptr) buffer_.CloseElement(u"msup");
  if (children.At(0) != nullptr) Bracketed(u"(", children.At(0), u")");
  return false;
}

// Child 1 becomes the subscript, child 0 follows in parentheses and child 2 in square brackets.
// The inverse form adds a row with -1 as the superscript, and needs msubsup because msub takes
// only two children.
bool MathMLConverter::PresentationVisitor::TransformForm(LinearMathObject* object, const char16_t* symbol,
                                                         bool inverse) {
  const LMOGetInternalObjects children(object);
  const char16_t* scripts = inverse ? u"msubsup" : u"msub";
  buffer_.OpenElement(scripts);
  buffer_.OpenElement(u"mrow");
  Identifier(symbol);
  buffer_.CloseElement(u"mrow");
  NestedRow(children.At(1));
  if (inverse) {
    buffer_.OpenElement(u"mrow");
    buffer_.TextElement(u"mn", u"-1");
    buffer_.CloseElement(u"mrow");
  }
  buffer_.CloseElement(scripts);
  Bracketed(u"(", children.At(0), u")");
  Bracketed(u"[", children.At(2), u"]");
  return false;
}

bool MathMLConverter::PresentationVisitor::VisitFourier(LinearMathObject* object, bool entering) {
  return entering ? TransformForm(object, u"\u2131", false) : true;
}

bool MathMLConverter::PresentationVisitor::VisitInvFourier(LinearMathObject* object, bool entering) {
  return entering ? TransformForm(object, u"\u2131", true) : true;
}

bool MathMLConverter::PresentationVisitor::VisitLaplace(LinearMathObject* object, bool entering) {
  return entering ? TransformForm(object, u"\u2112", false) : true;
}

bool MathMLConverter::PresentationVisitor::VisitInvLaplace(LinearMathObject* object, bool entering) {
  return entering ? TransformForm(object, u"\u2112", true) : true;
}

// d^n/(d x^n)(f): the variable and the order stand in rows where an `mi`
// could not hold them.
bool MathMLConverter::PresentationVisitor::VisitNthDerivative(LinearMathObject* object, bool entering) {
  // Reads the children as function, variable and order. For f, x, 3 the numerator is d with
  // superscript 3, and the denominator is the row d x with superscript 3, so the order is written
  // twice, each time by a fresh visitor.
  if (!entering) return true;
  const LMOGetInternalObjects children(object);
  buffer_.OpenElement(u"mfrac");
  buffer_.OpenElement(u"msup");
  buffer_.OpenElement(u"mrow");
  Identifier(u"d");
  buffer_.CloseElement(u"mrow");
  NestedRow(children.At(2));
  buffer_.CloseElement(u"msup");
  buffer_.OpenElement(u"mrow");
  buffer_.OpenElement(u"msup");
  buffer_.OpenElement(u"mrow");
  Identifier(u"d");
  NestedRow(children.At(1));
  buffer_.CloseElement(u"mrow");
  buffer_.OpenElement(u"mrow");
  NestedRow(children.At(2));
  buffer_.CloseElement(u"mrow");
  buffer_.CloseElement(u"msup");
  buffer_.CloseElement(u"mrow");
  buffer_.CloseElement(u"mfrac");
  Bracketed(u"(", children.At(0), u")");
  return false;
}
