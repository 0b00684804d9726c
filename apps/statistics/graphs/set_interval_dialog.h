// "Set Interval": the HStart and HStep of the histograms, confirmed or
// edited before the histograms are prepared; OK stores each value as it
// passes.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_dialog.h"

class PegString;

inline constexpr uint16_t kIntervalStartFieldId = 100;
inline constexpr uint16_t kIntervalStepFieldId = 101;
inline constexpr uint32_t kIntervalClosedAbort = 1167;
inline constexpr uint16_t kIntervalOkId = 1002;
inline constexpr uint16_t kIntervalCancelId = 1003;

class SetInterval : public QVDialog {
 public:
  explicit SetInterval(bool closeAborts);
  int32_t HandleMessage(const PegMessage& message) override;
  // Reads, checks and stores one field (1 HStart, 2 HStep): 0 or the
  // error, which is shown with the focus back on the field.
  int32_t ValidateField(int32_t field);
  // The same without showing the error (the checks alone).
  int32_t CheckAndStoreField(int32_t field);
  // Replaces both fields' texts (calculator text), as typing would.
  void SetFieldTexts(const char* start, const char* step);

 private:
  void FocusField(PegString* field);

  PegString* start_ = nullptr;
  PegString* step_ = nullptr;
  uint8_t firstFocus_ = 1;
  uint8_t closeAborts_ = 0;
};

// Runs the dialog modally: 1002, 1003, 1167 or the standard close result.
uint32_t ExecuteSetInterval(bool closeAborts);
