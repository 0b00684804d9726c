// IADiffCalcStatusBar: the status bar of the interactive differential
// calculus, with two buttons: the angle unit (field 2; a tap cycles Rad ->
// Deg -> Gra -> Rad) and the complex mode (field 3; a tap switches Real and
// Cplx). After either every window learns that the setup changed (command
// 1911).
#pragma once

#include <cstdint>

#include "guikit/widgets/windows/status_bar.h"

class QVModuleWindow;

namespace diffcalc {

inline constexpr uint16_t kAngleField = 2;
inline constexpr uint16_t kComplexField = 3;

class IADiffCalcStatusBar : public PegButtonStatusBar {
 public:
  IADiffCalcStatusBar();

  int32_t HandleMessage(const PegMessage& message) override;
  // The fields show the current angle unit and complex mode.
  void UpdateModeFields();
  // A field's text ("" when there is none).
  const char* FieldText(uint16_t id);
};

// Inside one drawing pair the module's status bar (when it has one) shows
// the current modes and is drawn again.
void RefreshModeFields(QVModuleWindow* module);

}  // namespace diffcalc
