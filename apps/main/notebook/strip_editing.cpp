// The notebook's strip operations: creating strips of each kind, inserting,
// replacing and removing them, splitting, joining and converting text and
// math strips, and moving the caret between strips.
#include "apps/main/notebook/worksheaf_module_window.h"

#include "apps/main/notebook/notebook_text_window.h"
#include "apps/main/notebook/worksheaf_container.h"
#include "apps/main/notebook/worksheaf_undo.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/text_strip_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "storage/hooks/heap_check.h"

namespace {

// The parts of a window's content before and after its caret (a caret
// inside a nested object keeps the whole content before it).
void SplitAtCaretIndex(MathWindowQV* inner, LMORef& before, LMORef& after) {
  // Both outputs are cleared first, so a window without content returns with the two of them unset
  // instead of holding whatever the caller had in them.
  before.Release();
  after.Release();
  LMORef content = inner->GetContent();
  if (!content.IsSet()) return;
  const uint16_t length = content->Length;
  // The caret index counts only when the caret sits in the top-level object. For a caret inside a
  // nested object the length stands in for it, so nothing falls after the caret.
  const uint16_t at = inner->Caret.object.Raw() == content.Raw() ? inner->Caret.index : length;
  // Spans run from a start to an end index. With length 5 and caret 2, before gets 0 to 2 and
  // after gets 2 to 5. With the caret at 0 before stays unset, and at 5 after stays unset; callers
  // test IsSet to recognise these ends.
  if (at > 0) before = content->CopySpan(MathSpan(0, at));
  if (at < length) after = content->CopySpan(MathSpan(at, length));
}

// Null text is taken as an empty string, so the result is an object in either case.
LMORef TextObject(const char* text) { return LMORef(new StringMathObject(QVString(text != nullptr ? text : ""))); }

// The order of the tests matters: the window must exist and have content set before IsContentEmpty
// is asked.
bool HasContent(MathWindowQV* inner) { return inner != nullptr && inner->GetContent().IsSet() && !inner->IsContentEmpty(); }

}  // namespace

// ---- Creation ----------------------------------------------------------------------------------

WorksheafMathWindowQV* WorksheafModuleWindow::NewMathStrip(const char* text, bool answer) {
  // Room is checked before anything is allocated. The caller has to handle a null result, which
  // here means no room or content that the window refused.
  if (!CanAddStrip(false)) return nullptr;
  auto* strip = new WorksheafMathWindowQV(NewStripRect(), answer ? 1 : 0, 0, kMathStripBufferSize);
  strip->SetResultMode(answer);
  LMORef content;
  // Null or empty text skips the parser. Text that does not parse leaves content unset as well,
  // and both cases end up with the empty line set below, so bad text does not stop the strip from
  // being made.
  if (text != nullptr && text[0] != '\0') LinearTextToMathObject(content, QVString(text), 0, 0, 1, nullptr, nullptr);
  if (!content.IsSet()) content = EmptyLineContent();
  if (!strip->GetInnerWindow()->SetMathObject(content)) {
    // The strip is not yet a child window or in the notebook's list, so a plain delete is enough.
    delete strip;
    return nullptr;
  }
  strip->Relayout();
  return strip;
}

// Makes a free-standing strip that the caller owns until one of the insertion methods takes it.
// FitToContent runs last because the height depends on the text just set, and PlaceStripBelow
// later keeps that height.
WorksheafTextWindowQV* WorksheafModuleWindow::NewTextStrip(const char* text) {
  if (!CanAddStrip(false)) return nullptr;
  WorksheafTextWindowQV* strip = NewNotebookTextStrip(NewStripRect());
  if (strip == nullptr) return nullptr;
  MathWindowQV* inner = strip->GetMathWindow();
  if (!inner->SetMathObject(TextObject(text))) {
    delete strip;
    return nullptr;
  }
  strip->SetNotifyTarget(this);
  strip->FitToContent();
  return strip;
}

WorksheafHotlinkWindowQV* WorksheafModuleWindow::NewHotLinkStrip() {
  if (!CanAddStrip(false)) return nullptr;
  auto* strip = new WorksheafHotlinkWindowQV(NewStripRect(), kTextStripInnerId, 0);
  // A missing link window and refused content are treated alike: the half-made strip is deleted
  // and the caller gets null.
  if (strip->LinkWindow() == nullptr || !strip->GetMathWindow()->SetMathObject(TextObject(""))) {
    delete strip;
    return nullptr;
  }
  strip->SetNotifyTarget(this);
  strip->Relayout();
  return strip;
}

// The math strip is only read. The caller puts the returned text strip in its place, and removes
// its answer line, once the copy is known to exist.
WorksheafTextWindowQV* WorksheafModuleWindow::CopyMathToText(WorksheafMathWindowQV* strip) {
  WorksheafTextWindowQV* text = NewTextStrip("");
  if (text == nullptr) return nullptr;
  PegRect r = text->outer;
  const int16_t height = static_cast<int16_t>(r.bottom - r.top);
  // Only the vertical position is taken over from the math strip; the height stays that of the new
  // strip. A text strip 20 high beside a math strip with top 50 is moved to 50 through 70.
  r.top = strip->outer.top;
  r.bottom = static_cast<int16_t>(r.top + height);
  text->Resize(r);
  if (!text->GetMathWindow()->SetMathObject(strip->GetInnerWindow()->GetContent())) {
    delete text;
    return nullptr;
  }
  text->FitToContent();
  return text;
}

// Unset content is allowed and gives a blank strip. SplitIntoTextStrips relies on this when the
// caret stands at either end of the text.
WorksheafTextWindowQV* WorksheafModuleWindow::NewTextStripOf(const LMORef& content) {
  WorksheafTextWindowQV* strip = NewTextStrip("");
  if (strip == nullptr) return nullptr;
  if (content.IsSet() && !strip->GetMathWindow()->SetMathObject(content)) {
    delete strip;
    return nullptr;
  }
  strip->FitToContent();
  return strip;
}

// Replaces one strip by two, with the text before and after the caret. It returns the first of
// them, so that a caller can insert something between the halves by placing it after the returned
// strip.
WorksheafTextWindowQV* WorksheafModuleWindow::SplitIntoTextStrips(PegThing* strip, const LMORef& before,
                                                                  const LMORef& after, bool focus) {
  WorksheafTextWindowQV* head = NewTextStripOf(before);
  WorksheafTextWindowQV* tail = NewTextStripOf(after);
  // Both halves are made before the notebook is touched. If either fails, the other is deleted and
  // the original strip stays as it was.
  if (head == nullptr || tail == nullptr) {
    delete head;
    delete tail;
    return nullptr;
  }
  // The head must take the old strip's place first, since the tail is positioned by looking up the
  // head in the notebook.
  ReplaceStrip(strip, head);
  InsertStripAfter(head, tail, focus, focus);
  tail->GetMathWindow()->PlaceCursorAtStart();
  if (focus) {
    FocusStrip(tail, true);
    RefreshToolbar(tail->GetMathWindow());
  }
  return head;
}

// ---- Insertion and removal ---------------------------------------------------------------------

void WorksheafModuleWindow::PlaceStripBelow(PegThing* strip, PegThing* above) {
  // The strip keeps its height and takes the width of the client area less a small margin. Below a
  // strip with bottom 59, a strip 20 high gets top 60 and bottom 80; with no strip above it starts
  // one unit under the client's top.
  PegRect r = strip->outer;
  const int16_t height = static_cast<int16_t>(r.bottom - r.top);
  r.left = static_cast<int16_t>(client.left + 3);
  r.right = static_cast<int16_t>(client.right - 2);
  r.top = above != nullptr ? static_cast<int16_t>(above->outer.bottom + 1) : static_cast<int16_t>(client.top + 1);
  r.bottom = static_cast<int16_t>(r.top + height);
  strip->Resize(r);
}

// Strips reach the window through here whether inserted, replaced or put back. Setting the notify
// target here covers strips that were not made by the New methods, such as the copy JoinStrips
// works on.
void WorksheafModuleWindow::AddStripChild(PegThing* strip, bool redraw) {
  if (IsTextStrip(strip)) static_cast<WorksheafTextWindowQV*>(strip)->SetNotifyTarget(this);
  if (IsHotLinkStrip(strip)) static_cast<WorksheafHotlinkWindowQV*>(strip)->SetNotifyTarget(this);
  QVModuleWindow::AddChild(strip, redraw);
}

// Takes ownership of the strip: on a false return for a non-null strip it has already been
// deleted, so the caller must not use or free it. A null or unknown neighbour means the strip goes
// at the end.
bool WorksheafModuleWindow::InsertStripAfter(PegThing* after, PegThing* strip, bool focus, bool) {
  if (strip == nullptr) return false;
  if (WorksheafDocument::StripWindow(strip) == nullptr && strip->type_code != kStripApplication) {
    delete strip;
    return false;
  }
  MarkModified();
  WorksheafDocument* notebook = Notebook();
  // An input and its answer line stay together. In a list of input, answer, text, inserting after
  // the input moves on to the answer at index 1, so the new strip gets index 2.
  if (IsMathInput(after) && AnswerPartner(after) != nullptr) after = AnswerPartner(after);
  const int at = after != nullptr ? notebook->IndexOf(after) : -1;
  const size_t index = at >= 0 ? static_cast<size_t>(at + 1) : notebook->strips.size();
  const bool atEnd = index >= notebook->strips.size();
  // The strip just above the chosen position serves both as the upper edge for placing the new one
  // and as the neighbour noted in the undo record. It has to be read before the list changes.
  PegThing* anchor = index > 0 ? notebook->strips[index - 1] : nullptr;
  PlaceStripBelow(strip, anchor);
  RecordStripAdded(anchor, strip);
  notebook->InsertStrip(index, strip);
  AddStripChild(strip, true);
  LayoutStrips(focus, false);
  if (focus) FocusStrip(strip, true);
  // An application strip at the end gets a blank text strip below it. Passing null to
  // InsertStripBefore appends that strip and also moves the focus to it. The recursion ends there,
  // because the added strip is not an application.
  if (atEnd && strip->type_code == kStripApplication) InsertStripBefore(nullptr, NewTextStrip(""));
  return true;
}

bool WorksheafModuleWindow::InsertStripBefore(PegThing* before, PegThing* strip) {
  if (strip == nullptr) return false;
  // Inserting before an answer line would part it from its input, so the position moves up to the
  // input and the new strip lands ahead of the pair.
  if (IsAnswerLine(before) && AnswerPartner(before) != nullptr) before = AnswerPartner(before);
  WorksheafDocument* notebook = Notebook();
  const int at = before != nullptr ? notebook->IndexOf(before) : -1;
  MarkModified();
  // A null or unknown strip means the end of the notebook. In the null case the new strip also
  // gets the focus further down.
  const size_t index = at >= 0 ? static_cast<size_t>(at) : notebook->strips.size();
  PegThing* anchor = index > 0 ? notebook->strips[index - 1] : nullptr;
  PlaceStripBelow(strip, anchor);
  RecordStripAdded(anchor, strip);
  notebook->InsertStrip(index, strip);
  AddStripChild(strip, true);
  LayoutStrips(before == nullptr, false);
  if (before == nullptr) FocusStrip(strip, true);
  return true;
}

// Swaps a strip for another at the same index, taking over left, right and top but keeping the new
// strip's own height. When the old strip is not in the notebook, the new one is deleted and the
// result is false.
bool WorksheafModuleWindow::ReplaceStrip(PegThing* old, PegThing* strip) {
  if (strip == nullptr || old == nullptr) return false;
  WorksheafDocument* notebook = Notebook();
  const int at = notebook->IndexOf(old);
  if (at < 0) {
    delete strip;
    return false;
  }
  MarkModified();
  // The focus has to be read now: once the old window is detached or destroyed, it can no longer
  // be told whether the caret was in it.
  const bool hadFocus = old->IsAncestorOf(FocusWindow()) || old == FocusWindow();
  PegRect r = strip->outer;
  const int16_t height = static_cast<int16_t>(r.bottom - r.top);
  r.left = old->outer.left;
  r.right = old->outer.right;
  r.top = old->outer.top;
  r.bottom = static_cast<int16_t>(r.top + height);
  strip->Resize(r);
  // The open undo group decides who owns the old strip afterwards. With a group it is recorded and
  // only detached from the window; without one it is destroyed.
  const bool undo = UndoGroupOpen();
  if (undo) {
    // The old strip waits in the group's records; the new one follows the
    // same neighbour.
    PegThing* anchor = PreviousStrip(old);
    RecordStripRemoved(anchor, old);
    RecordStripAdded(anchor, strip);
  }
  // The slot is overwritten instead of removed and inserted, so the indices of the other strips do
  // not change.
  notebook->strips[static_cast<size_t>(at)] = strip;
  // The old strip leaves the notebook as a removed one does: an open
  // application strip is closed first, so that no pointer to it outlives it
  // (the undo group frees it when discarded).
  StripRemoved(old);
  AddStripChild(strip, true);
  // Messages still queued for the old strip are dropped before it goes, or they would reach a
  // window that has left the notebook.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(old);
  if (undo) {
    RemoveChild(old, true);
  } else {
    Destroy(old, true);
  }
  if (hadFocus) FocusStrip(strip, false);
  PostRedraw();
  LayoutStrips(false, false);
  return true;
}

void WorksheafModuleWindow::RemoveFromNotebook(PegThing* strip, bool focusNeighbour, bool keepOne) {
  WorksheafDocument* notebook = Notebook();
  const int at = notebook->IndexOf(strip);
  if (at < 0) return;
  MarkModified();
  // Both neighbours are looked up while the strip is still in the list, because afterwards it has
  // no position to look from.
  PegThing* next = NextStrip(strip);
  PegThing* previous = PreviousStrip(strip);
  if (UndoGroupOpen()) {
    RecordStripRemoved(previous, strip);
    TakeStripOut(strip);
  } else {
    notebook->RemoveStrip(strip);
    StripRemoved(strip);
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(strip);
    Destroy(strip, true);
  }
  // RemoveWithPartner passes false for the answer line, so that no replacement strip is created
  // between removing the answer and removing its input.
  if (keepOne) EnsureStrips();
  LayoutStrips(false, false);
  if (focusNeighbour) {
    // The focus goes to the strip below, else the one above. With neither, LastStrip finds the
    // blank strip that EnsureStrips has just added to the emptied notebook.
    PegThing* target = next != nullptr ? next : (previous != nullptr ? previous : LastStrip());
    if (target != nullptr) {
      FocusStrip(target, true);
      if (MathWindowQV* inner = WorksheafDocument::StripWindow(target)) inner->PlaceCursorAtStart();
    }
  }
}

void WorksheafModuleWindow::RemoveWithPartner(PegThing* strip, bool focus) {
  // The answer goes first, while its input is still in the notebook to find it by. Given an answer
  // line, the method removes that line alone and the input stays.
  if (IsMathInput(strip)) {
    if (PegThing* answer = AnswerPartner(strip)) RemoveFromNotebook(answer, false, false);
  }
  RemoveFromNotebook(strip, focus, true);
}

// Returns false only when the notebook is empty and there is no room for a strip. Otherwise it
// also lays out the column and makes sure that there is a line to type in at the end.
bool WorksheafModuleWindow::EnsureStrips() {
  if (Notebook()->strips.empty()) {
    if (!CanAddStrip(true)) return false;
    InsertStripAfter(nullptr, NewTextStrip(""), false, false);
  }
  LayoutStrips(false, false);
  EnsureTrailingText();
  return true;
}

void WorksheafModuleWindow::EnsureTrailingText() {
  PegThing* last = LastStrip();
  // A text strip or a math input at the end can already be typed into. After any other last strip,
  // such as an answer line or a hot link, a blank text strip is appended.
  if (IsTextStrip(last) || IsMathInput(last)) return;
  InsertStripAfter(nullptr, NewTextStrip(""), false, false);
}

PegThing* WorksheafModuleWindow::InsertNewStrip(uint16_t kind, bool open, PegThing* after) {
  PegThing* strip = nullptr;
  bool application = false;
  if (kind == kStripMath) {
    strip = NewMathStrip("", false);
  } else if (kind == kStripText) {
    strip = NewTextStrip("");
  } else if (kind == kStripHotLink) {
    strip = NewHotLinkStrip();
  } else {
    // An application strip, made only while the notebook is shown; the open
    // strip's application is brought back first.
    if (!IsVisible()) return nullptr;
    if (openStrip_ != nullptr) OpenStrip(openStrip_);
    lastApplicationType_ = kind;
    SelectLastApplicationType();
    WorksheafContainer* container = CreateWorksheafContainer(kind);
    if (container != nullptr) {
      container->Resize(NewStripRect());
      container->RecreateDocument();
    }
    strip = container;
    application = true;
  }
  if (strip == nullptr) return nullptr;
  if (after == nullptr) after = LastStrip();
  // A false result means InsertStripAfter has already deleted the strip, so there is nothing to
  // free here.
  if (!InsertStripAfter(after, strip, true, true)) return nullptr;
  RefreshToolbar(WorksheafDocument::StripWindow(strip));
  if (application && open) {
    // The open command is queued, not carried out here, so it is handled after this insertion has
    // returned and the strip is in its place.
    PegMessage signal(PegSignalType(kCmdOpenStrip, 8), this, strip);
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(signal);
  }
  return strip;
}

void WorksheafModuleWindow::InsertStripOfKind(uint16_t kind, bool open) {
  if (!CanAddStrip(true)) return;
  // Splitting the text strip at the caret and inserting the new strip share one undo group, so
  // they are undone together. The inner block ends the draw bracket before the group is closed.
  BeginUndoGroup();
  {
    DrawBracket bracket(this);
    PegThing* after = SplitForInsertion(CurrentStrip(), false);
    InsertNewStrip(kind, open, after);
  }
  EndUndoGroup();
  PostRedraw();
}

// Detaches the strip without freeing it; whoever recorded it keeps it alive. A strip that is not
// in the notebook is left alone, so a second call does nothing.
void WorksheafModuleWindow::TakeStripOut(PegThing* strip) {
  WorksheafDocument* notebook = Notebook();
  if (notebook->IndexOf(strip) < 0) return;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(strip);
  if (strip->parent == this) RemoveChild(strip, true);
  StripRemoved(strip);
  notebook->RemoveStrip(strip);
}

void WorksheafModuleWindow::PutStripBack(PegThing* anchor, PegThing* strip) {
  WorksheafDocument* notebook = Notebook();
  // A strip already in the list is refused, since inserting it twice would list one window under
  // two indices.
  if (strip == nullptr || notebook->IndexOf(strip) >= 0) return;
  MarkModified();
  const int at = anchor != nullptr ? notebook->IndexOf(anchor) : -1;
  // A null anchor means the strip was the first one, so it goes to index 0. This differs from
  // InsertStripAfter, where null appends. No undo record is made and the column is not laid out
  // here.
  const size_t index = at >= 0 ? static_cast<size_t>(at + 1) : 0;
  PlaceStripBelow(strip, index > 0 ? notebook->strips[index - 1] : nullptr);
  notebook->InsertStrip(index, strip);
  AddStripChild(strip, true);
}

void WorksheafModuleWindow::ToggleStripFont(PegThing* strip) {
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  if (inner == nullptr || IsMathStrip(strip)) return;
  DrawBracket bracket(this);
  // The state is recorded before the font changes, so the record holds what undo has to restore.
  if (UndoGroupOpen()) AddUndoRecord(new WorksheafUndoMathState(inner));
  inner->ToggleFont();
  if (IsTextStrip(strip)) static_cast<WorksheafTextWindowQV*>(strip)->FitToContent();
  inner->Invalidate();
  inner->Draw();
}

// ---- Splitting, joining and conversion ---------------------------------------------------------

PegThing* WorksheafModuleWindow::SplitForInsertion(PegThing* strip, bool focus) {
  // The result is the strip after which the caller should insert. Text "abcd" with the caret at 2
  // becomes "ab" and "cd", and the "ab" strip is returned. Strips that are not text, blank strips
  // and a caret at the end need no split and return the strip itself.
  if (!IsTextStrip(strip)) return strip;
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  if (!HasContent(inner)) return strip;
  LMORef before, after;
  SplitAtCaretIndex(inner, before, after);
  if (!after.IsSet()) return strip;
  // With the caret at the very start, the insertion belongs after the previous strip and nothing
  // is split. The first strip has no previous one, so it is split after all and leaves a blank
  // head to insert after.
  if (!before.IsSet()) {
    PegThing* previous = PreviousStrip(strip);
    if (previous != nullptr) return previous;
  }
  DrawBracket bracket(this);
  WorksheafTextWindowQV* head = SplitIntoTextStrips(strip, before, after, focus);
  PostRedraw();
  return head != nullptr ? head : strip;
}

// Unlike SplitForInsertion this splits wherever the caret stands: at the end of the text it opens
// a blank strip below, at the start a blank one above. The focus goes to the lower strip.
void WorksheafModuleWindow::SplitAtCaret(PegThing* strip) {
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  if (!IsTextStrip(strip) || inner == nullptr) return;
  LMORef before, after;
  SplitAtCaretIndex(inner, before, after);
  DrawBracket bracket(this);
  SplitIntoTextStrips(strip, before, after, true);
}

void WorksheafModuleWindow::TextSelectionToMath(PegThing* strip) {
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  if (!IsTextStrip(strip) || inner == nullptr) return;
  LMORef before, middle, after;
  if (!inner->SplitAtSelection(before, middle, after, true)) return;
  DrawBracket bracket(this);
  // The math strip is made before the notebook changes, so a failure here leaves the text strip
  // untouched.
  WorksheafMathWindowQV* math = NewMathStrip("", false);
  if (math == nullptr) return;
  if (middle.IsSet()) {
    QVString text;
    // The selected part is turned into linear text and parsed again as math. If that yields
    // nothing, the strip keeps its empty line.
    middle->GetLinearText(text);
    LMORef parsed;
    if (text.Text()[0] != '\0') LinearTextToMathObject(parsed, text, 0, 0, 1, nullptr, nullptr);
    if (parsed.IsSet()) math->GetInnerWindow()->SetMathObject(parsed);
    math->Relayout();
  }
  PegThing* anchor = nullptr;
  // With "a" selected-off before and "b" after the middle part, the notebook ends up with text
  // "a", the math strip and text "b", in this order. With nothing before, the math strip takes the
  // old strip's place directly.
  if (before.IsSet()) {
    if (WorksheafTextWindowQV* head = NewTextStripOf(before)) {
      ReplaceStrip(strip, head);
      anchor = head;
    }
    InsertStripAfter(anchor, math, false, false);
  } else {
    ReplaceStrip(strip, math);
  }
  if (after.IsSet()) {
    if (WorksheafTextWindowQV* tail = NewTextStripOf(after)) InsertStripAfter(math, tail, false, false);
  }
  FocusStrip(math, true);
  math->GetInnerWindow()->PlaceCursorAtEnd();
}

// Cuts the middle part out of a text strip. Nothing left removes the strip, text on one side
// replaces it, and text on both sides becomes two strips with the focus on the lower one. False
// tells DeleteCurrent to fall back to the window's own key handling.
bool WorksheafModuleWindow::DeleteTextLine(PegThing* strip) {
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  if (!IsTextStrip(strip) || inner == nullptr) return false;
  LMORef before, middle, after;
  if (!inner->SplitAtSelection(before, middle, after, true)) return false;
  DrawBracket bracket(this);
  PegThing* made = nullptr;
  if (!before.IsSet() && !after.IsSet()) {
    RemoveWithPartner(strip, true);
  } else if (before.IsSet() != after.IsSet()) {
    WorksheafTextWindowQV* rest = NewTextStripOf(before.IsSet() ? before : after);
    if (rest == nullptr) return false;
    ReplaceStrip(strip, rest);
    made = rest;
  } else {
    WorksheafTextWindowQV* head = NewTextStripOf(before);
    WorksheafTextWindowQV* tail = NewTextStripOf(after);
    if (head == nullptr || tail == nullptr) {
      delete head;
      delete tail;
      return false;
    }
    // The head goes in while the old strip still marks the position; only then does the tail
    // replace that strip. The other way round there would be no old strip to insert before.
    InsertStripBefore(strip, head);
    ReplaceStrip(strip, tail);
    made = tail;
  }
  if (made != nullptr) {
    FocusStrip(made, true);
    RefreshToolbar(WorksheafDocument::StripWindow(made));
  }
  PostRedraw();
  return true;
}

void WorksheafModuleWindow::DeleteCurrent() {
  PegThing* strip = CurrentStrip();
  if (strip == nullptr) return;
  // A strip that is not text is removed whole, an input together with its answer. Only text strips
  // are cut by line.
  if (!IsTextStrip(strip)) {
    RemoveWithPartner(strip, true);
    return;
  }
  if (!DeleteTextLine(strip)) {
    if (MathWindowQV* inner = WorksheafDocument::StripWindow(strip)) {
      PegMessage key(kMsgKey, inner, this);
      key.iData = 600;
      inner->HandleMessage(key);
    }
  }
}

void WorksheafModuleWindow::ChangeStripKind(uint8_t kind) {
  PegThing* strip = CurrentStrip();
  if (kind == kStripMath && IsTextStrip(strip)) {
    TextSelectionToMath(strip);
    return;
  }
  if (kind == kStripText && IsMathInput(strip)) {
    auto* math = static_cast<WorksheafMathWindowQV*>(strip);
    // The text copy comes first, so that a failure leaves the input and its answer as they were.
    // The answer is removed next, while the input can still be asked for it.
    WorksheafTextWindowQV* text = CopyMathToText(math);
    if (text == nullptr) return;
    if (PegThing* answer = AnswerPartner(math)) RemoveFromNotebook(answer, false, false);
    ReplaceStrip(math, text);
    FocusStrip(text, true);
    text->GetMathWindow()->PlaceCursorAtEnd();
  }
}

bool WorksheafModuleWindow::JoinStrips(PegThing* first, PegThing* second, bool requireCaret) {
  const auto joinable = [](PegThing* s) { return IsTextStrip(s) || IsMathInput(s); };
  if (!joinable(first) || !joinable(second)) return false;
  MathWindowQV* firstInner = WorksheafDocument::StripWindow(first);
  if (requireCaret && (firstInner == nullptr || !firstInner->CaretShown)) return false;
  // The joined strip takes the kind of the first one. Math followed by text is the exception: the
  // first is converted to text beforehand and loses its answer line.
  if (IsMathInput(first) && IsTextStrip(second)) {
    auto* math = static_cast<WorksheafMathWindowQV*>(first);
    WorksheafTextWindowQV* text = CopyMathToText(math);
    if (text == nullptr) return false;
    if (PegThing* answer = AnswerPartner(math)) RemoveFromNotebook(answer, false, false);
    ReplaceStrip(math, text);
    first = text;
  }
  if (!CheckHeapAvailable(kReadStripHeapBlock, 0)) return false;
  // The join is done on a copy, which then replaces the first strip. An open undo group thus keeps
  // the original with its content unchanged.
  PegThing* copy = WorksheafDocument::CopyStrip(first, true, kReadStripHeapBlock);
  if (copy == nullptr) return false;
  MathWindowQV* inner = WorksheafDocument::StripWindow(copy);
  // The second strip's content is inserted at the caret, so the caret must be at the end: "ab"
  // joined with "cd" gives "abcd".
  inner->PlaceCursorAtEnd();
  LMORef tail = WorksheafDocument::StripWindow(second)->GetContent();
  if (tail.IsSet() && tail->Length > 0) {
    inner->InsertMathObject(tail->CopySpan(MathSpan(0, tail->Length)), true);
  }
  if (IsTextStrip(copy)) static_cast<WorksheafTextWindowQV*>(copy)->FitToContent();
  if (IsMathStrip(copy)) static_cast<WorksheafMathWindowQV*>(copy)->Relayout();
  ReplaceStrip(first, copy);
  FocusStrip(copy, true);
  // The second strip is removed only after its content has been taken over, along with its answer
  // if it has one. The focus is already on the joined strip, so none is requested.
  RemoveWithPartner(second, false);
  RefreshToolbar(inner);
  return true;
}

void WorksheafModuleWindow::JoinWithNext() {
  PegThing* strip = CurrentStrip();
  JoinStrips(strip, NextStrip(strip), true);
  PostRedraw();
}

void WorksheafModuleWindow::JoinWithPrevious() {
  PegThing* strip = CurrentStrip();
  PegThing* previous = PreviousStrip(strip);
  const auto joinable = [](PegThing* s) { return IsTextStrip(s) || IsMathInput(s); };
  // Both strips are tested before the caret moves, so a join that cannot happen leaves the caret
  // where it was.
  if (!joinable(strip) || !joinable(previous)) return;
  // Once the caret is at the end of the previous strip, that strip is the current one, and joining
  // it with its next strip takes in the one the caret came from.
  MoveToNeighbour(true);
  JoinWithNext();
}

// ---- Caret movement ----------------------------------------------------------------------------

void WorksheafModuleWindow::MoveVertically(bool previous) {
  PegThing* strip = CurrentStrip();
  PegThing* target = previous ? PreviousStrip(strip) : NextStrip(strip);
  if (target == nullptr) return;
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  PegRect caret = {};
  const bool shown = inner != nullptr && inner->CaretShown;
  // The caret's rectangle is read before the focus moves, since its left edge is the column to
  // keep in the target strip.
  if (shown) inner->GetCaretRect(caret);
  FocusStrip(target, false);
  if (MathWindowQV* next = WorksheafDocument::StripWindow(target)) {
    if (IsMathStrip(target) || !shown) {
      next->PlaceCursorAtEnd();
    } else {
      // The column is converted to the target's own coordinates: caret left 40 with client left 5
      // gives 35. Moving up aims at the bottom of the target, moving down at its top.
      next->SetCursorAtPoint(QVPoint(static_cast<int16_t>(caret.left - next->client.left),
                                     static_cast<int16_t>(previous ? next->client.bottom - next->client.top : 0)));
    }
  }
  ScrollToCurrent();
}

void WorksheafModuleWindow::MoveToNeighbour(bool previous) {
  PegThing* strip = CurrentStrip();
  PegThing* target = previous ? PreviousStrip(strip) : NextStrip(strip);
  MathWindowQV* inner = WorksheafDocument::StripWindow(target);
  if (inner == nullptr) return;
  FocusStrip(target, false);
  // Moving back, or onto an answer line, puts the caret at the end; moving forward puts it at the
  // start. JoinWithPrevious depends on the end position.
  if (IsAnswerLine(target) || previous) {
    inner->PlaceCursorAtEnd();
  } else {
    inner->PlaceCursorAtStart();
  }
  ScrollToCurrent();
}

void WorksheafModuleWindow::MoveByPage(int direction) {
  PegThing* strip = CurrentStrip();
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  if (inner == nullptr) return;
  PegRect caret;
  inner->GetCaretRect(caret);
  PegScrollInfo info;
  GetVScrollInfo(info);
  // A page is the client height. With client 0 to 99 and the caret at 30, one page down gives 130;
  // with a scroll maximum of 110 it becomes 110, and the shift computed below is 80, not 100.
  int32_t y = caret.top + direction * (client.bottom - client.top + 1);
  if (y < info.minimum) y = info.minimum;
  if (y > info.maximum) y = info.maximum;
  DrawBracket bracket(this);
  const int32_t shift = y - caret.top;
  PegThing* target = StripAt(static_cast<int16_t>(y));
  // Where no strip lies at the target height, the focus and the stored page shift stay as they
  // were.
  if (target == nullptr) return;
  FocusStrip(target, false);
  if (MathWindowQV* next = WorksheafDocument::StripWindow(target)) {
    next->SetCursorAtPoint(QVPoint(static_cast<int16_t>(caret.left - next->client.left),
                                   static_cast<int16_t>(y - next->client.top)));
  }
  pageShift_ = shift;
  ScrollToCurrent();
}
