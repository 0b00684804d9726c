// Whether a host key is down at this moment (the host's asynchronous key
// state), asked by virtual-key code.
//
// The desktop host installs its window's key state for the run of its
// window; headless runs and tests that install nothing have no key down.
#pragma once

using HostKeyStateFn = bool (*)(int virtualKey);

inline HostKeyStateFn& HostKeyStateHook() {
  static HostKeyStateFn hook = nullptr;
  return hook;
}

inline void SetHostKeyStateHook(HostKeyStateFn hook) { HostKeyStateHook() = hook; }

inline bool IsHostVirtualKeyDown(int virtualKey) {
  return HostKeyStateHook() != nullptr && HostKeyStateHook()(virtualKey);
}
