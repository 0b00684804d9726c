// GeometryViewWindowDialog ("View Window"): the visible world range of a
// drawing window typed as decimal numbers. The three-field form (xmin,
// xmax, ymid, each within ±1000000) serves the Geometry drawing, the
// four-field form (xmin, xmax, ymin, ymax) the spreadsheet's chart. The
// numbers belong to the caller; OK writes them back once they pass the
// checks, Default fills the standard range.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "numbers/engine/bcd_records.h"

class QVOBCDEdit;

// The refusals of the range check: the maximum not above the minimum, and a
// width below 0.0001.
inline constexpr uint32_t kViewRangeOrderMessage = 407;
inline constexpr uint32_t kViewRangeWidthMessage = 410;

class GeometryViewWindowDialog : public QVAutoFitDialog {
 public:
  // A null ymax selects the three-field form (third is the vertical
  // centre); otherwise third is ymin. A header message 0 adds no header.
  GeometryViewWindowDialog(uint32_t headerMessage, OBCD* xmin, OBCD* xmax, OBCD* third, OBCD* ymax);
  // The four-field form under four other prompts (message ids, in order).
  GeometryViewWindowDialog(uint32_t headerMessage, const uint32_t (&prompts)[4], OBCD* first, OBCD* second,
                           OBCD* third, OBCD* fourth);

  int32_t HandleMessage(const PegMessage& message) override;
  // The fields' own checks, then the order of the ends and the width; a
  // refusal is shown and its message id returned.
  uint32_t ValidateAll() override;

  QVOBCDEdit* XMinEdit() const { return editXMin_; }
  QVOBCDEdit* XMaxEdit() const { return editXMax_; }
  QVOBCDEdit* ThirdEdit() const { return editThird_; }
  QVOBCDEdit* YMaxEdit() const { return editYMax_; }

 protected:
  // The field's value, evaluated from its present text.
  static bool FieldValue(QVOBCDEdit* edit, OBCD* out);

  OBCD* targetXMin_;
  OBCD* targetXMax_;
  OBCD* targetThird_;
  OBCD* targetYMax_;
  QVOBCDEdit* editXMin_ = nullptr;
  QVOBCDEdit* editXMax_ = nullptr;
  QVOBCDEdit* editThird_ = nullptr;
  QVOBCDEdit* editYMax_ = nullptr;
};

// Runs the dialog modally; the id of the button that closed it (1002 OK:
// the targets hold the typed range).
uint16_t RunViewWindowDialog(uint32_t headerMessage, OBCD* xmin, OBCD* xmax, OBCD* third, OBCD* ymax);
