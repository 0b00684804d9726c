/*
 * Asks the focused object for a clipboard holder, pulls text out of it and hands that to the
 * caller. The holder belongs to this code once the message returns, so the text is copied out
 * before the holder is deleted, and only then checked and normalised.
 */
#include "plot/graphwindow/graph_dropped_text.h"

#include "framework/documents/counted_object.h"
#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "storage/clipboard/clipboard_services.h"
#include "storage/objects/qv_string.h"

bool GetDroppedGraphText(std::string* out) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* source = manager != nullptr ? manager->GetFocus() : nullptr;
  if (source == nullptr || out == nullptr) return false;
  PegClipboard* holder = nullptr;
  PegMessage ask(kMsgAskClipboardObject, source, nullptr);
  ask.SetPointer(&holder);
  source->HandleMessage(ask);
  if (holder == nullptr) return false;
  std::string text;
  auto* clipboard = dynamic_cast<QVClipboard*>(holder);
  // Format 1 wins over format 0: when it is present but its hook or math object is missing, the
  // text stays empty and the call fails without trying format 0.
  if (clipboard != nullptr && clipboard->HasFormat(1)) {
    QVCountedRef math;
    clipboard->GetMathInput(math);
    QVString linear;
    bool plain = false;
    if (ClipboardMathHooks().linearText != nullptr && math.GetObject() != nullptr)
      ClipboardMathHooks().linearText(math.GetObject(), linear, &plain);
    text = linear.Text();
  } else if (holder->HasFormat(0)) {
    text = holder->GetText();
  }
  delete holder;
  if (text.empty()) return false;
  if (ClipboardHooks().normalizeLinearText != nullptr && !ClipboardHooks().normalizeLinearText(text)) return false;
  *out = text;
  return !out->empty();
}
