// ElemoraStoreDialog: stores a number Elemora shows (an element's weight or
// a constant's value) into a calculator variable whose name, optionally
// "folder\name", the user types; its list button opens the Variable
// Manager. OK refuses a reserved name (error 35) and, when the store fails,
// shows the store's error and keeps the dialog open with nothing stored.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "numbers/engine/bcd_records.h"

class PegString;
namespace shell {
class QVMCSVarEdit;
}

namespace elemora {

class ElemoraStoreDialog : public QVAutoFitDialog {
 public:
  // prompt: message id of the value's prompt (kNoMessage: none).
  ElemoraStoreDialog(uint32_t prompt, const std::string& value);

  int32_t HandleMessage(const PegMessage& message) override;

  PegString* ValueField() const { return value_; }
  shell::QVMCSVarEdit* NameField() const { return name_; }
  // The OK step after the fields validated: 0 when the number was stored,
  // else the error code shown (4, 35, 47 or 64).
  uint32_t Store();
  // "store value=TEXT name=TEXT": the two fields as shown.
  void Dump(std::FILE* out) const;

 private:
  PegString* value_ = nullptr;
  shell::QVMCSVarEdit* name_ = nullptr;
};

// The calculator error shown for a failed store of McsCreateNumberVariable.
uint32_t StoreErrorFor(int32_t storeResult);
// Reads a value text as one number: at most 63 bytes, the exponent
// character 0xEE 0x03 read as the exponent mark; false for a longer text.
bool ReadStoreValue(const char* text, OBCD* out);

// Builds and runs the dialog; answers its result (1002 after a store).
uint16_t RunStoreDialog(uint32_t prompt, const std::string& value);

}  // namespace elemora
