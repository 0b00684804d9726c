/*
 * Sorts the strips of a top-down walk into those above, inside and below a horizontal band, and
 * selects the part of each math window that the band covers. The walk must run from the top, since
 * the first strip below the band ends it and the last strip above is remembered until an inside
 * one appears.
 */
#include "framework/controls/qv_layout_band_visitors.h"

#include <algorithm>

#include "framework/draw_bracket.h"
#include "guikit/core/peg_thing.h"

namespace {

const PegRect* OuterOf(WorksheafContainer* strip) {
  PegThing* thing = strip != nullptr ? strip->StripThing() : nullptr;
  return thing != nullptr ? &thing->outer : nullptr;
}

}  // namespace

SelectVisitor::SelectVisitor(QVPoint a, QVPoint b) {
  if (a.y < b.y) {
    start = a;
    end = b;
  } else {
    start = b;
    end = a;
  }
}

uint32_t SelectVisitor::Visit(WorksheafContainer* strip) {
  const PegRect* r = OuterOf(strip);
  if (r == nullptr) return 0;
  // Touching an edge is not crossing: for a band from 100 to 200, a strip at 40 to 100 is above
  // and one at 200 to 260 is below.
  if (r->bottom <= start.y) {
    previous_strip = strip;
    return 0;
  }
  BandMathWindow* window = strip->GetMathWindow();
  if (r->top >= end.y) {
    VisitBelow(window);
    return 1;
  }
  // VisitAbove is called once, for the nearest strip above, just before the first inside strip;
  // clearing the pointer prevents a repeat.
  if (previous_strip != nullptr) {
    VisitAbove(previous_strip->GetMathWindow());
    previous_strip = nullptr;
  }
  VisitInside(window);
  if (first_window == nullptr) {
    first_window = window;
    single = 1;
  } else {
    single = 0;
  }
  return 0;
}

void SelectVisitor::VisitAbove(BandMathWindow*) {}
void SelectVisitor::VisitBelow(BandMathWindow*) {}

void SelectVisitor::VisitInside(BandMathWindow* window) {
  PegThing* thing = window != nullptr ? window->Thing() : nullptr;
  if (thing == nullptr) return;
  const PegRect r = thing->outer;
  // A window wholly within the band has its cursor moved to the end and gets no band-selected
  // flag.
  if (r.top >= start.y && r.bottom <= end.y) {
    window->MoveCursorToEnd();
    return;
  }
  QVPoint s = start;
  QVPoint e = end;
  // If the band began above this window, the selection starts at the left edge or further left: x
  // 120 with left edge 10 becomes 10. The end is widened to the right edge in the same way.
  if (start.y < r.top) s.x = std::min(s.x, r.left);
  if (end.y > r.bottom) e.x = std::max(e.x, r.right);
  {
    DrawBracket bracket(thing);
    const int16_t dx = thing->client.left;
    const int16_t dy = thing->client.top;
    const BandPosition first =
        window->PositionAt(QVPoint(static_cast<int16_t>(s.x - dx), static_cast<int16_t>(s.y - dy)));
    const BandPosition second =
        window->PositionAt(QVPoint(static_cast<int16_t>(e.x - dx), static_cast<int16_t>(e.y - dy)));
    // Both ends on one position means there is nothing to select.
    if (first == second) {
      window->HideCursor();
    } else {
      window->StopDragTimer();
      if ((window->StateFlags() & BandMathWindow::kStateCaretToEndOnly) != 0) {
        window->MoveCursorToEnd();
      } else {
        if (window->CaretShown()) window->HideCaret();
        if (window->SelectionDrawn()) window->DrawSelection(0, false);
        window->SetCaretPosition(first);
        window->ExtendSelectionTo(second);
      }
    }
  }
  if ((window->StateFlags() & BandMathWindow::kStateCaretToEndOnly) == 0)
    window->SetStateFlags(static_cast<uint8_t>(window->StateFlags() | BandMathWindow::kStateBandSelected));
}

uint32_t SelectRangeVisitor::Visit(WorksheafContainer* strip) {
  const PegRect* r = OuterOf(strip);
  if (r == nullptr) return 0;
  if (r->bottom <= start.y) return 0;
  if (r->top >= end.y) return 1;
  // Overwritten by each crossing strip, while previous_strip keeps the first.
  last_strip = strip;
  if (previous_strip == nullptr) previous_strip = strip;
  return 0;
}
