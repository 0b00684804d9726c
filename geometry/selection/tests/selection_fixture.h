// A small figure for the selection tests: an engine whose points, lines,
// segments, rays, vectors and circles the tests make and select, over the
// kernel's number texts and the shell's setup.
#pragma once

#include <memory>
#include <string>

#include "algebra/core/entries/obcd_value_services.h"
#include "algebra/core/runtime/shell_services.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/selection/selection_classes.h"
#include "geometry/selection/selection_families.h"
#include "mathobjects/linear_math_object.h"
#include "system/geometry_settings.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace geomseltest {

// Bits 5-6 of byte 38 hold the Measure Angle unit, bits 0-1 of byte 39 the
// Function Angle unit: 1 radian, 2 degree, 3 grad.
inline void SetUnits(uint8_t measure, uint8_t function) {
  shell::SetSetupByte(38, static_cast<uint8_t>((shell::GetSetupFlag(38) & 0x9F) | (measure << 5)));
  shell::SetSetupByte(39, static_cast<uint8_t>((shell::GetSetupFlag(39) & 0xFC) | function));
}

// The linear text of the selection's value as a math object.
inline std::string MathText(GeometrySelection& s) {
  LMORef math;
  s.GetValueMathObject(&math);
  QVString text;
  if (math.Get() != nullptr) math->GetLinearText(text);
  return text.Text();
}

class SelectionFigure : public qvtest::CasEvaluationTest {
 protected:
  void SetUp() override {
    qvtest::CasEvaluationTest::SetUp();
    shell::InstallSystemShell();
    CasInstallObcdValueServices();
    geomsel::RegisterGeometrySelections();
    geomsel::ResetRememberedCodes();
  }
  void TearDown() override {
    geomsel::ResetRememberedCodes();
    CasSetShellServices(nullptr);
    qvtest::CasEvaluationTest::TearDown();
  }

  gpoint* Point(const char* x, const char* y) {
    auto* p = new gpoint(OBCDPoint{qvtest::Num(x), qvtest::Num(y)});
    engine.AddObject(p);
    return p;
  }
  template <typename Kind>
  gsegment* Join(gpoint* p, gpoint* q) {
    gsegment* made = Kind().CreateLike(p, q);
    engine.AddObject(made);
    return made;
  }
  gline* Line(const char* a, const char* b, const char* c) {
    auto* l = new gline(OBCDLine{qvtest::Num(a), qvtest::Num(b), qvtest::Num(c)});
    engine.AddObject(l);
    return l;
  }
  gcircle* Circle(gpoint* centre, gpoint* rim) {
    auto* c = new gcircle(centre, rim);
    engine.AddObject(c);
    return c;
  }
  static void Select(gobject* o) { o->displayFlags |= gdisplay::kMarked; }

  constraint_engine engine;
};

}  // namespace geomseltest
