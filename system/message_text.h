// Message texts in the current language.
//
// Stand-in: the shell's GetMessageText (message id -> text, null when
// absent). Until the shell is built there is no text; the shell installs its
// lookup with SetGetMessageTextHook.
#pragma once

using GetMessageTextFn = const char* (*)(int messageId);

inline GetMessageTextFn& GetMessageTextHook() {
  static GetMessageTextFn hook = nullptr;
  return hook;
}

inline void SetGetMessageTextHook(GetMessageTextFn hook) { GetMessageTextHook() = hook; }

inline const char* GetMessageText(int messageId) {
  return GetMessageTextHook() != nullptr ? GetMessageTextHook()(messageId) : nullptr;
}
