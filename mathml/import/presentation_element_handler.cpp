/*
 * Builds 2D math objects from presentation markup, bottom up. A container's start opens a new row
 * of items in the reader, its children add their objects to that row, and its end turns the row
 * into one or two objects for the enclosing row. Tokens add straight to the current row, and
 * `math` joins the outermost row into the result. The pushes at the start and the pops at the end
 * must therefore match for each kind.
 */
#include "mathml/import/presentation_element_handler.h"

#include <algorithm>

#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "mathobjects/two_d/unary_math_object.h"

namespace {

using Kind = PresentationElementHandler::Kind;

// Compared with the first character of converted calculator text, not with the Unicode text of the
// element.
constexpr uint16_t kIntegralSign = 0xEE53;

std::u16string AttributeOr(const XMLParser::Attributes& attributes, const char16_t* name, const char16_t* otherwise) {
  const auto it = attributes.find(name);
  return it != attributes.end() ? it->second : std::u16string(otherwise);
}

bool TextIs(const LMORef& object, const char* text) { return std::string(LinearTextOf(object).Text()) == text; }

}  // namespace

void RegisterPresentationHandlers(PresentationMathMLParser& reader) {
  static const struct {
    const char16_t* name;
    Kind kind;
  } kElements[] = {
      {u"math", Kind::kMath},       {u"mi", Kind::kToken},         {u"mn", Kind::kToken},
      {u"mtext", Kind::kToken},     {u"mo", Kind::kOperator},      {u"ms", Kind::kString},
      {u"mrow", Kind::kRow},        {u"mtd", Kind::kRow},          {u"mfenced", Kind::kFenced},
      {u"mfrac", Kind::kFraction},  {u"msqrt", Kind::kSquareRoot}, {u"mroot", Kind::kRoot},
      {u"msup", Kind::kPower},      {u"msub", Kind::kScripts},     {u"msubsup", Kind::kScripts},
      {u"munderover", Kind::kScripts}, {u"mphantom", Kind::kPhantom}, {u"mtr", Kind::kTableRow},
      {u"mtable", Kind::kTable},
  };
  for (const auto& element : kElements)
    reader.Xml().RegisterHandler(element.name, new PresentationElementHandler(&reader, element.kind));
}

void PresentationElementHandler::StartElement(const std::u16string&, const XMLParser::Attributes&) {
  // `math` itself is not counted, here or in EndElement, so the nesting bound applies to what lies
  // inside it.
  if (kind_ != Kind::kMath) reader_->EnterElement();
  switch (kind_) {
    case Kind::kMath: reader_->done = 1; return;
    case Kind::kToken:
    case Kind::kOperator:
    case Kind::kString: return;
    // Kinds that reach this line must reach PopRow in EndElement; the token kinds return above
    // because they have no row of their own.
    default: reader_->PushRow(); return;
  }
}

LMORef PresentationElementHandler::RowObject() const {
  const size_t count = reader_->Count();
  LMORef joined = reader_->JoinAll();
  if (count < 2) return joined;
  // Two items need their own case: Range(1, 0) is not empty but runs backwards and would return
  // both delimiters. With "|", "x", "|" the count is 3 and Range(1, 1) gives "x".
  const LMORef first = reader_->Item(0), last = reader_->Item(count - 1);
  // Nothing between the delimiters: an empty absolute value or parentheses.
  const LMORef inner = count == 2 ? LMORef(new StringMathObject(QVString())) : reader_->Range(1, count - 2);
  if (TextIs(first, "|") && TextIs(last, "|")) return LMORef(new AbsMathObject(inner));
  const bool round = TextIs(first, "(") && TextIs(last, ")");
  const bool square = TextIs(first, "[") && TextIs(last, "]");
  // Tested before the parentheses, which would otherwise take a grid in round brackets. Square
  // brackets without a grid match neither case and stay ordinary joined items.
  if ((round || square) && count >= 3 && reader_->Item(1)->GetKind() == kLmoKindGrid)
    return LMORef(new MatrixMathObject(reader_->Item(1)));
  if (round) return LMORef(new ParenthesesMathObject(inner));
  return joined;
}

LMORef PresentationElementHandler::TableObject() const {
  const size_t rows = reader_->Count();
  // Item gives an empty run when there are no rows, so the kind test below has an object to ask.
  const LMORef first = reader_->Item(0);
  // Cell positions are passed as int16_t, which limits the rows to 0x7FFF.
  if (rows == 0 || rows > 0x7FFF || first->GetKind() != kLmoKindGrid) return LMORef();
  // The first row sets the width. If it has 2 cells, a third cell in a later row is dropped, and a
  // shorter row leaves its remaining cells as the new table made them.
  const uint16_t columns = static_cast<const MathInputArray*>(first.Get())->Columns;
  if (columns == 0) return LMORef();
  auto* table = new SMathInputArray(static_cast<int16_t>(rows), columns);
  for (size_t r = 0; r < rows; ++r) {
    const LMORef row = reader_->Item(r);
    if (row->GetKind() != kLmoKindGrid) continue;
    const auto* cells = static_cast<const SMathInputArray*>(row.Get());
    for (uint16_t c = 0; c < columns && c < cells->Columns; ++c)
      table->SetCell(static_cast<int16_t>(r), static_cast<int16_t>(c), cells->GetCell(0, static_cast<int16_t>(c)));
  }
  return LMORef(table);
}

void PresentationElementHandler::EndElement(const std::u16string&, const std::u16string& text,
                                            const XMLParser::Attributes& attributes) {
  PresentationMathMLParser& r = *reader_;
  if (kind_ != Kind::kMath) r.LeaveElement();
  LMORef built, extra;
  // Past the nesting bound nothing more is built; the text fails at its end.
  if (r.TooDeep() && kind_ != Kind::kMath) {
    // StartElement pushed a row even past the bound, so it is popped here to keep the stack in
    // step.
    if (kind_ != Kind::kToken && kind_ != Kind::kOperator && kind_ != Kind::kString) r.PopRow();
    return;
  }
  switch (kind_) {
    case Kind::kMath: {
      // Integrals are gathered while their body and differential are still separate items; after
      // joining they would be elements inside one object.
      r.GatherIntegrals();
      const LMORef all = r.JoinAll();
      if (all.Object() != nullptr) r.result = all;
      // Clearing done makes Parse fail, even though a partial result may have been stored.
      r.done = r.TooDeep() ? 0 : 1;
      return;
    }
    case Kind::kToken: r.AddItem(LMORef(new StringMathObject(MathMLParser::ToCalculatorString(text)))); return;
    case Kind::kOperator:
      // The invisible function application is no character of a formula.
      if (!text.empty() && text[0] == 0x2061) return;
      r.AddItem(LMORef(new StringMathObject(MathMLParser::ToCalculatorString(text))));
      return;
    case Kind::kString: {
      // A missing quote attribute means a double quote; with lquote "(" and rquote ")" the text ab
      // becomes (ab).
      const QVString quoted = QVString::Concat(
          QVString::Concat(MathMLParser::ToCalculatorString(AttributeOr(attributes, u"lquote", u"\"")),
                           MathMLParser::ToCalculatorString(text)),
          MathMLParser::ToCalculatorString(AttributeOr(attributes, u"rquote", u"\"")));
      r.AddItem(LMORef(new StringMathObject(quoted)));
      return;
    }
    case Kind::kRow:
      r.GatherIntegrals();
      built = RowObject();
      break;
    case Kind::kFenced: {
      // Only a missing attribute means a comma; an empty one joins the items with nothing between
      // them. A fence without items joins to null and adds nothing.
      const LMORef joined = r.JoinWithSeparators(AttributeOr(attributes, u"separators", u","));
      if (joined.Object() != nullptr) built = LMORef(new ListMathObject(joined));
      break;
    }
    case Kind::kFraction:
      // With any other number of items nothing is built, and the row's items are dropped by
      // PopRow.
      if (r.Count() == 2) built = LMORef(new DivideMathObject(r.Item(0), r.Item(1)));
      break;
    case Kind::kRoot:
      if (r.Count() == 2) built = LMORef(new RootMathObject(r.Item(0), r.Item(1)));
      break;
    case Kind::kSquareRoot:
      if (r.Count() >= 1) built = LMORef(new SquareRootMathObject(r.JoinAll()));
      break;
    case Kind::kPower:
      // The calculator's power holds its exponent and follows its base.
      if (r.Count() == 2) {
        built = r.Item(0);
        extra = LMORef(new PowerMathObject(r.Item(1)));
      }
      break;
    case Kind::kScripts: {
      const QVString head = LinearTextOf(r.Item(0));
      if (head.ByteLength() > 0 && head.CharAt(head.Text()) == kIntegralSign) {
        // The order is body, lower bound, upper bound, variable. In `msubsup` with three children,
        // items 3 and 4 lie past the end and come back as empty runs; GatherIntegrals later fills
        // them from the neighbours in the enclosing row.
        built = LMORef(new IntegralMathObject(r.Item(3), r.Item(1), r.Item(2), r.Item(4)));
      } else {
        // Other scripts are joined side by side, so x with the subscript 1 reads x1.
        built = r.JoinAll();
      }
      break;
    }
    case Kind::kPhantom: {
      // The hidden content keeps its length in characters: "ab" becomes two blanks, and empty
      // content adds nothing.
      const int16_t n = LinearTextOf(r.JoinAll()).CharCount();
      if (n >= 1) built = LMORef(new StringMathObject(QVString(std::string(static_cast<size_t>(n), ' ').c_str())));
      break;
    }
    case Kind::kTableRow: built = r.MakeRowArray(); break;
    case Kind::kTable: built = TableObject(); break;
  }
  // The pop comes first, since an item added before it would land in the finished row and be lost
  // with it. The base is then added ahead of its power.
  r.PopRow();
  if (built.Object() != nullptr) r.AddItem(built);
  if (extra.Object() != nullptr) r.AddItem(extra);
}
