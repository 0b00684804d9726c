/*
 * Holds the row of items being built and the stack of enclosing rows that the element handlers
 * work on. Handlers push a row, add items, join or read them by index, and pop back to the
 * enclosing row. Exceeding a limit on nesting or on items sets one lasting flag and stops the XML
 * parser, so that the whole text is refused rather than cut short.
 */
#include "mathml/import/presentation_mathml_parser.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "mathml/import/presentation_element_handler.h"
#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "mathml/unicode_converter.h"

namespace {

LMORef EmptyRun() { return LMORef(new StringMathObject(QVString())); }

bool IsEmptyText(const LMORef& object) { return object.Object() == nullptr || object->Length == 0; }

}  // namespace

QVString LinearTextOf(const LMORef& object) {
  QVString text;
  if (object.Object() != nullptr) object->GetLinearText(text);
  return text;
}

void PresentationMathMLParser::RegisterHandlers() { RegisterPresentationHandlers(*this); }

void PresentationMathMLParser::EnterElement() {
  // The innermost element, a token, adds no level to what is built.
  if (++openElements_ > kMaxNesting + 1) Refuse();
}

// Also called when a row has too many items, so the flag does not mean depth alone. Later calls
// return early, and the parser is stopped once.
void PresentationMathMLParser::Refuse() {
  if (tooDeep_) return;
  tooDeep_ = true;
  xml_.Stop();
}

void PresentationMathMLParser::LeaveElement() {
  if (openElements_ > 0) --openElements_;
}

void PresentationMathMLParser::AddItem(const LMORef& item) {
  if (items.size() >= kMaxRowItems) {
    Refuse();
    return;
  }
  items.push_back(item);
}

LMORef PresentationMathMLParser::JoinedRow(std::vector<LMORef> parts) {
  if (parts.empty()) return LMORef();
  // A single part is returned as it is, so a lone fraction or grid keeps its kind for the callers
  // that test it.
  if (parts.size() == 1) return parts[0];
  std::vector<LMORef> elements;
  elements.reserve(parts.size());
  for (LMORef& part : parts) {
    const uint8_t kind = part->GetKind();
    if (kind == kLmoKindRow || kind == kLmoKindMultiLine) {
      // Rows are spliced in rather than nested: a row of x, +, 1 followed by y gives four
      // elements.
      const auto* row = static_cast<const VectoredCompoundLinearMathObject*>(part.Get());
      elements.insert(elements.end(), row->Elements.begin(), row->Elements.end());
    } else {
      elements.push_back(std::move(part));
    }
  }
  // Checked after splicing, because a few parts can hold many elements.
  if (elements.size() > kMaxRowItems) {
    Refuse();
    return LMORef();
  }
  return LMORef(new VectoredCompoundLinearMathObject(std::move(elements)));
}

void PresentationMathMLParser::PushRow() {
  savedRows.push_back(std::move(items));
  // A moved-from vector has no guaranteed content, so it is cleared explicitly.
  items.clear();
  // The row is already saved when the refusal comes, which keeps the matching PopRow valid.
  if (savedRows.size() > kMaxNesting) Refuse();
}

void PresentationMathMLParser::PopRow() {
  if (savedRows.empty()) {
    items.clear();
    return;
  }
  items = std::move(savedRows.back());
  savedRows.pop_back();
}

// The empty run past the end lets callers use an absent child as an object without a null check.
LMORef PresentationMathMLParser::Item(size_t i) const { return i < items.size() ? items[i] : EmptyRun(); }

// Both ends are included, and from > to returns the items in reverse: 2 to 0 gives items 2, 1, 0.
LMORef PresentationMathMLParser::Range(size_t from, size_t to) {
  if (from >= items.size() || to >= items.size()) return LMORef();
  std::vector<LMORef> parts;
  if (from <= to) {
    parts.assign(items.begin() + static_cast<std::ptrdiff_t>(from), items.begin() + static_cast<std::ptrdiff_t>(to) + 1);
  } else {
    // Comparing before the decrement lets the unsigned index reach 0 and stop there.
    for (size_t i = from + 1; i-- > to;) parts.push_back(items[i]);
  }
  return JoinedRow(std::move(parts));
}

LMORef PresentationMathMLParser::JoinAll() { return JoinedRow(items); }

LMORef PresentationMathMLParser::JoinWithSeparators(const std::u16string& separators) {
  std::vector<LMORef> parts;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0 && !separators.empty()) {
      QVString separator;
      // The last separator repeats: ";," between a, b, c, d gives a;b,c,d. The test for empty
      // separators above keeps size() - 1 from wrapping.
      UnicodeConverter::FromUnicode(separator, std::u16string(1, separators[std::min(i - 1, separators.size() - 1)]));
      parts.push_back(LMORef(new StringMathObject(separator)));
    }
    parts.push_back(items[i]);
  }
  return JoinedRow(std::move(parts));
}

LMORef PresentationMathMLParser::MakeRowArray() const {
  if (items.empty() || items.size() > 0xFFFF) return LMORef();
  // A table row is a grid of height 1, whose cells TableObject later copies from row 0.
  auto* grid = new SMathInputArray(1, static_cast<uint16_t>(items.size()));
  for (size_t i = 0; i < items.size(); ++i) grid->SetCell(0, static_cast<int16_t>(i), items[i]);
  return LMORef(grid);
}

void PresentationMathMLParser::GatherIntegrals() {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].Object() == nullptr || items[i]->GetKind() != kLmoKindIntegral) continue;
    auto* integral = static_cast<IntegralMathObject*>(items[i].Object());
    // An integral that already has a body or variable is left alone, so a pass over an enclosing
    // row does not fill it twice.
    if (!IsEmptyText(integral->Body) || !IsEmptyText(integral->Variable) || i + 1 >= items.size()) continue;
    // The differential: the next item whose text starts with "d".
    size_t d = i + 2;
    while (d < items.size() && LinearTextOf(items[d]).Text()[0] != 'd') ++d;
    LMORef variable = EmptyRun();
    // The leading "d" is cut off: for the items integral, f, dx the body is f and the variable x.
    // Without a differential the variable stays an empty run.
    if (d < items.size()) variable = LMORef(new StringMathObject(LinearTextOf(items[d]).RightFrom(1)));
    items[i] = LMORef(new IntegralMathObject(items[i + 1], integral->LowerBound, integral->UpperBound, variable));
    // The differential lies behind the body, so it is erased first; the other order would shift
    // its index.
    if (d < items.size()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(d));
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i + 1));
  }
}

bool ParsePresentationMathML(const std::u16string& text, LMORef& result) {
  // Parse resets neither the rows nor the nesting count nor the refusal flag, so a reader serves
  // one text.
  PresentationMathMLParser reader;
  return reader.Parse(text, result);
}
