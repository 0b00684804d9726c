// The Sequence application's records as other applications change them: the
// Program's SeqSelOn, SeqSelOff and SeqType select definitions and set the
// sequence type, but the interpreter may not reach into the application. The
// Sequence application installs the real operations when it registers;
// until then the defaults change nothing.
#pragma once

#include <cstdint>

// Definition groups of one sequence, in the order of the nine
// recursion-formula variables: a(n+1), a(n+2), the explicit aE(n).
enum : int32_t { kSequenceGroupNext = 0, kSequenceGroupTwo = 1, kSequenceGroupExplicit = 2 };
// Sequence types of SeqType: 0 to 3 the recursion kinds, 4 explicit.
inline constexpr int32_t kSequenceTypeExplicit = 4;

struct SequenceRecordHooks {
  // Sets the selected flag of the definition of sequence 1 to 3 in group 0
  // to 2; the editor then shows the Explicit page for group 2 and the
  // Recursive page for the others.
  void (*selectDefinition)(int32_t sequence, int32_t group, bool on);
  // Type 0 to 3: the Recursive page with that recursion kind; 4: the
  // Explicit page, the recursion kind unchanged.
  void (*setSequenceType)(int32_t type);
};

// Null restores the defaults.
void SetSequenceRecordHooks(const SequenceRecordHooks* hooks);
const SequenceRecordHooks& SequenceRecords();
