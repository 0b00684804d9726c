// PresentationMathMLParser: presentation MathML built into the 2D math
// objects bottom-up. Token elements become character runs; layout elements
// wrap what their children built (rows, fractions, roots, powers, tables,
// and the absolute values, parentheses, matrices and integrals that rows
// spell out). Every element it does not know is transparent.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "algebra/core/runtime/tree_depth.h"
#include "mathml/import/mathml_parser.h"
#include "mathobjects/compound_math_object.h"

class PresentationMathMLParser : public MathMLParser {
 public:
  // Elements (token or layout) nested deeper than the kernel's tree bound
  // make the text fail: nothing is built that deep (later walks over the
  // objects recurse). So does a row of more items than a row of the
  // formula editor holds.
  static constexpr size_t kMaxNesting = kCasMaxTreeDepth;
  static constexpr size_t kMaxRowItems = VectoredCompoundLinearMathObject::kMaxElements;

  void RegisterHandlers() override;
  // True once an element lies deeper than kMaxNesting or a row grows past
  // kMaxRowItems: the text fails, and the XML parser stops at once.
  bool TooDeep() const { return tooDeep_; }
  // Every element of the reader's but math, token or layout, is counted
  // open from its start to its end.
  void EnterElement();
  void LeaveElement();

  // The current row is saved at a layout element's start and restored at
  // its end, after the element has read what its children built.
  void PushRow();
  void PopRow();
  void AddItem(const LMORef& item);
  // Item i, or a new empty run past the end.
  LMORef Item(size_t i) const;
  size_t Count() const { return items.size(); }
  // The items from..to (either direction) as a row; null past the end.
  LMORef Range(size_t from, size_t to);
  // All items as one row: null for none, the item itself for one.
  LMORef JoinAll();
  // The items with separator runs between them (the i-th character of
  // separators between items i and i + 1, the last one past its end).
  LMORef JoinWithSeparators(const std::u16string& separators);
  // One grid row of the items, null for none.
  LMORef MakeRowArray() const;
  // An integral written with empty integrand and variable, as the export
  // writes it, takes the item after it as its integrand and the next item
  // that starts with "d" as its variable.
  void GatherIntegrals();

  std::vector<LMORef> items;
  std::deque<std::vector<LMORef>> savedRows;

 private:
  // The parts as one row, built in one pass: a row among them gives its
  // elements, as joining them two by two would splice them, at the cost of
  // the row's length (pairwise joining costs its square). Null for none,
  // the part itself for one; a row past kMaxRowItems fails the text.
  LMORef JoinedRow(std::vector<LMORef> parts);
  // Fails the text and stops the XML parser: nothing more is read.
  void Refuse();

  size_t openElements_ = 0;
  bool tooDeep_ = false;
};

// The calculator text of an object (its linear text, flags 0).
QVString LinearTextOf(const LMORef& object);
