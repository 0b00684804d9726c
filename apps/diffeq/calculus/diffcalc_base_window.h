// IADiffCalcBaseWindow: the base of every page window of the interactive
// differential calculus (the Function page's equation window, the tangent,
// derivative and derivative-trace windows) with the leave-page protocol the
// page notebook runs when the user picks another tab: CanLeavePage answers
// whether the page may be left now (and names the offending row),
// ReportLeaveRefusal tells the user why not, OnLeaveRefused then lets the
// page put the focus on that row or give itself up.
#pragma once

#include <cstdint>

#include "framework/qv_window.h"

namespace diffcalc {

// The title of the refusal box ("ERROR!") and its style.
inline constexpr int32_t kErrorTitleMessage = 340;
inline constexpr uint16_t kRefusalBoxStyle = 0x20;
// The Up and Down keys that move between rows, and Left and Right.
inline constexpr uint16_t kKeyUp = 606;
inline constexpr uint16_t kKeyDown = 607;
inline constexpr uint16_t kKeyLeft = 608;
inline constexpr uint16_t kKeyRight = 609;

class IADiffCalcBaseWindow : public QVWindow {
 public:
  IADiffCalcBaseWindow(const PegRect& rect, uint16_t style) : QVWindow(rect, style) {}

  // A field of the page typed into while scrolled away asks, with message
  // kMsgShowRectangle, to be seen: the page scrolls it into view.
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override { PegWindow::Resize(rect); }

  // The base answers canLeave and leaves row untouched.
  virtual bool CanLeavePage(int16_t& row);
  virtual void OnLeaveRefused(int16_t row);
  // With reportRefusal set, the "ERROR!" box (title and text message 340);
  // its answer, else 0.
  virtual uint16_t ReportLeaveRefusal();

  void SetReportRefusal(uint8_t report) { reportRefusal_ = report; }
  uint8_t GetReportRefusal() const { return reportRefusal_; }

 protected:
  uint8_t canLeave_ = 1;
  uint8_t reportRefusal_ = 0;
};

}  // namespace diffcalc
