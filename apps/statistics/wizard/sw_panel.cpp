/*
 * Gives the wizard's panels their shared handling of layout on resize, focus, row-wise scrolling
 * and the direct notice to the parent.
 */
#include "apps/statistics/wizard/sw_panel.h"

#include <algorithm>

#include "guikit/core/peg_message.h"

namespace {

// The pitch of a panel's rows (a text field's 32 pixels, a drop-down's 39).
constexpr int16_t kSWRowStep = 32;

}  // namespace

SWPanel::SWPanel(const PegRect& rect) : PegWindow(rect, 2) {
  AddStatus(0x20);
  y_ = rect.top + 10;
}

void SWPanel::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  // Runs between two base resizes, so the second one sees the fields as laid out for the new
  // rectangle.
  LayoutFields();
  PegWindow::Resize(rect);
}

PegThing* SWPanel::GetFocusTarget() {
  PegThing* kept = parent != nullptr ? parent->GetFocusTarget() : nullptr;
  if (kept != this && IsAncestorOf(kept)) return kept;
  return PegWindow::GetFocusTarget();
}

void SWPanel::GetVScrollInfo(PegScrollInfo& info) {
  PegWindow::GetVScrollInfo(info);
  // With 200 pixels visible a step of 1 becomes 32; with 20 visible it becomes 20.
  if (rowScroll_) info.step = std::max<int16_t>(info.step, std::min(kSWRowStep, info.visible));
}

void SWPanel::ScrollByRows() {
  rowScroll_ = true;
  SetScrollMode(kScrollVAuto);
}

void SWPanel::NotifyOwner() {
  if (parent == nullptr) return;
  PegMessage notice(kSWNotifyMessage, parent, this);
  parent->HandleMessage(notice);
}
