// QVSpringLoadedNotebook: the notebook at the bottom of the Financial
// window. Collapsed, only its 26-pixel tab row shows at the bottom of the
// client area; touching a tab raises it over the page to show that tab's
// page, touching the selected tab again drops it back. Each page has its
// own raised rectangle (the Format page rises higher than the Help page).
// The current tab's text starts with an arrow: up while collapsed, down
// while raised.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "guikit/widgets/windows/resizable_notebook.h"

class QVSpringLoadedNotebook : public PegResizableNotebook {
 public:
  static constexpr int16_t kTabRowHeight = 26;

  QVSpringLoadedNotebook(const PegRect& rect, uint8_t pageCount, uint16_t id);

  int32_t HandleMessage(const PegMessage& message) override;

  void SetPageRect(uint8_t page, const PegRect& rect);
  // The tab's label without its arrow.
  void SetTabLabel(uint8_t page, const char* label);
  void SelectPage(uint8_t page);
  void Toggle();
  // Selected and raised / selected and collapsed.
  void ShowPage(uint8_t page);
  void ShowPageLowered(uint8_t page);

  bool IsCollapsed() const { return collapsed_ != 0; }

 private:
  void RenewArrow(uint8_t page, bool on);
  bool HoldsFocus() const;
  void KeepFocusShown(bool held);
  void ResizeParentAndRedraw(const PegRect& old);

  uint32_t collapsed_ = 1;
  std::vector<PegRect> raised_;
  std::vector<std::string> labels_;
};
