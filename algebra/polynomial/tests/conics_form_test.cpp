// conicsForm's handler on trees built by hand: argument checks the typed
// entry does not reach (the forms themselves are checked through the probe).
#include "algebra/polynomial/conics/conics_form.h"

#include "algebra/core/output/error_text.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/opcodes.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class ConicsFormTest : public CasEvaluationTest {};

// The numeric forms read x and y from the third and fourth arguments: a call
// without them is refused before they are read.
TEST_F(ConicsFormTest, ConicNumericFormWithoutVariables) {
  EXPECT_EQ(Shown([] { return CasConicsForm(Node(kOpConicsForm, {Sum({Pow(Var("x"), Int(2)), Pow(Var("y"), Int(2))}), Int(24)})); }),
            "word(43)");
  EXPECT_EQ(Shown([] { return CasConicsForm(Node(kOpConicsForm, {Node(kOpList, {Int(1), Int(0), Int(1), Int(0), Int(0)}), Int(24), Var("x"), Var("y")})); }),
            "word(43)");
}

// In degree mode the parameter of the parametric forms is t·π/180.
TEST_F(ConicsFormTest, ParameterFollowsTheAngleUnit) {
  auto circle = [] {
    return CasConicsForm(Node(kOpConicsForm, {Node(kOpList, {Int(1), Int(0), Int(1), Int(0), Int(0), Int(-4)}), Int(24),
                                              Var("x"), Var("y")}));
  };
  CasSetAngleUnit(1);
  EXPECT_EQ(Shown(circle), "op7(op70(x,(2E+0*cos(t))),op70(y,(2E+0*sin(t))))");
  CasSetAngleUnit(0);
  EXPECT_EQ(Shown(circle), "op7(op70(x,(2E+0*cos((1/180*pi*t)))),op70(y,(2E+0*sin((1/180*pi*t)))))");
}

}  // namespace
