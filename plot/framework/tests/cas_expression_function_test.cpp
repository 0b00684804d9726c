// Functions given by an algebra expression: the evaluation in the
// application's angle unit with the kernel's unit left as it was, the one
// simplification with the variable held as a bound placeholder, the
// expressions that are undefined everywhere, clones, and the variables the
// geometry builds its curves with.
#include "plot/framework/functions/cas_expression_function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/shell_services.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/function_graphs.h"
#include "plot/framework/plot_numbers.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"

namespace {

using qvtest::Num;
using qvtest::Text;

constexpr const char* kStoreArrow = "\xEE\x0F";

class CasExpressionFunctionTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    // The shell's settings are the kernel's, as in the program.
    shell::InstallSystemShell();
    CasEntryTest::SetUp();
    shell::SetColorSetting(3, 0);
    CasSetAngleUnit(1);
  }
  void TearDown() override {
    shell::SetColorSetting(3, 0);
    CasEntryTest::TearDown();
    CasSetShellServices(nullptr);
  }
  static std::unique_ptr<CASExpressionFunction> Function(const char* text, const char* variable = "x") {
    return std::make_unique<CASExpressionFunction>(QVExpression(text, 0), QVExpression(variable, 0), true, 0);
  }
  static std::string Shown(const QVExpression& e) {
    QVString text;
    int32_t status = 0;
    e.GetText(&text, &status);
    return text.Text();
  }
};

TEST_F(CasExpressionFunctionTest, EvaluatesInTheApplicationsAngleUnit) {
  auto f = Function("sin(x)");
  // The application in degrees, the kernel in radians.
  shell::SetColorSetting(3, 2);
  EXPECT_EQ(Text(f->Evaluate(Num("90"))), "1E+0");
  EXPECT_EQ(CasGetAngleUnit(), 1);
  // Grads, then the system's own unit (setting 0 follows the kernel).
  shell::SetColorSetting(3, 3);
  EXPECT_EQ(Text(f->Evaluate(Num("100"))), "1E+0");
  EXPECT_EQ(CasGetAngleUnit(), 1);
  shell::SetColorSetting(3, 0);
  EXPECT_NEAR(std::stod(Text(f->Evaluate(Num("90")))), std::sin(90.0), 1e-12);
  // A kernel error in the evaluation is no number, and the unit is still
  // put back.
  shell::SetColorSetting(3, 2);
  auto g = Function("1/(x-90)");
  EXPECT_FALSE(PlotIsFinite(g->Evaluate(Num("90"))));
  EXPECT_EQ(CasGetAngleUnit(), 1);
}

TEST_F(CasExpressionFunctionTest, SimplifiedOnceAtConstruction) {
  auto f = Function("x^2+2x+1");
  EXPECT_EQ(Text(f->Evaluate(Num("-1"))), "0E+0");
  EXPECT_EQ(Text(f->Evaluate(Num("2"))), "9E+0");
  EXPECT_EQ(f->alwaysUndefined, 0);
  // The prepared tree holds the variable again, not the placeholder.
  EXPECT_EQ(Shown(f->expression).find("A_B_C"), std::string::npos);
  EXPECT_NE(Shown(f->expression).find("x"), std::string::npos);
  // The source is kept as it was passed.
  EXPECT_EQ(Shown(f->source), Shown(QVExpression("x^2+2x+1", 0)));
  // Without preparation the expression stays as given.
  CASExpressionFunction plain(QVExpression("x+x", 0), QVExpression("x", 0), false, 0);
  EXPECT_EQ(Text(plain.Evaluate(Num("3"))), "6E+0");
}

TEST_F(CasExpressionFunctionTest, AStoredVariableDoesNotEnterThePreparation) {
  // The expression is read before x has a value, then x is stored.
  const QVExpression e("x^2+1", 0);
  const QVExpression x("x", 0);
  EXPECT_EQ(Run(std::string("5") + kStoreArrow + "x"), "5");
  EXPECT_EQ(Run("x+1"), "6");
  CASExpressionFunction f(e, x, true, 0);
  // The simplification with the stored 5 would have made it 26.
  EXPECT_EQ(Text(f.Evaluate(Num("2"))), "5E+0");
  EXPECT_EQ(Text(f.Evaluate(Num("0"))), "1E+0");
  EXPECT_NE(Shown(f.expression).find("x"), std::string::npos);
}

TEST_F(CasExpressionFunctionTest, UndefinedEverywhere) {
  // An integral the kernel leaves standing.
  const char* integral = "\xEE\x53(x^x,x)";
  auto f = Function(integral);
  EXPECT_EQ(f->alwaysUndefined, 1);
  for (const char* x : {"0", "1", "-3"}) EXPECT_EQ(Text(f->Evaluate(Num(x))), Text(ObcdFromClass(0))) << x;
  // Also without preparation, and for a handle with no tree.
  CASExpressionFunction raw(QVExpression(integral, 0), QVExpression("x", 0), false, 0);
  EXPECT_EQ(raw.alwaysUndefined, 1);
  CASExpressionFunction empty(QVExpression(), QVExpression("x", 0), true, 0);
  EXPECT_EQ(empty.alwaysUndefined, 1);
  // Asked for by the caller.
  CASExpressionFunction asked(QVExpression("x", 0), QVExpression("x", 0), true, 1);
  EXPECT_EQ(Text(asked.Evaluate(Num("1"))), Text(ObcdFromClass(0)));
}

TEST_F(CasExpressionFunctionTest, ClonesShareThePreparedExpression) {
  auto f = Function("(x+1)^2");
  std::unique_ptr<TZFunction> copy(f->Clone());
  f.reset();
  EXPECT_EQ(Text(copy->Evaluate(Num("2"))), "9E+0");
}

TEST_F(CasExpressionFunctionTest, CurveVariables) {
  const QVExpression t = MakeParameterVariable();
  ASSERT_NE(t.GetTree(), nullptr);
  EXPECT_EQ(t.GetOpcode(), 3);
  EXPECT_EQ(Shown(t), "t");
  const QVExpression theta = ThetaExpression();
  ASSERT_NE(theta.GetTree(), nullptr);
  EXPECT_EQ(theta.GetOpcode(), 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(theta.GetTree()->value), 2), "\xED\x6E");
  // A parametric coordinate in t and a polar radius in θ.
  CASExpressionFunction x(QVExpression("2t", 0), t, true, 0);
  EXPECT_EQ(Text(x.Evaluate(Num("3"))), "6E+0");
  CASExpressionFunction r(QVExpression("\xED\x6E+1", 0), theta, true, 0);
  EXPECT_EQ(Text(r.Evaluate(Num("1"))), "2E+0");
}

}  // namespace
