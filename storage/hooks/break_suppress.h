// Switching the calculator's Break-key check off for a stretch of work.
//
// Stand-in: the framework's BreakSuppressScope, which switches the Break-key
// check off and restores its previous state. The flag lives here, below its
// users; the framework's Break handling reads it when it is built.
#pragma once

inline bool& BreakCheckEnabled() {
  static bool enabled = true;
  return enabled;
}

class BreakSuppressScope {
 public:
  void Enter() {
    saved_ = BreakCheckEnabled();
    BreakCheckEnabled() = false;
  }
  void Leave() { BreakCheckEnabled() = saved_; }

 private:
  bool saved_ = true;
};
