// The equation edits of the measurement box: a typed equation made into a
// temporary curve (read as an equation in x and y) whose value a selected
// line, basic circle or conic takes, held by the object's equation lock.
#pragma once

#include <cstdint>

class constraint_engine;
class gobject;

namespace geomsel {

// The curve the typed equation describes, in no engine, or null.
gobject* ObjectFromTypedEquation(const char* text);
// A line (type 6) set to the typed line with its orientation kept: 1 taken
// and locked, 0 the figure could not take it (the old line back, unlocked),
// -1 the text is no line or the object no free line (nothing changes).
int32_t ApplyLineEquation(constraint_engine& engine, gobject* line, const char* text);
// A basic circle set to the typed circle: true taken and locked; false
// when the text is no circle or the figure could not take it (the old
// circle back, unlocked).
bool ApplyCircleEquation(constraint_engine& engine, gobject* circle, const char* text);
// A conic set to the typed conic of a compatible kind: true taken and
// locked, true as well (nothing changes) for another kind of curve; false
// when the text describes no curve or the figure could not take it.
bool ApplyConicEquation(constraint_engine& engine, gobject* conic, const char* text);
void ClearEquationLock(gobject* o);
bool EquationLocked(const gobject* o);

}  // namespace geomsel
