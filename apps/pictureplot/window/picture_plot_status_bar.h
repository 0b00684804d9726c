// PicturePlotStatusBar: the graph window's status bar, whose fields are
// buttons. Beside the text field (id 1) it can carry the slider button
// (id 6, the character 0xEEC0), which brings back a hidden floating slider
// window with a short zoom from the button to the window.
#pragma once

#include <cstdint>

#include "guikit/widgets/windows/status_bar.h"
#include "storage/objects/qv_string.h"

inline constexpr uint16_t kPicturePlotStatusTextField = 1;
inline constexpr uint16_t kPicturePlotSliderButtonField = 6;
// The slider button's clicked signal (128 + 16 x 6 + 8).
inline constexpr uint16_t kMsgPicturePlotSliderButton = 232;

class PicturePlotStatusBar : public PegButtonStatusBar {
 public:
  PicturePlotStatusBar() = default;

  int32_t HandleMessage(const PegMessage& message) override;

  // Only on a bar whose kit id is 0. show: the fields are made anew, the
  // text (202 pixels) and the slider button (60); else the button's text
  // is emptied. The bar is drawn again.
  void SetSliderButton(bool show, const QVString& text);
};
