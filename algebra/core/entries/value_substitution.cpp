/*
 * Keeps one program-wide substitution flag, off until a caller sets it.
 */
#include "algebra/core/entries/value_substitution.h"

namespace {

bool g_valueSubstitution = false;

}  // namespace

void CasSetValueSubstitution(bool on) { g_valueSubstitution = on; }
bool CasValueSubstitution() { return g_valueSubstitution; }
