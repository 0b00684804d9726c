// The base of the statistics wizard's panels (start, arguments, results):
// a window over the panel rectangle that the wizard gives it, with the help
// text of its current field, focusing and laying out its fields, and the
// type-14 notice it sends the wizard when its current field or content
// changes.
#pragma once

#include <cstdint>
#include <string>

#include "guikit/core/peg_window.h"

inline constexpr uint16_t kSWNotifyMessage = 14;

class SWPanel : public PegWindow {
 public:
  explicit SWPanel(const PegRect& rect);
  void Resize(const PegRect& rect) override;
  // The text the help box shows for the current field (null: none).
  virtual const char* GetHelpText() { return nullptr; }
  virtual void FocusFirstField() {}
  virtual void LayoutFields() {}
  // The focus given to the panel itself (a tap on its background) goes to
  // the field of it that the wizard keeps, else to the kit's choice.
  PegThing* GetFocusTarget() override;
  // With rows scrolling set, an arrow of the scroll bar moves the fields by
  // a row, the view's height at most.
  void GetVScrollInfo(PegScrollInfo& info) override;

 protected:
  // Tells the wizard (the parent) at once.
  void NotifyOwner();
  // An automatic vertical scroll bar whose arrows move by a row.
  void ScrollByRows();
  int32_t y_ = 0;

 private:
  bool rowScroll_ = false;
};
