// CSVFormatDialog ("CSV Format"): the separator and the decimal mark of the
// CSV tables the list editor (and any other table) saves and opens, kept in
// the "CSV_FMAT" record.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_auto_fit_dialog.h"

class PegComboBox;

inline constexpr uint16_t kCsvSeparatorComboId = 3001;
inline constexpr uint16_t kCsvDecimalComboId = 3002;

class CSVFormatDialog : public QVAutoFitDialog {
 public:
  CSVFormatDialog();
  // OK: both marks ',' show error 157 and keep the dialog; otherwise the
  // choice is stored.
  uint32_t ValidateAll() override;

  PegComboBox* Separator() const { return separator_; }
  PegComboBox* Decimal() const { return decimal_; }

 private:
  PegComboBox* separator_ = nullptr;
  PegComboBox* decimal_ = nullptr;
};

// Runs the dialog modally: 1002 when a format was stored, 1003 otherwise.
uint16_t RunCsvFormatDialog();
