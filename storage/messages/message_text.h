// Message texts in the current language.
//
// Stand-in: the shell's GetMessageText (message id -> text, null when
// absent). Until the shell is built it reads the message tables of the
// current language directly; the shell installs its own lookup (with the
// registered handler for ids 8000 to 8999) with SetGetMessageTextHook.
#pragma once

#include "storage/messages/message_tables.h"

using GetMessageTextFn = const char* (*)(int messageId);

inline GetMessageTextFn& GetMessageTextHook() {
  static GetMessageTextFn hook = nullptr;
  return hook;
}

inline void SetGetMessageTextHook(GetMessageTextFn hook) { GetMessageTextHook() = hook; }

inline const char* GetMessageText(int messageId) {
  if (GetMessageTextHook() != nullptr) return GetMessageTextHook()(messageId);
  const char* text = nullptr;
  return LookUpMessage(messageId, &text, 1) == 1 ? text : nullptr;
}
