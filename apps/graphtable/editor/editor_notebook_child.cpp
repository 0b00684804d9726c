/*
 * Keeps the lines of a notebook's page client stacked and the focused math window in sight. The
 * focus is asked from the presentation manager on each call, so no focus state is held here. Both
 * scroll functions give up unless the focused window lies inside the given client, then shift the
 * whole client by one vertical distance through ScrollClient.
 */
#include "apps/graphtable/editor/editor_notebook_child.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "guikit/widgets/windows/notebook.h"

namespace graphtable {

MathWindowQV* FocusedMathWindow() {
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? dynamic_cast<MathWindowQV*>(manager->GetFocus()) : nullptr;
}

PegNotebook* FindNotebookChild(const PegWindow* window) {
  if (window == nullptr) return nullptr;
  for (PegThing* c = window->first_child; c != nullptr; c = c->next)
    if (c->type_code == kTypeNotebook) return static_cast<PegNotebook*>(c);
  return nullptr;
}

void FitNotebookToClient(PegWindow* window) {
  if (PegNotebook* book = FindNotebookChild(window)) book->Resize(window->client);
}

void RestackLineWindows(PegThing* client, const std::vector<PegThing*>& lines, const PegThing* from) {
  // When from is given but is not among the lines, this stays false and no line moves.
  bool after = from == nullptr;
  int16_t top = client != nullptr ? client->client.top : 0;
  if (!lines.empty() && from == nullptr) top = lines.front()->outer.top;
  for (PegThing* line : lines) {
    if (line == from) {
      after = true;
      top = I16(line->outer.bottom + 2);
      continue;
    }
    if (!after) continue;
    if (line->outer.top != top) line->Relocate(0, I16(top - line->outer.top));
    // Read after the move, so one line's change of height carries down to the lines below. A
    // bottom of 20 puts the next top at 22 and leaves row 21 blank.
    top = I16(line->outer.bottom + 2);
  }
  if (auto* window = dynamic_cast<PegWindow*>(client)) window->CheckAutoScroll();
}

namespace {

// Scrolls the page client by dy; the scroll bar follows and the client is
// redrawn.
void ScrollClient(PegThing* client, int16_t dy) {
  if (auto* window = dynamic_cast<PegWindow*>(client)) {
    window->Scroll(0, dy, false);
    window->CheckAutoScroll();
  }
  client->Invalidate();
  client->Draw();
}

}  // namespace

void ScrollFocusedFieldIntoView(PegThing* client, bool alignTop) {
  MathWindowQV* focus = FocusedMathWindow();
  if (focus == nullptr || client == nullptr || !client->IsAncestorOf(focus)) return;
  const PegRect area = client->client;
  const PegRect r = focus->outer;
  if (r.top >= area.top && r.bottom <= area.bottom) return;
  const bool taller = r.bottom - r.top > area.bottom - area.top;
  // With an area from 20 to 100, a field at 90 to 120 moves by -20 to end at 100, and one whose
  // top is 5 moves by 15.
  ScrollClient(client, (alignTop || taller || r.top < area.top) ? I16(area.top - r.top) : I16(area.bottom - r.bottom));
}

void ShowTypedFocusedField(PegThing* client) {
  MathWindowQV* focus = FocusedMathWindow();
  if (focus == nullptr || client == nullptr || !client->IsAncestorOf(focus)) return;
  const PegRect area = client->client;
  // A field that fits is shown whole; a taller one without a shown caret has only its top to go
  // by.
  if (focus->outer.bottom - focus->outer.top <= area.bottom - area.top || focus->CaretShown == 0) {
    ScrollFocusedFieldIntoView(client, false);
    return;
  }
  PegRect caret;
  focus->GetCaretRect(caret);
  if (caret.top >= area.top && caret.bottom <= area.bottom) return;
  ScrollClient(client, caret.top < area.top ? I16(area.top - caret.top) : I16(area.bottom - caret.bottom));
}

}  // namespace graphtable
