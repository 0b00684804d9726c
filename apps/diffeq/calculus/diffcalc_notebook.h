// IADiffCalcNoteBook: the row of tabs "Function", "Tangent", "Deriv" and
// "D Trace" that every page module of the interactive differential calculus
// carries. A tap on another tab first asks the current page's window whether
// it may be left (IADiffCalcBaseWindow::CanLeavePage); a refusal is reported
// when the pen is lifted and the page stays. An accepted change stores the
// page and the first visible tab in the document and runs the page switch.
// Scrolling the tab strip left never asks.
#pragma once

#include <cstdint>

#include "guikit/widgets/windows/resizable_notebook.h"

class QVMainFrame;
class QVModuleWindow;

namespace diffcalc {

class IADiffCalcBaseWindow;
class IADiffCalcDocument;

inline constexpr uint16_t kNotebookId = 3302;

class IADiffCalcNoteBook : public PegResizableNotebook {
 public:
  IADiffCalcNoteBook(const PegRect& rect, QVModuleWindow* opener, IADiffCalcDocument* document, QVMainFrame* frame,
                     uint8_t flag);

  int32_t HandleMessage(const PegMessage& message) override;

  // The current page's window, when it is a page window.
  IADiffCalcBaseWindow* CurrentClient() const;
  // The rectangle of the tab of a page as it is laid out now (empty when the
  // tab is not shown).
  PegRect TabRect(uint8_t page) const;

 private:
  // The page under a pointer on the tab row, or -1.
  int TabAt(uint32_t point) const;
  // The page after a handled message differs from before: the document
  // learns it and the page switch runs.
  void PageChanged(uint8_t before);
  void ReportRefusal();
  // A scroll signal of the tab strip handled by the base notebook.
  int32_t ScrollTabs(const PegMessage& message);

  IADiffCalcDocument* document_ = nullptr;
  uint8_t leaveAllowed_ = 0;
  int16_t refusedRow_ = -1;
  uint8_t pointerOnOtherTab_ = 0;
  uint8_t pageBefore_ = 0;
  uint8_t pageAfter_ = 0;
};

}  // namespace diffcalc
