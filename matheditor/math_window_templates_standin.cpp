// Stand-in for the template commands of the math editor window until the
// math templates land: no command builds a template yet.
#include "matheditor/math_window.h"

int32_t MathWindowQV::OnCommand(TZEvent*) { return 0; }

void MathWindowQV::InsertTemplate(MathObjectTemplate&) {}
