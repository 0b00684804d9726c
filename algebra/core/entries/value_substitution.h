// The kernel's variable-substitution flag: while it is set, the light
// evaluation of stored function texts reads the current values of the
// variables they use, so that a graph drawn while the flag is on follows
// the last value stored. Dynamic Graph sets it around its drawing only;
// the scope keeps it off again on every exit, errors included.
#pragma once

void CasSetValueSubstitution(bool on);
bool CasValueSubstitution();

// Sets the flag for its lifetime and restores the previous state after.
class CasValueSubstitutionScope {
 public:
  CasValueSubstitutionScope() : previous_(CasValueSubstitution()) { CasSetValueSubstitution(true); }
  ~CasValueSubstitutionScope() { CasSetValueSubstitution(previous_); }
  CasValueSubstitutionScope(const CasValueSubstitutionScope&) = delete;
  CasValueSubstitutionScope& operator=(const CasValueSubstitutionScope&) = delete;

 private:
  bool previous_;
};
