#include "apps/statistics/wizard/sw_panel.h"

#include "guikit/core/peg_message.h"

SWPanel::SWPanel(const PegRect& rect) : PegWindow(rect, 2) {
  AddStatus(0x20);
  y_ = rect.top + 10;
}

void SWPanel::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  LayoutFields();
  PegWindow::Resize(rect);
}

void SWPanel::NotifyOwner() {
  if (parent == nullptr) return;
  PegMessage notice(kSWNotifyMessage, parent, this);
  parent->HandleMessage(notice);
}
