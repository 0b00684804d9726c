// gexpression: an annotation whose text is a calculation over the figure's
// measurements. In the formula "@" and a measurement's name stands for its
// value (a final X or Y takes a coordinate of a point value); a reference to
// another expression inserts that one's formula in parentheses. The formula
// is held cut into pieces with their resolved references, in one of two
// lists, so that a failed edit leaves the old formula; each drawing
// evaluates it through the algebra kernel inside "approx(…)" and shows the
// caption and the result or an error message.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gannotation.h"

class gmeasurement;

class gexpression : public gannotation {
 public:
  // One piece of the formula: its characters and, for a reference piece,
  // the measurement or expression it refers to (empty otherwise).
  struct SubExpression {
    QVString text;
    QVLinkableRef reference;
  };

  // The pieces, owned.
  class SubExpList {
   public:
    SubExpList() = default;
    SubExpList(const SubExpList& other);
    SubExpList& operator=(const SubExpList& other);
    void Clear() { pieces.clear(); }
    size_t Count() const { return pieces.size(); }
    SubExpression& At(size_t i) const { return *pieces[i]; }
    SubExpression& Add();

    std::vector<std::unique_ptr<SubExpression>> pieces;
  };

  // The stream constructor.
  gexpression() = default;
  explicit gexpression(const OBCDPoint& anchor);

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t GetTypeCode() const override { return 15; }
  uint32_t GetCEType() const override { return 16; }
  void InheritDoomed() override;
  // Releases the references (a stored cycle of expressions holds itself).
  void Detach() override;
  gobject* CloneInto(gob_list& target) override;
  void CopyValueFrom(gobject* other) override;
  bool IsComputedText() const override { return true; }
  void SaveGeometry() override;
  void SwapGeometry() override;
  void RefreshText() override;
  QVString GetDisplayText() override { return valueText; }

  // A new formula; −1 on success, else the position of the failure with its
  // message in error (the old formula stays). drawing holds the objects the
  // references may name.
  int32_t SetExpressionText(const gob_list* drawing, const QVString& source, QVString* error);
  QVString GetSourceText() const;
  // The pieces' evaluation texts; empty after a cycle of references is met
  // (cycle set).
  QVString GetExpandedText(bool* cycle = nullptr) const;
  static QVString ReferenceTextFor(const gobject* object);
  bool ReferencesName(const QVString& name) const;

  SubExpList& CurrentList() { return subExpressions[currentList]; }
  const SubExpList& CurrentList() const { return subExpressions[currentList]; }

  QVString valueText;
  uint32_t currentList = 0;
  SubExpList subExpressions[2];
  SubExpList savedList;

 private:
  // Whether the piece is accepted (and its reference set).
  bool ResolveReference(SubExpression& piece, const gob_list* drawing, QVString* error) const;
  bool ReferencesNameFrom(const QVString& name, std::set<const gexpression*>& path, int depth) const;
  QVString ExpandedFrom(std::set<const gexpression*>& path, int depth, bool* cycle) const;
  QVString ApproxText(bool* cycle) const;
  // One evaluation, and at most one more after a Break (previous: the text
  // before the first).
  void Evaluate(bool again, const QVString& previous);
};
