// What the Geometry module keeps beside its drawing: the reader's factory
// of its own objects (the drawing, and the notebook's hot-link objects by
// their registered makers), and the slider settings in "system" (the
// defaults of an empty memory, and the records written back).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_hot_link.h"
#include "apps/geometry/window/geometry_module_factory.h"
#include "apps/geometry/window/commands/geometry_slider_settings.h"
#include "apps/main/notebook/linkable_math.h"
#include "apps/main/notebook/notebook_frame.h"
#include "framework/documents/stream_object_makers.h"
#include "plot/sliders/slider_records.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/qv_sequenceable_object.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"

namespace {

using geomapp::GeometryDocument;
using qvtest::Num;
using qvtest::Text;

// Makes objects from numeric type codes, checks their class, and then takes slider settings
// through stored records and back. The makers are kept in a registry that outlives a single test,
// so the tests that add to it also clean up after themselves. This function is the second maker
// registered for one code; it returns a class unlike the first maker's, so the result tells which
// of the two ran. The slider tests start from a fresh memory arena each time.
QVSequenceableObject* MakeNothingInParticular() { return new GeometryDocument(); }

TEST(GeometryModuleFactory, MakesTheDrawingAndTheNotebooksLinkObjects) {
  shell::InstallSystemShell();
  // The notebook's classes are known to the factory through this registration, so it has to come
  // before codes 504 and 506 are asked for.
  RegisterWorksheafApplication();
  geomapp::GeometryModuleFactory factory;
  EXPECT_EQ(factory.FactoryTypeCode(), 1u);
  // The caller owns what the factory makes, hence the unique_ptr. A dynamic_cast of null is null,
  // so the one check fails both for no object and for one of the wrong class.
  std::unique_ptr<QVSequenceableObject> drawing(factory.CreateObject(206));
  EXPECT_NE(dynamic_cast<GeometryDocument*>(drawing.get()), nullptr);
  std::unique_ptr<QVSequenceableObject> client(factory.CreateObject(504));
  EXPECT_NE(dynamic_cast<QVHotLinkMathClient*>(client.get()), nullptr);
  std::unique_ptr<QVSequenceableObject> linked(factory.CreateObject(506));
  EXPECT_NE(dynamic_cast<LinkableMathString*>(linked.get()), nullptr);
  std::unique_ptr<QVSequenceableObject> own(factory.CreateObject(503));
  EXPECT_NE(dynamic_cast<geomapp::QVHotLinkGeometryClient*>(own.get()), nullptr);
  // Other codes are not its own.
  EXPECT_EQ(factory.CreateObject(7), nullptr);
  // Takes the registered application out again, so that later tests do not find it.
  shell::ResetApplications();
}

TEST(StreamObjectMakers, ACodeIsMadeByItsLatestMakerUntilRemoved) {
  // A code with no maker of its own; the first check confirms that before anything is registered.
  constexpr uint32_t kCode = 60001;
  EXPECT_EQ(MakeRegisteredStreamObject(kCode), nullptr);
  RegisterStreamObjectMaker(kCode, []() -> QVSequenceableObject* { return new LinkableMathString; });
  RegisterStreamObjectMaker(kCode, MakeNothingInParticular);
  std::unique_ptr<QVSequenceableObject> made(MakeRegisteredStreamObject(kCode));
  EXPECT_NE(dynamic_cast<GeometryDocument*>(made.get()), nullptr);
  // A null maker clears the code altogether: the first maker, replaced earlier, does not come
  // back.
  RegisterStreamObjectMaker(kCode, nullptr);
  EXPECT_EQ(MakeRegisteredStreamObject(kCode), nullptr);
}

class SliderSettings : public ::testing::Test {
 protected:
  // Only the folder is created, with no records in it, so the first read of the settings finds
  // none and has to fall back on the defaults.
  void SetUp() override {
    shell::InstallSystemShell();
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    shell::ResetSetupDefaults();
  }
};

TEST_F(SliderSettings, AnEmptyMemoryGivesTheDefaultRanges) {
  GeometryDocument d;
  geomapp::ReadSliderSettings(d);
  // Angles 30 to 150 by 30 (in degrees, the default unit), length 1 to 10,
  // radius 1 to 5, by 1.
  const char* expected[4][3] = {{"3E+1", "1.5E+2", "3E+1"}, {"3E+1", "1.5E+2", "3E+1"}, {"1E+0", "1E+1", "1E+0"},
                                {"1E+0", "5E+0", "1E+0"}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Text(d.sliderMin[k]), expected[k][0]) << k;
    EXPECT_EQ(Text(d.sliderMax[k]), expected[k][1]) << k;
    EXPECT_EQ(Text(d.sliderStep[k]), expected[k][2]) << k;
  }
}

TEST_F(SliderSettings, TheRecordsWrittenAreReadBack) {
  GeometryDocument d;
  // Reading first fills all four sliders with their defaults, so the ones this test does not
  // change are also written with proper ranges.
  geomapp::ReadSliderSettings(d);
  d.sliderMin[2] = Num("2");
  d.sliderMax[2] = Num("20");
  d.sliderStep[2] = Num("0.5");
  d.sliderInfo[0] = 10;
  d.sliderInfo[2] = 200;
  geomapp::WriteSliderSettings(d);
  SliderRecord length;
  // Record names count from 1, so the slider at index 2 is stored as SLD_GEO3.
  ASSERT_EQ(ReadSliderRecord("SLD_GEO3", length), 0u);
  EXPECT_STREQ(length.name, "Length");
  EXPECT_EQ(Text(length.maximum), "2E+1");
  // A new document has none of the values set above, so what it shows after reading can only come
  // from the records.
  GeometryDocument back;
  geomapp::ReadSliderSettings(back);
  EXPECT_EQ(Text(back.sliderMin[2]) + " " + Text(back.sliderMax[2]) + " " + Text(back.sliderStep[2]), "2E+0 2E+1 5E-1");
  // Slider 0 kept its default range, and it comes back unharmed beside the changed one.
  EXPECT_EQ(Text(back.sliderMax[0]), "1.5E+2");
  EXPECT_EQ(back.sliderInfo[0], 10);
  EXPECT_EQ(back.sliderInfo[2], 200);
}

}  // namespace
