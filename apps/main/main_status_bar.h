// The status bars of the algebra work areas: four button fields that show
// and switch the setup. RUNCASButtonStatusBar is the Main work area's:
// Algebra/Assistant (field 2, or the Base-N radix while one is shown),
// Standard/Decimal (3), Real/Complex (4) and the angle unit (5).
// SequenceRUNCASButtonStatusBar is the Sequence application's RUN window's,
// without field 2. Tapping a field switches its setting and posts command
// 1911, so that the work area follows the change.
#pragma once

#include <cstdint>

#include "guikit/widgets/windows/status_bar.h"

// Field ids and widths (pixels).
enum : uint16_t {
  kStatusFieldMode = 2,
  kStatusFieldDecimal = 3,
  kStatusFieldComplex = 4,
  kStatusFieldAngle = 5,
};
constexpr uint16_t kStatusFieldModeWidth = 66;
constexpr uint16_t kStatusFieldDecimalWidth = 96;
constexpr uint16_t kStatusFieldComplexWidth = 48;
constexpr uint16_t kStatusFieldAngleWidth = 44;

// The command posted after every change made in the bar.
constexpr uint16_t kCmdStatusBarSetupChanged = 1911;

// The text of the message in the current language ("" when it has none).
const char* MainMessageText(int32_t id);
// "Bin", "Oct", "Dec" or "Hex" for the radix 2, 8, 10 or 16; null otherwise.
const char* BaseNModeName(uint32_t radix);

class RUNCASButtonStatusBar : public PegButtonStatusBar {
 public:
  RUNCASButtonStatusBar();
  int32_t HandleMessage(const PegMessage& message) override;
  // The fields from the setup; Assistant mode sets Standard.
  virtual void Refresh();

  // The radix of the Base-N mode the work area shows here, 0 none.
  uint32_t baseMode = 0;
};

class SequenceRUNCASButtonStatusBar : public PegButtonStatusBar {
 public:
  SequenceRUNCASButtonStatusBar();
  int32_t HandleMessage(const PegMessage& message) override;
  // Fields 3 to 5 from the setup, then the bar is drawn at once.
  virtual void Refresh();

  uint32_t baseMode = 0;
};
