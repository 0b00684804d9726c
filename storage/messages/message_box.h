// The modal message window.
//
// Stand-in: the framework's RunMessageBox (title, text, yes-no flag), which
// shows a modal message window and returns its result (1005 when it cannot
// be created). Until the framework is built no window can be created; the
// framework installs the real one with SetRunMessageBoxHook.
#pragma once

using RunMessageBoxFn = int (*)(const char* title, const char* text, int yesNo);

inline RunMessageBoxFn& RunMessageBoxHook() {
  static RunMessageBoxFn hook = nullptr;
  return hook;
}

inline void SetRunMessageBoxHook(RunMessageBoxFn hook) { RunMessageBoxHook() = hook; }

inline int RunMessageBox(const char* title, const char* text, int yesNo) {
  return RunMessageBoxHook() != nullptr ? RunMessageBoxHook()(title, text, yesNo) : 1005;
}
