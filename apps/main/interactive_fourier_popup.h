// RUNCASIntractiveFourierPopup: the dialog of fourier and invFourier
// (transform mode: expression, variable, parameter) and of FFT and IFFT
// (list mode: the list alone), with a box for the convention whose position
// goes into the command as its last argument.
#pragma once

#include <cstdint>
#include <string>

#include "apps/main/interactive_dialog.h"

class PegComboBox;

class RUNCASIntractiveFourierPopup : public RUNCASIntractive {
 public:
  RUNCASIntractiveFourierPopup(const char* title, char* selection, bool listMode);

  // The argument text (ending in ")") with "," and the convention digit
  // put before its ")".
  QVString FinishArguments(const QVString& arguments) const;
  PegComboBox* ConventionBox() const { return conventionBox; }

 private:
  PegComboBox* conventionBox = nullptr;
  bool listMode = false;
};

// The digit of a box position: '0' plus it.
std::string FourierFinishedArguments(const std::string& arguments, int position);
