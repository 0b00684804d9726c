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

class PresentationMathMLParser : public MathMLParser {
 public:
  // Layout elements nested deeper than the kernel's tree bound make the
  // text fail: nothing is built that deep (later walks over the objects
  // recurse).
  static constexpr size_t kMaxNesting = kCasMaxTreeDepth;

  void RegisterHandlers() override;
  // True once an element lies deeper than kMaxNesting.
  bool TooDeep() const { return tooDeep_; }

  // The current row is saved at a layout element's start and restored at
  // its end, after the element has read what its children built.
  void PushRow();
  void PopRow();
  void AddItem(const LMORef& item) { items.push_back(item); }
  // Item i, or a new empty run past the end.
  LMORef Item(size_t i) const;
  size_t Count() const { return items.size(); }
  // The items from..to (either direction) as a row; null past the end.
  LMORef Range(size_t from, size_t to) const;
  // All items as one row: null for none, the item itself for one.
  LMORef JoinAll() const;
  // The items with separator runs between them (the i-th character of
  // separators between items i and i + 1, the last one past its end).
  LMORef JoinWithSeparators(const std::u16string& separators) const;
  // One grid row of the items, null for none.
  LMORef MakeRowArray() const;
  // An integral written with empty integrand and variable, as the export
  // writes it, takes the item after it as its integrand and the next item
  // that starts with "d" as its variable.
  void GatherIntegrals();

  std::vector<LMORef> items;
  std::deque<std::vector<LMORef>> savedRows;

 private:
  bool tooDeep_ = false;
};

// The calculator text of an object (its linear text, flags 0).
QVString LinearTextOf(const LMORef& object);
