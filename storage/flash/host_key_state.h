// Whether a host key is down at this moment (the host's asynchronous key
// state), asked by virtual-key code.
//
// Stand-in: the host answers from its window's key state once it installs
// SetHostKeyStateHook; until then, and in tests that install nothing, no key
// is down.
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
