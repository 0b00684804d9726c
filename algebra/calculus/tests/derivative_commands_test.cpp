// arcLen, impDiff, tanLine and normal typed as the user types them
// (radians, Real mode): results, the errors of their checks, lists of
// points, pending commands left unevaluated.
#include <gtest/gtest.h>

#include "algebra/calculus/tests/calculus_fixture.h"

namespace {

using Case = calctest::EntryCase;
using calctest::EntryTable;

constexpr Case kDerivativeCommandsEntryCases[] = {
    // impDiff: solved for y' from an equation, the total derivative of an
    // expression, Undefined for a constant total derivative, and its
    // argument checks.
    Case{"impDiff(x^2+y^2=1,x,y)", "y'=-x/y"}, Case{"impDiff(x^2+y^2=1)", "y'=-x/y"},
    Case{"impDiff(x^2+y^2,x,y)", "2·y·y'+2·x"}, Case{"impDiff(x=5,x,y)", "Undefined"},
    Case{"impDiff(x^2<y,x,y)", "ERROR:Wrong Argument Type"},
    Case{"impDiff(x^2≠y,x,y)", "ERROR:Wrong Argument Type"},
    // tanLine and normal: the lines, a list of expressions (the command
    // builder refuses a list of points), a pending user-function call, an
    // infinite point, a relation, a horizontal tangent (slope 0).
    Case{"tanLine(x^2,x,1)", "2·x-1"}, Case{"normal(x^2,x,1)", "-x/2+3/2"},
    Case{"tanLine({x^2,1/x},x,1)", "{2·x-1,-x+2}"},
    Case{"tanLine(1/x,x,{1,2})", "ERROR:Wrong Argument Type"}, Case{"tanLine(f(x),x,1)", "tanLine(f(x),x,1)"},
    Case{"tanLine(x^2,x,∞)", "Undefined"}, Case{"normal(x=2,x,1)", "ERROR:Wrong Argument Type"},
    Case{"tanLine(sin(x),x,0)", "x"}, Case{"normal(x^3,x,0)", "Undefined"},
    // arcLen: the integral of (f'² + 1)^(1/2); a bound holding the
    // variable.
    Case{"arcLen(x,x,0,1)", "2^(1/2)"}, Case{"arcLen(x^2,x,0,x)", "ERROR:Dependent Value"},
    Case{"arcLen(2x+1,x,0,3)", "3·5^(1/2)"},
};
INSTANTIATE_TEST_SUITE_P(
    DerivativeCommands, EntryTable,
    ::testing::ValuesIn(kDerivativeCommandsEntryCases));

}  // namespace
