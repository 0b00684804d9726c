// BinWidthDialog ("Bin Width"): the start and the width of a histogram's
// bins, each typed as one number. The start shown is moved down by whole
// bin widths to the bin holding the data's smallest value. OK takes the
// values only when the width is above 0; otherwise "ERROR!" / "Domain"
// shows and the dialog stays open with the values as typed.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "numbers/engine/bcd_records.h"

class QVOBCDEdit;

inline constexpr int16_t kBinFieldWidth = 120;

class BinWidthDialog : public QVAutoFitDialog {
 public:
  // OK writes the typed start and width back.
  BinWidthDialog(OBCD* start, OBCD* width, const OBCD& dataMin, const OBCD& dataMax);

  int32_t HandleMessage(const PegMessage& message) override;
  uint32_t ValidateAll() override;

  QVOBCDEdit* StartEdit() const { return startEdit_; }
  QVOBCDEdit* WidthEdit() const { return widthEdit_; }

 private:
  QVOBCDEdit* startEdit_ = nullptr;
  QVOBCDEdit* widthEdit_ = nullptr;
  OBCD* start_;
  OBCD* width_;
};

// The start the dialog shows: start - Int((start - dataMin) / width) * width
// when dataMin < start - 1E-10 and width > 1E-10, else start.
OBCD AlignedBinStart(const OBCD& start, const OBCD& width, const OBCD& dataMin);
