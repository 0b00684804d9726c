// The export to files: the three document forms of the focus's formula,
// the UTF-8 bytes, nothing written without a formula, and a target that
// cannot be written left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "matheditor/math_window.h"
#include "mathml/export/mathml_exporter.h"
#include "mathml/export/tests/mathml_test_fixture.h"
#include "platform/files/files.h"
#include "testing/temp_folder.h"

namespace {

using mathmltest::TextRun;

// Fixture for the exporter, which is given a path and flags but no formula: it works on what Focus
// has put into the kit's focused window. Each test gets its own kit run and temporary folder, so
// neither focus nor files carry over.
class ExportFileTest : public mathmltest::MathMLTest {
 protected:
  // A focused math editor holding the formula, all of it selected.
  void Focus(const LMORef& formula, bool select = true) {
    auto* window = new MathWindowQV(PegRect::Make(0, 0, 319, 40), 1, 1, 0, 0, 30720, 30720, 0);
    kit_.manager().AddChild(window, false);
    window->SetMathObject(formula);
    kit_.manager().SetFocus(window);
    // Without this step the editor holds a formula but the exporter finds nothing to write;
    // NothingToExportWritesNoFile depends on that.
    if (select) window->SelectAll();
  }
  std::string Read(const std::string& name) {
    std::string bytes;
    // The marker keeps a missing file apart from an empty one, so a failed write shows up in the
    // comparison.
    return platform::ReadWholeFile(temp_.Path(name), bytes) ? bytes : "(none)";
  }
  qvtesting::TempFolder temp_;
};

TEST_F(ExportFileTest, TheThreeFormsByTheirWriters) {
  Focus(TextRun("x"));
  MathMLExporter exporter;
  ASSERT_TRUE(exporter.WriteMathFile(temp_.Path("formula.mml"), kMathMLPresentation));
  EXPECT_EQ(Read("formula.mml"), "<math>\n<mi>\n\tx\n</mi>\n</math>\n");
  ASSERT_TRUE(exporter.WriteXmlFile(temp_.Path("formula.XML"), kMathMLPresentation));
  EXPECT_EQ(Read("formula.XML"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" \"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">\n"
            "<math xmlns='http://www.w3.org/1998/Math/MathML'>\n<mi>\n\tx\n</mi>\n</math>\n");
  ASSERT_TRUE(exporter.WriteXhtmlFile(temp_.Path("page.xhtml"), kMathMLPresentation));
  const std::string page = Read("page.xhtml");
  EXPECT_NE(page.find("<body>\n<p>\n<math xmlns='http://www.w3.org/1998/Math/MathML'>\n<mi>\n\tx\n</mi>\n</math>\n"
                      "</p>\n</body>\n</html>\n"),
            std::string::npos);
  // rfind from position 0 can match only at the very start, so a result of 0 means that the page
  // begins with this text.
  EXPECT_EQ(page.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html PUBLIC", 0), 0u);
}

TEST_F(ExportFileTest, ExtensionPicksTheFormWithoutRegardToCase) {
  EXPECT_EQ(MathMLFormOfFileName("page.XHTML"), MathMLDocumentForm::kXhtml);
  EXPECT_EQ(MathMLFormOfFileName("formula.Xml"), MathMLDocumentForm::kXml);
  EXPECT_EQ(MathMLFormOfFileName("formula.mml"), MathMLDocumentForm::kBare);
  EXPECT_EQ(MathMLFormOfFileName("noextension"), MathMLDocumentForm::kBare);
}

TEST_F(ExportFileTest, CharactersOutsideAsciiAreReferencesAndUnitsAreUtf8) {
  Focus(TextRun("\xEE\x04\xEE\x2A"));
  ASSERT_TRUE(MathMLExporter().WriteMathFile(temp_.Path("pi.mml"), kMathMLPresentation));
  EXPECT_EQ(Read("pi.mml"), "<math>\n<mi>\n\t&#x3C0;&#x2235;\n</mi>\n</math>\n");
  // The formula's text is plain ASCII by now, so the encoder is tried directly: U+00E9 becomes the
  // two bytes C3 A9 and U+2235 the three bytes E2 88 B5.
  ASSERT_TRUE(MathMLExporter::WriteUtf8File(temp_.Path("units.txt"), u"a\u00E9\u2235"));
  EXPECT_EQ(Read("units.txt"), "a\xC3\xA9\xE2\x88\xB5");
}

TEST_F(ExportFileTest, NothingToExportWritesNoFile) {
  EXPECT_FALSE(MathMLExporter().WriteMathFile(temp_.Path("none.mml"), kMathMLPresentation));
  // The second case has a focused formula but no selection; both cases use one file name, so the
  // last check covers them together.
  Focus(TextRun("x"), false);
  EXPECT_FALSE(MathMLExporter().WriteMathFile(temp_.Path("none.mml"), kMathMLPresentation));
  EXPECT_FALSE(platform::FileExists(temp_.Path("none.mml")));
}

TEST_F(ExportFileTest, ATargetThatCannotBeWrittenStaysAsItWas) {
  Focus(TextRun("x"));
  const std::string path = temp_.Path("old.mml");
  ASSERT_TRUE(platform::WriteWholeFile(path, "old", 3));
  ASSERT_TRUE(MathMLExporter().WriteMathFile(path, kMathMLPresentation));
  EXPECT_EQ(Read("old.mml").substr(0, 4), "<mat");
  // The write above showed that path and formula work; the old bytes are put back so that the
  // failures below have something to preserve.
  ASSERT_TRUE(platform::WriteWholeFile(path, "old", 3));
  // A file that no one may write.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_FALSE(MathMLExporter().WriteMathFile(path, kMathMLPresentation));
  EXPECT_EQ(Read("old.mml"), "old");
  // The file gets its write permission back first, so the refusal in the next case comes from the
  // folder alone.
  chmod(path.c_str(), 0644);
  // A folder that may not be written (its owner may still, as root may).
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(temp_.Path("").c_str(), 0555), 0);
    // The target itself is writable here, so this expects an export that depends on the folder's
    // permission too, not one that overwrites the file in place.
    EXPECT_FALSE(MathMLExporter().WriteMathFile(path, kMathMLPresentation));
    chmod(temp_.Path("").c_str(), 0755);
    EXPECT_EQ(Read("old.mml"), "old");
  }
}

}  // namespace
