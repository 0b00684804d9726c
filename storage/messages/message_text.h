// Message texts in the current language.
//
// The shell's GetMessageText (message id -> text, null when absent), reached
// through a hook: the shell (system/messages.h) installs its lookup, with the
// registered provider of ids 8000 to 8999, with SetGetMessageTextHook. Until
// then (and in tests) the message tables of the current language answer.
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
