// The algebra kernel's heap hold, which a stream codec takes while it keeps a
// large buffer so that the kernel does not reset its heap under it.
//
// The kernel sits above the storage layer: the host installs the kernel's
// heap lock and unlock with SetCasHeapHoldHooks at start. Without hooks a
// hold is only recorded.
#pragma once

struct CasHeapHoldHooks {
  void (*hold)() = nullptr;
  void (*release)() = nullptr;
};

inline CasHeapHoldHooks& CasHeapHoldHookTable() {
  static CasHeapHoldHooks hooks;
  return hooks;
}

inline void SetCasHeapHoldHooks(const CasHeapHoldHooks& hooks) { CasHeapHoldHookTable() = hooks; }

// 1 while held (the default's record of the flag).
inline int& CasHeapHeldFlag() {
  static int held = 0;
  return held;
}

inline void HoldCasHeap() {
  if (CasHeapHoldHookTable().hold != nullptr) {
    CasHeapHoldHookTable().hold();
  } else {
    CasHeapHeldFlag() = 1;
  }
}

inline void ReleaseCasHeap() {
  if (CasHeapHoldHookTable().release != nullptr) {
    CasHeapHoldHookTable().release();
  } else {
    CasHeapHeldFlag() = 0;
  }
}
