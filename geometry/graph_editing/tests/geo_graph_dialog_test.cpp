// The geometry's graph-object dialog: a new polar graph shows the type box
// on "Polar" with the range defaults in the Geometry application's angle
// unit (the kernel's unit while open, restored after); OK gives the object
// with the typed texts; an edit cancelled gives nothing and leaves the
// object; the row never has a check box.
#include "geometry/graph_editing/geo_graph_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/shell_services.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "geometry/graph_editing/graph_object_fields.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/type_codes.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/lists/combo_box.h"
#include "matheditor/rows/equation_line_control.h"
#include "platform/host_display.h"
#include "system/busy_state.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"
#include "testing/modal_answer_pump.h"

namespace {

// While the dialog waits: what it shows and the kernel's unit, then the
// answer.
struct LookingPump : platform::HostPump {
  qvtest::ModalAnswerPump answer;
  int unit = -1;
  std::string type;
  GraphObjectTexts texts;
  bool checkBox = true;
  void PumpOne() override {
    for (PegThing* t = PegGetPresentationManager()->first_child; t != nullptr; t = t->next)
      if (auto* d = dynamic_cast<GeoGraphDialog*>(t); d != nullptr && unit < 0) {
        unit = CasGetAngleUnit();
        type = d->typeBox != nullptr ? std::to_string(d->typeBox->GetSelectedIndex()) : "-";
        texts = GetGraphObjectTexts(d->object);
        checkBox = d->row != nullptr && d->row->CheckBox() != nullptr;
      }
    answer.PumpOne();
  }
};

// A kernel with the shell's settings, in radians, and the kit running.
class GeoGraphDialogTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    shell::InstallSystemShell();
    CasEntryTest::SetUp();
    CasSetAngleUnit(1);
    run_ = std::make_unique<qvtest::KitRun>();
    platform::SetHostPump(&pump_);
  }
  void TearDown() override {
    platform::SetHostPump(nullptr);
    run_->Flush();
    run_.reset();
    shell::ResetBusyState();
    CasEntryTest::TearDown();
    CasSetShellServices(nullptr);
  }
  std::unique_ptr<qvtest::KitRun> run_;
  LookingPump pump_;
};

TEST_F(GeoGraphDialogTest, ANewPolarGraphInTheGeometrysDegrees) {
  // The Geometry application in degrees, the kernel in radians.
  shell::SetSetupFlag(38, static_cast<uint8_t>((shell::GetSetupFlag(38) & ~0x60) | (2 << 5)));
  CasSetAngleUnit(1);
  pump_.answer.answers = {kButtonOk};
  std::unique_ptr<gobject> made(GeoGraphDialog::RunForNew(gtype::kPolarFunction, true));
  EXPECT_EQ(pump_.unit, 0);
  EXPECT_EQ(CasGetAngleUnit(), 1);
  EXPECT_EQ(pump_.type, "1");  // the box on "Polar"
  EXPECT_EQ(pump_.texts[2], "0");
  EXPECT_EQ(pump_.texts[3], "360");
  EXPECT_FALSE(pump_.checkBox);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTypeCode(), gtype::kPolarFunction);
}

TEST_F(GeoGraphDialogTest, AnEditCancelledGivesNothing) {
  gfunction existing("x^2");
  const GraphObjectTexts before = GetGraphObjectTexts(&existing);
  pump_.answer.answers = {kButtonCancel};
  EXPECT_EQ(GeoGraphDialog::RunForEdit(&existing, false), nullptr);
  EXPECT_EQ(pump_.type, "-");
  EXPECT_EQ(pump_.texts[0], before[0]);
  EXPECT_EQ(GetGraphObjectTexts(&existing), before);
}

}  // namespace
