// ClipboardCapture obtains what the focused widget would copy without
// disturbing the user's clipboard: the user's clipboard is taken out and an
// empty text clipboard put in its place, a copy message is dispatched at
// once (to the given object, else to the input focus), and the clipboard the
// widget installed is read. Release puts the user's clipboard back; the
// captured one is deleted with the holder.
//
// AskFocusForClipboardObject asks the input focus, through the selection
// request (message 3854), whether it offers clipboard content;
// AskDragSourceForObject asks the source of a drag for what it carries.
#pragma once

#include <cstdint>

class PegClipboard;
class PegThing;
class QVClipboard;

class ClipboardCapture {
 public:
  explicit ClipboardCapture(PegThing* target = nullptr);
  ~ClipboardCapture();
  ClipboardCapture(const ClipboardCapture&) = delete;
  ClipboardCapture& operator=(const ClipboardCapture&) = delete;

  // The clipboard the copy installed (null after Release or without one).
  QVClipboard* Captured() const;
  // The user's clipboard is current again; the holder keeps the captured one.
  void Release();

 private:
  PegClipboard* held_ = nullptr;
  bool swapped_ = false;
};

// Nonzero when the input focus put a clipboard object in answer to the
// selection request; the object is deleted at once.
int AskFocusForClipboardObject(PegThing* source);
// The answer of the object that holds the pointer capture (the source of a
// drag) to the selection request from target: a new clipboard the caller
// owns, or null.
PegClipboard* AskDragSourceForObject(PegThing* target);
