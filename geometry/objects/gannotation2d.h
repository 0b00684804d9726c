// gannotation2D: the formula annotation, a 2D math object shown in natural
// display at an annotation's anchor instead of a plain text. The formula is
// shared with the object it came from (a counted reference) until an edit
// replaces it; the undo copy is an own clone.
#pragma once

#include "geometry/objects/gannotation.h"
#include "mathobjects/linear_math_object.h"

class gannotation2D : public gannotation {
 public:
  // The stream constructor: an empty caption key; Read sets the rest.
  gannotation2D() = default;
  // The formula shown at the anchor (number format (1, 2), not pinned).
  gannotation2D(const OBCDPoint& anchor, const LMORef& shown);

  uint32_t GetTypeCode() const override { return 59; }
  // The annotation's part, then the formula in the math objects' stored form.
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  // A copy at the anchor sharing the formula, with the words, name and
  // caption key; neither number format nor anchoring is copied.
  gobject* CloneInto(gob_list& target) override;
  // The formula on a white box widened by the space its unit needs.
  void Draw(TZWorldWindow* view) override;
  void CopyValueFrom(gobject* other) override;
  void SaveGeometry() override;
  void SwapGeometry() override;

  // A counted copy of the formula.
  LMORef GetFormula() const { return formula; }
  void SetFormula(const LMORef& shown) { formula = shown; }
  // The formula's linear text.
  QVString GetFormulaText() const;
  // The pixels reserved right of the formula for the unit shown after a
  // standard caption (0 without one, or with no unit set).
  int32_t ReservedUnitWidth() const;

  LMORef formula;
  LMORef savedFormula;
};
