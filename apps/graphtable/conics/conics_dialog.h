// ConicsDialog ("Select Conics Form"): ten radio buttons (ids 1280 to 1289),
// each beside the picture of its form, in a scrolling inner window, with OK
// and Cancel; OK writes the chosen form index into the caller's variable.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_dialog.h"

class PegRadioButton;

namespace graphtable {

inline constexpr uint16_t kConicFormFirstButton = 1280;

class ConicsDialog : public QVDialog {
 public:
  explicit ConicsDialog(int32_t* formIndex);
  // OK with no radio button selected is ignored (the dialog stays open);
  // Up and Down move the choice to the form above or below.
  int32_t HandleMessage(const PegMessage& message) override;
  PegWindow* Inner() const { return inner_; }

 private:
  PegRadioButton* SelectedRadio() const;
  void MoveChoice(bool down);

  int32_t* formIndex_;
  PegWindow* inner_ = nullptr;
};

// Runs the dialog modally: 1002 with the index written, else the closing
// button.
uint32_t RunConicsDialog(int32_t* formIndex);

}  // namespace graphtable
