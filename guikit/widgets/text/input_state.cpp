/*
 * Copies a text field's caret, selection, scroll position and flags into a snapshot, clones
 * snapshots into a modal loop's owner slot, and writes one back to its field. Restore sets the
 * texts first, because SetText resets the caret and the scrolling, and then the saved positions.
 * The snapshot holds a plain pointer to the field, so the field must still exist when Restore
 * runs.
 */
#include "guikit/widgets/text/input_state.h"

#include <cstring>
#include <new>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/input_cursor.h"
#include "guikit/widgets/text/peg_string.h"

namespace {

// A copy allocated as its length + 2 bytes; null for null or on failure.
char* CopyText(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t n = std::strlen(text);
  char* copy = new (std::nothrow) char[n + 2];
  if (copy != nullptr) std::memcpy(copy, text, n + 1);
  return copy;
}

}  // namespace

void SetHeldInputState(PegModalOwner** holder, PegInputState& state) {
  if (holder == nullptr) return;
  // Deleting null does nothing, so an empty slot needs no test. The state passed in must not be
  // the one the slot holds, as it would be gone before Clone. A failed Clone leaves null in the
  // slot.
  delete *holder;
  *holder = state.Clone();
}

PegStringInputState::PegStringInputState(PegString* field) : field_(field) {
  if (field == nullptr) return;
  flags_ = static_cast<uint16_t>((field->flags_ & 0x001F) | ((field->snapshot_texts_ & 1) != 0 ? 0x0020 : 0));
  if (CarriesTexts()) {
    focus_copy_ = CopyText(field->focus_copy_);
    if (field->OwnsCopy()) {
      text_ = CopyText(field->DataGet());
      owns_text_ = true;
    } else {
      // A borrowed text is shared by pointer and skipped by the destructor, so it must outlive
      // this snapshot and its clones.
      text_ = const_cast<char*>(field->DataGet());
    }
  }
  caret_ = field->caret_;
  anchor_ = field->anchor_;
  sel_start_ = field->sel_start_;
  sel_end_ = field->sel_end_;
  first_visible_ = field->first_visible_;
  last_pointer_x_ = field->last_pointer_x_;
  last_visible_ = field->last_visible_;
  visible_end_x_ = field->visible_end_x_;
  drag_just_started_ = field->drag_just_started_;
  text_length_ = field->TextLength();
}

PegStringInputState::~PegStringInputState() {
  delete[] focus_copy_;
  if (owns_text_) delete[] text_;
}

PegInputState* PegStringInputState::Clone() {
  PegStringInputState* copy = new (std::nothrow) PegStringInputState;
  if (copy == nullptr) return nullptr;
  copy->field_ = field_;
  copy->caret_ = caret_;
  copy->anchor_ = anchor_;
  copy->sel_start_ = sel_start_;
  copy->sel_end_ = sel_end_;
  copy->first_visible_ = first_visible_;
  copy->last_pointer_x_ = last_pointer_x_;
  copy->last_visible_ = last_visible_;
  copy->visible_end_x_ = visible_end_x_;
  copy->text_length_ = text_length_;
  copy->flags_ = flags_;
  copy->drag_just_started_ = drag_just_started_;
  copy->focus_copy_ = CopyText(focus_copy_);
  copy->owns_text_ = owns_text_;
  copy->text_ = owns_text_ ? CopyText(text_) : text_;
  return copy;
}

void PegStringInputState::Restore() {
  PegString* f = field_;
  if (f == nullptr) return;
  if (CarriesTexts()) {
    // The focus copy passes through the field so that RememberText can store it; the real text
    // then replaces it.
    f->SetText(focus_copy_);
    f->RememberText();
    f->SetText(text_);
  }
  // The saved positions are byte offsets into a text of the saved length, so with another length
  // they are not applied.
  if (f->TextLength() != text_length_) return;
  f->caret_ = caret_;
  f->anchor_ = anchor_;
  f->sel_start_ = sel_start_;
  f->sel_end_ = sel_end_;
  f->first_visible_ = first_visible_;
  f->last_pointer_x_ = last_pointer_x_;
  f->last_visible_ = last_visible_;
  f->visible_end_x_ = visible_end_x_;
  f->drag_just_started_ = drag_just_started_;
  f->SetCaretShown((flags_ & kStringCaretShown) != 0);
  f->flags_ = static_cast<uint16_t>((f->flags_ & ~0x001E) | (flags_ & 0x001E));
  f->AttachCursor();
  f->UpdateCaretPosition();
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(f->outer);
  f->Draw();
}
