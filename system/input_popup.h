// The common one-line input pop-up: a framework dialog (it leaves the soft
// keypad as it is) with a title, a prompt, one text line and OK / Cancel.
// RunInputPopup makes one and runs it modally: 1002 on OK, when the buffer
// holds the entered text (at most maxLength bytes and a NUL); the pop-up is
// gone afterwards.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_dialog.h"

class PegString;

namespace shell {

class CMNPUPInputType1 : public QVDialog {
 public:
  // buffer (maxLength + 1 bytes) holds the initial text; flag is kept for
  // the callers that pass it.
  CMNPUPInputType1(const char* title, const char* prompt, char* buffer, uint16_t maxLength, int flag);
  int32_t HandleMessage(const PegMessage& message) override;

 private:
  char* buffer_;
  uint16_t max_length_;
  PegString* line_ = nullptr;
};

uint16_t RunInputPopup(const char* title, const char* prompt, char* buffer, uint16_t maxLength, int flag);

}  // namespace shell
