// The heap reset locked for the length of a scope: a kernel command that
// hands work to the statistics engine, which evaluates through the kernel's
// own entries, keeps those entries' clean-up from freeing the trees of the
// running calculation. A lock that was already held stays held.
#pragma once

#include "algebra/core/runtime/heap.h"

class CasHeapLockScope {
 public:
  CasHeapLockScope() : wasLocked_(CasHeapLocked()) { CasLockHeap(); }
  ~CasHeapLockScope() {
    if (!wasLocked_) CasUnlockHeap();
  }
  CasHeapLockScope(const CasHeapLockScope&) = delete;
  CasHeapLockScope& operator=(const CasHeapLockScope&) = delete;

 private:
  bool wasLocked_;
};
