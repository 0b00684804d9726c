/*
 * Moves the input focus among fields by comparing their edges on the screen, not their order in
 * the child list. FindChildBelow and FindChildAbove pick among the direct children of a window,
 * FocusUpFrom and FocusDownFrom widen the search to its parent, and MoveFieldFocus climbs on
 * through the enclosing windows up to the presentation manager. A field found this way goes
 * through FocusInputField, which sets the focus, places the caret and scrolls.
 * HandleFieldNavigationKey is the entry for key messages and hands a Tab or arrow key that moved
 * nothing to the window's parent.
 */
#include "matheditor/rows/field_focus.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_line_containers.h"
#include "matheditor/math_window.h"

namespace rows {

namespace {

bool IsCandidate(const PegThing* child) {
  return (child->status & kStatusAcceptsFocus) != 0 && (child->status & kStatusNonClient) == 0;
}

bool IsScrollBar(const PegThing* thing) {
  return thing->type_code == kTypeHScroll || thing->type_code == kTypeVScroll;
}

bool HasScrollBarChild(const PegThing* thing) {
  for (const PegThing* c = thing->first_child; c != nullptr; c = c->next)
    if (IsScrollBar(c)) return true;
  return false;
}

bool IsManager(const PegThing* thing) {
  return thing != nullptr && thing == static_cast<const PegThing*>(PegGetPresentationManager());
}

void SetFocus(PegThing* thing) {
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(thing);
}

using Finder = PegThing* (*)(const PegThing*, int16_t);

// The candidate of window at y; failing that, of its parent, and inside a
// sibling container that the parent's search finds.
PegThing* FindWithFallback(const PegThing* window, int16_t y, Finder find) {
  // The same y serves at each level. From a row covering 0 to 99 with y = 99, no child ends lower
  // and the row itself does not either; a sibling row covering 100 to 199 does, and the search
  // inside it returns its topmost field.
  if (PegThing* found = find(window, y)) return found;
  const PegThing* parent = window->parent;
  if (parent == nullptr || IsManager(parent)) return nullptr;
  PegThing* sibling = find(parent, y);
  if (sibling == nullptr || sibling == window) return nullptr;
  if (PegThing* inner = find(sibling, y)) return inner;
  // A sibling without a matching child is taken as the field itself.
  return sibling;
}

PegThing* FocusFrom(PegThing* window, PegThing* current, int16_t y, Finder find) {
  PegThing* candidate = FindWithFallback(window, y, find);
  if (candidate == nullptr || candidate == current || candidate->type_code == kTypeVScroll) return nullptr;
  FocusInputField(candidate);
  return candidate;
}

}  // namespace

void DispatchPending() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
}

// The comparison with y is strict so that the current field, whose bottom edge is passed as y,
// drops out: of the bottoms 29, 59 and 89, y = 29 selects 59.
PegThing* FindChildBelow(const PegThing* window, int16_t y) {
  PegThing* best = nullptr;
  for (PegThing* c = window->first_child; c != nullptr; c = c->next) {
    if (!IsCandidate(c) || c->outer.bottom <= y) continue;
    if (best == nullptr || c->outer.bottom < best->outer.bottom) best = c;
  }
  return best;
}

// The mirror image with top edges: of the tops 0, 30 and 60, y = 60 selects 30. On a tie the first
// in child order stays.
PegThing* FindChildAbove(const PegThing* window, int16_t y) {
  PegThing* best = nullptr;
  for (PegThing* c = window->first_child; c != nullptr; c = c->next) {
    if (!IsCandidate(c) || c->outer.top >= y) continue;
    if (best == nullptr || c->outer.top > best->outer.top) best = c;
  }
  return best;
}

namespace {

// Message 59 with the rectangle to the field's nearest scrolling container.
void ShowRectangleOf(PegThing* field, const PegRect& rect) {
  // The walk starts at the parent, so scroll bars inside the field itself do not count. Without a
  // scrolling ancestor nothing is sent.
  for (PegThing* a = field->parent; a != nullptr && !IsManager(a); a = a->parent) {
    if (IsScrollBar(a) || HasScrollBarChild(a)) {
      // The container that carries the scroll bar shows the rectangle.
      PegThing* container = IsScrollBar(a) ? a->parent : a;
      if (container == nullptr) return;
      PegMessage show(kMsgShowRectangle, container, field);
      show.SetRect(rect);
      container->HandleMessage(show);
      return;
    }
  }
}

}  // namespace

void ScrollFieldIntoView(PegThing* field) {
  if (field != nullptr) ShowRectangleOf(field, field->outer);
}

void ShowTypedField(PegThing* field) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->PeekFocus() : nullptr;
  if (field == nullptr || focus == nullptr || (focus != field && !field->IsAncestorOf(focus))) return;
  ShowRectangleOf(field, field->outer);
  // A field taller than the view is shown from its top: its caret, where
  // the keys go, is shown next.
  auto* math = focus->type_code == kTypeMathWindow ? dynamic_cast<MathWindowQV*>(focus) : nullptr;
  if (math == nullptr || math->CaretShown == 0) return;
  PegRect caret;
  // Read after the field has been shown, as that request may have scrolled the caret to another
  // place.
  math->GetCaretRect(caret);
  ShowRectangleOf(field, caret);
}

void FocusInputField(PegThing* thing) {
  if (thing == nullptr) return;
  // Size changes still in the queue are handled first, so that the scrolling below works with the
  // field's present rectangle.
  DispatchPending();
  SetFocus(thing);
  ScrollFieldIntoView(thing);
  MathWindowQV* math = nullptr;
  if (thing->type_code == kTypeMathContainer) {
    if (auto* container = dynamic_cast<AbstractMathWindowQV*>(thing)) math = container->GetMathWindow();
  } else if (thing->type_code == kTypeMathWindow) {
    math = dynamic_cast<MathWindowQV*>(thing);
  }
  if (math == nullptr) return;
  SetFocus(math);
  math->PlaceCursorAtEnd();
  ScrollFieldIntoView(thing);
}

PegThing* FocusUpFrom(PegThing* window, PegThing* current, int16_t y) {
  return FocusFrom(window, current, y, FindChildAbove);
}

PegThing* FocusDownFrom(PegThing* window, PegThing* current, int16_t y) {
  return FocusFrom(window, current, y, FindChildBelow);
}

PegThing* FocusFirstOrLast(PegThing* thing, const PegMessage& message) {
  if (thing == nullptr || message.type != kMsgKey) return nullptr;
  PegThing* target = nullptr;
  if (message.iData == kKeyTab || message.iData == kKeyDown) {
    // With the thing's own top edge as y, its children that end below that edge qualify, and the
    // smallest bottom edge wins.
    target = FindWithFallback(thing, thing->outer.top, FindChildBelow);
  } else if (message.iData == kKeyUp) {
    target = FindWithFallback(thing, thing->outer.bottom, FindChildAbove);
  }
  if (target == nullptr || target->type_code == kTypeVScroll) return nullptr;
  FocusInputField(target);
  return target;
}

PegThing* MoveFieldFocus(PegThing* window, const PegMessage& message) {
  if (window == nullptr) return nullptr;
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* thing = manager != nullptr ? manager->GetFocus() : nullptr;
  // Climbs from the focused object to the direct child of window that contains it; the result is
  // null when the focus lies outside window.
  while (thing != nullptr && thing->parent != window) {
    if (IsManager(thing)) return nullptr;
    thing = thing->parent;
  }
  if (thing == nullptr) return nullptr;
  if (message.type == kMsgKey) {
    PegThing* found = nullptr;
    if (message.iData == kKeyTab || message.iData == kKeyDown) found = FocusDownFrom(window, thing, thing->outer.bottom);
    else if (message.iData == kKeyUp) found = FocusUpFrom(window, thing, thing->outer.top);
    if (found != nullptr) return found;
  }
  if (window->parent != nullptr && !IsManager(window->parent)) {
    // In the parent the search starts from window itself, and what it finds may be a whole row.
    // FocusFirstOrLast then goes on into that row, to its first field for Tab and Down or its last
    // for Up.
    if (PegThing* next = MoveFieldFocus(window->parent, message)) return FocusFirstOrLast(next, message);
  }
  return nullptr;
}

int32_t HandleFieldNavigationKey(PegThing* window, const PegMessage& message) {
  if (message.iData != kKeyTab && message.iData != kKeyUp && message.iData != kKeyDown) {
    // Esc that no field took goes on towards the dialog, whose Cancel it
    // presses; the other keys end here.
    if (message.iData == kKeyEsc && window->parent != nullptr) return window->parent->HandleMessage(message);
    return 0;
  }
  if (MoveFieldFocus(window, message) != nullptr) return 0;
  if (window->parent == nullptr) return 0;
  return window->parent->HandleMessage(message);
}

}  // namespace rows
