// The math objects' geometry classification on a calculator started as the
// program starts it: the angle unit is the geometry setting's (setup byte
// 39), not the kernel's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/input/tokeniser.h"
#include "host/tests/program_start_fixture.h"
#include "mathobjects/interchange/geometry_classification.h"
#include "algebra/core/input/parse_entries.h"
#include "numbers/engine/host_double.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"

namespace {

class GeometryAngleUnit : public programstart::ProgramStartTest {};

// The slope a of the line a·x + b·y + c = 0 that y = sin(30)·x classifies
// as, with setup byte 39 at code.
double SlopeWithGeometryUnit(uint8_t code) {
  shell::SetSetupFlag(39, code);
  std::string tokens;
  EXPECT_EQ(TokeniseTextToString("y=sin(30)x", &tokens), 0);
  CasAppNode* tree = nullptr;
  CasGuard([&] {
    uint32_t position = 0;
    uint16_t error = 0;
    CasNode* parsed = CasParseExpression(tokens.c_str(), &position, &error);
    if (parsed != nullptr && error == 0) tree = CasTreeToAppHeap(parsed, CasAppHeapAlloc);
  });
  EXPECT_NE(tree, nullptr);
  if (tree == nullptr) return 0;
  ClassifiedGeometry record;
  ClassifyAsGeometry(&record, tree, 0, 0);
  FreeExprTreeWith(tree, CasAppHeapRelease);
  EXPECT_EQ(record.kind, 1u);
  const double a = record.kind == 1 ? BcdObcdToDouble(&record.values[0]) : 0;
  FreeGeometryRecord(&record);
  return a;
}

TEST_F(GeometryAngleUnit, ClassificationEvaluatesInTheGeometryAngleUnit) {
  ASSERT_TRUE(shell::StartAlgebraKernel());
  shell::SetSetupFlag(2, 0);  // the system unit: degree
  // Code 0 follows the system (degree), 1 radian, 2 degree.
  EXPECT_NEAR(SlopeWithGeometryUnit(0), -0.5, 1e-12);
  EXPECT_NEAR(SlopeWithGeometryUnit(1), 0.988031624092862, 1e-12);
  EXPECT_NEAR(SlopeWithGeometryUnit(2), -0.5, 1e-12);
  shell::SetSetupFlag(39, 0);
}

}  // namespace
