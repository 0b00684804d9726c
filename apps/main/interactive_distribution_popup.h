// RUNCASInteractiveDistributionPopup: the dialog of the 24 distribution
// commands of the Interactive menu: a labelled field per argument (labels
// and help texts from the statistics calculation table), a help line for
// the field with the focus and, for invNormCDf, a box for the tail.
#pragma once

#include <cstdint>
#include <string>

#include "apps/main/interactive_dialog.h"

class PegComboBox;
class PegTextBox;

class RUNCASInteractiveDistributionPopup : public RUNCASIntractive {
 public:
  RUNCASInteractiveDistributionPopup(const char* title, char* selection, uint16_t distributionId);

  int32_t HandleMessage(const PegMessage& message) override;
  // invNormCDf: the chosen tail as "L", "C" or "R" and a comma before the
  // argument text; empty when no tail is chosen.
  QVString FinishArguments(const QVString& arguments) const;
  PegComboBox* TailBox() const { return tailBox; }
  PegTextBox* HelpBox() const { return helpBox; }

 private:
  void ShowHelp(int argument);

  PegTextBox* helpBox = nullptr;
  uint32_t distributionId = 0;
  uint32_t argumentOffset = 0;
  PegComboBox* tailBox = nullptr;
};

// The initial text of field fieldIndex (0 for 810, then 800 on): the
// selection for the first, the standard deviation 1 and mean 0 of the
// normal distribution's commands, else empty.
std::string DistributionDefaultText(const char* selection, uint16_t distributionId, int fieldIndex);
// The tail argument for the box position (0 Left, 1 Center, 2 Right) before
// the arguments; empty for any other position.
std::string DistributionTailArguments(const std::string& arguments, int position);
