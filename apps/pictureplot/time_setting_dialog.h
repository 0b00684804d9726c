// TimeSettingDialog ("Time Setting"): the start and the step of the t
// column, each typed as one number. OK takes them only when
// -1E10 < start < 1E10 and 0 < step < 1E10; otherwise "ERROR!" / "Domain"
// shows and the dialog stays open with the values as typed.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "numbers/engine/bcd_records.h"

class QVOBCDEdit;

inline constexpr int16_t kTimeFieldWidth = 120;

class TimeSettingDialog : public QVAutoFitDialog {
 public:
  // The fields start from the two values; OK writes the typed ones back.
  TimeSettingDialog(OBCD* start, OBCD* step);

  int32_t HandleMessage(const PegMessage& message) override;
  uint32_t ValidateAll() override;

  QVOBCDEdit* StartEdit() const { return startEdit_; }
  QVOBCDEdit* StepEdit() const { return stepEdit_; }

 private:
  QVOBCDEdit* startEdit_ = nullptr;
  QVOBCDEdit* stepEdit_ = nullptr;
  OBCD* start_;
  OBCD* step_;
};

// The four checks: true when start and step are taken.
bool TimeSettingValuesValid(const OBCD& start, const OBCD& step);
