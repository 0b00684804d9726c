// The capture of what the focused widget would copy, and the question
// whether the focus offers clipboard content.
#include "framework/clipboard/clipboard_capture.h"

#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"

// Without a presentation manager nothing is swapped: held_ stays null and swapped_ false, so
// Captured gives null and Release does nothing.
ClipboardCapture::ClipboardCapture(PegThing* target) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  held_ = manager->SetClipboardTextTemporarily("");
  swapped_ = true;
  PegMessage copy(kMsgCopy, target);
  copy.iData = kMsgCopy;
  // The copy is dispatched here rather than left in the queue, so that Captured can be read as
  // soon as the constructor returns.
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    queue->Push(copy);
    queue->DispatchPending();
  }
}

// Release has to run before the delete. Until the swap held_ is the user's clipboard; after it,
// held_ is the captured one.
ClipboardCapture::~ClipboardCapture() {
  Release();
  delete held_;
}

QVClipboard* ClipboardCapture::Captured() const {
  // The captured clipboard changes place: the manager has it while swapped, held_ has it
  // afterwards. The cast gives null for a clipboard that is no QVClipboard.
  if (!swapped_) return dynamic_cast<QVClipboard*>(held_);
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? dynamic_cast<QVClipboard*>(manager->GetClipboard()) : nullptr;
}

void ClipboardCapture::Release() {
  // A second call, such as the destructor's after an explicit Release, must not swap the captured
  // clipboard back in.
  if (!swapped_) return;
  swapped_ = false;
  PegSwapClipboard(held_);
}

int AskFocusForClipboardObject(PegThing* source) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (focus == nullptr) return 0;
  PegClipboard* answer = nullptr;
  PegMessage ask(kMsgAskClipboardObject, focus, source);
  ask.SetPointer(&answer);
  focus->HandleMessage(ask);
  if (answer == nullptr) return 0;
  delete answer;
  return 1;
}

PegClipboard* AskDragSourceForObject(PegThing* target) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* source = manager != nullptr ? manager->CaptureTop() : nullptr;
  if (source == nullptr) return nullptr;
  PegClipboard* answer = nullptr;
  // The payload holds the answer slot's address.
  PegMessage ask(kMsgAskClipboardObject, target, source);
  ask.SetPointer(&answer);
  source->HandleMessage(ask);
  return answer;
}
