/*
 * Shows a one-line entry and copies its text into the caller's buffer when an accepting button is
 * pressed. The constructor lays out the prompt, the label, the entry line and the buttons
 * according to form, and HandleMessage then reacts to edits, focus and clicks. Each reaction reads
 * the current text afresh through EntryText, since the dialog keeps no copy of it. The buffer
 * supplies the starting text as well as taking the result, so it must be a valid string at the
 * start and outlive the dialog.
 */
#include "apps/storage/storage_arrow_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "apps/storage/storage_texts.h"
#include "guikit/core/kit_globals.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "matheditor/math_line_containers.h"
#include "matheditor/math_window.h"
#include "storage/objects/qv_string.h"

namespace {

constexpr int32_t kMsgFolderLabel = 129;

PegTextButton* ArrowButton(int left, int top, int32_t text, uint16_t id) {
  return new PegTextButton(PegRect::Make(left, top, left + 96, top + 33), StorageText(text), id, 0x8080, 0xFFFF);
}

}  // namespace

StorageArrowDialog::StorageArrowDialog(const char* title, const char* text, char* buffer, size_t bufferSize,
                                       int32_t form, uint16_t maxLength, int32_t keyboardMode,
                                       uint32_t entryLineFlag)
    : QVDialog(QVDialogSize{0, 1}, title, nullptr, kFrameThin, keyboardMode),
      buffer_(buffer),
      bufferSize_(bufferSize),
      maxLength_(maxLength),
      entryLineFlag_(entryLineFlag) {
  const PegRect c = client;
  int top = c.top + 5;
  // The text argument is shown only in this form; its row moves the label and the entry line down
  // by 26.
  if (form == kArrowFormTo) {
    AddChild(new PegPrompt(PegRect::Make(c.left + 10, top, c.right - 5, top + 21), text != nullptr ? text : "", 0, 0),
             false);
    top += 26;
  }
  // A form other than To and Folder, the search form included, gets the name label.
  const int32_t label = form == kArrowFormTo ? kMsgToPrompt : form == kArrowFormFolder ? kMsgFolderLabel : kMsgNamePrompt;
  AddChild(new PegPrompt(PegRect::Make(c.left + 10, top + 2, c.left + 70, top + 23), StorageText(label), 0, 0), false);
  container_ = new TabArrowMathWindowQV(PegPackPoint(static_cast<int16_t>(c.left + 74), static_cast<int16_t>(top)),
                                        PegPackPoint(static_cast<int16_t>(c.right - 5), static_cast<int16_t>(top + 24)),
                                        kLineAlignLeft, kArrowContainerId, 0, 0, 0, maxLength, maxLength, 0);
  // The editor covers the same rectangle as its container and has the same length limit, so the
  // two sizes have to be changed together.
  auto* editor = new TextMathWindowQV(PegRect::Make(c.left + 74, top, c.right - 5, top + 24), 1, kArrowEditorId, 0, 0,
                                      static_cast<int16_t>(maxLength), static_cast<int16_t>(maxLength), 0);
  container_->SetMathWindow(editor);
  // A line that starts with the buffer's text (the last search) has its
  // caret after it, so that typing adds to it instead of landing before it.
  if (buffer != nullptr && buffer[0] != 0) editor->SetText(buffer);
  editor->PlaceCursorAtEnd();
  AddChild(container_, false);
  const int row = outer.bottom - 40;
  if (form == kArrowFormSearch) {
    // Three buttons of width 97 share the row with four equal gaps. A client width of 311 gives a
    // gap of 5, and the buttons start 5, 107 and 209 from the left edge.
    const int gap = (c.Width() - 3 * 97) / 4;
    AddChild(ArrowButton(c.left + gap, row, kMsgSearch, 1006), false);
    AddChild(ArrowButton(c.left + 2 * gap + 97, row, kMsgNext, 1007), false);
    AddChild(ArrowButton(c.left + 3 * gap + 194, row, kMsgCancel, kButtonCancel), false);
  } else {
    AddChild(ArrowButton(outer.left + 5, row, kMsgOk, kButtonOk), false);
    AddChild(ArrowButton(outer.right - 100, row, kMsgCancel, kButtonCancel), false);
  }
  // Keys go to the entry line as soon as the dialog opens, without a tap on it first.
  SetFocusTarget(editor);
}

MathWindowQV* StorageArrowDialog::Editor() const { return container_ != nullptr ? container_->GetMathWindow() : nullptr; }

void StorageArrowDialog::EntryText(std::string& out) const {
  // Cleared first, so a missing editor gives an empty text, which HandleMessage treats as nothing
  // entered.
  out.clear();
  MathWindowQV* editor = Editor();
  if (editor == nullptr) return;
  QVString text;
  editor->GetLinearText(text, false);
  out = text.Text();
}

int32_t StorageArrowDialog::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgMathContentChanged) {
    std::string text;
    EntryText(text);
    // The message arrives after the text has changed, so an input that is too long is taken back
    // rather than prevented. With a limit of 8, an input that brings the text to 9 bytes is
    // undone.
    if (text.size() > maxLength_)
      if (MathWindowQV* editor = Editor()) editor->Undo();
    return 0;
  }
  if (type == kMsgGainFocus) {
    // The base class handles the focus change first; only then is the caret placed, and only in an
    // empty line, so a caret within existing text keeps its position.
    const int32_t r = QVDialog::HandleMessage(message);
    std::string text;
    EntryText(text);
    if (text.empty())
      if (MathWindowQV* editor = Editor()) editor->PlaceCursorAtEnd();
    return r;
  }
  // OK, Search and Next share one path. Cancel is not among them and goes straight to the base
  // class, which leaves the caller's buffer as it was.
  const bool ending = type == PegSignalType(kButtonOk, kSignalClicked) || type == PegSignalType(1006, kSignalClicked) ||
                      type == PegSignalType(1007, kSignalClicked);
  if (ending) {
    std::string text;
    EntryText(text);
    // The click is swallowed here, so the base class does not see it and the dialog stays open.
    if (text.empty()) return 0;
    if (buffer_ != nullptr && bufferSize_ > 0) {
      // One byte is kept for the terminating zero: a buffer of 256 takes at most 255 bytes of
      // text.
      const size_t n = std::min(text.size(), bufferSize_ - 1);
      std::memcpy(buffer_, text.data(), n);
      buffer_[n] = 0;
    }
    // Passed on only after the copy, because the base class ends the dialog with this message and
    // the caller then reads the buffer.
    return QVDialog::HandleMessage(message);
  }
  // EXE in the entry line (its editor's signal 8, which the container
  // passes up) with text gives the dialog the focus, so that the next Enter
  // presses its accepting button.
  if (type == PegSignalType(kArrowEditorId, kSignalClicked) || type == PegSignalType(kArrowContainerId, 13)) {
    std::string text;
    EntryText(text);
    // With an empty line the focus stays in the editor, so pressing EXE there changes nothing.
    if (!text.empty()) FocusItself();
    return 0;
  }
  return QVDialog::HandleMessage(message);
}
