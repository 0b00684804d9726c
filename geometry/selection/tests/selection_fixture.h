// A small figure for the selection tests: an engine whose points, lines,
// segments, rays, vectors and circles the tests make and select, over the
// kernel's number texts and the shell's setup.
#pragma once

#include <memory>

#include "algebra/core/entries/obcd_value_services.h"
#include "algebra/core/runtime/shell_services.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/selection/selection_classes.h"
#include "geometry/selection/selection_families.h"
#include "system/install_shell.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace geomseltest {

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
