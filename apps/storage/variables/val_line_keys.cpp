/*
 * Moves the focus among a window's lines and hands edge moves back through scrollAt, so the window
 * itself changes its records. Both functions answer false for a key they did not use, which lets
 * the caller pass it on.
 */
#include "apps/storage/variables/val_line_keys.h"

#include "framework/file_list/val_line_control.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"

bool MoveAmongLines(const std::vector<ValLineControl*>& lines, uint16_t key, uint8_t& moving,
                    const std::function<void(int step, size_t index)>& scrollAt) {
  if (key != 606 && key != 607) return false;
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != focus) continue;
    const int step = key == 607 ? 1 : -1;
    // Down also counts a disabled next line as the edge: with 3 of 7 lines in use, index 2
    // scrolls.
    const bool atEdge = step > 0 ? i + 1 == lines.size() || !lines[i + 1]->IsEnabled() : i == 0;
    if (atEdge) {
      scrollAt(step, i);
      return true;
    }
    // A step of -1 wraps as size_t and the sum wraps back: 3 becomes 2. Index 0 was handled as the
    // edge.
    ValLineControl* next = lines[i + static_cast<size_t>(step)];
    if (!next->IsEnabled()) return true;
    // Set only around the focus change, so the window can ignore the old line's focus loss.
    moving = 1;
    PegSetFocus(next);
    moving = 0;
    next->SetCurrent(true, 1);
    return true;
  }
  return false;
}

bool CloseButtonKey(PegThing* dialog, PegThing* close, const std::vector<ValLineControl*>& lines, uint16_t key) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr || close == nullptr || manager->GetFocus() != close) return false;
  if (key == kKeyEnter) {
    PegMessage clicked(PegSignalType(close->id, kSignalClicked), dialog, close);
    clicked.iData = close->id;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(clicked);
    return true;
  }
  if ((key == 607 || key == kKeyTab) && !lines.empty() && lines.front()->IsEnabled()) {
    PegSetFocus(lines.front());
    lines.front()->SetCurrent(true, 1);
    return true;
  }
  return false;
}
