// What a drawing takes in: texts and math input pasted as lines, circles,
// conics and polygons (else annotations at the paste position), typed keys
// ignored, objects pasted with fresh names; and the drawing's hot-link
// client kept in step with a text source, linked by a drop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_clipboard.h"
#include "apps/geometry/window/geometry_hot_link.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/documents/qv_document.h"
#include "framework/documents/qv_hot_link.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/gannotation2d.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"
#include "mathobjects/linear_math_object.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "numbers/engine/host_double.h"
#include "platform/break_poll.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"

namespace geomapp {
namespace {

using qvtest::Num;

class PastedObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::ResetSetupDefaults();
    shell::InstallSystemShell();
    shell::StartAlgebraKernel();
  }
  std::vector<uint32_t> Types() {
    std::vector<uint32_t> out;
    gob_iterator it;
    for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it)) out.push_back(o->GetTypeCode());
    return out;
  }
  static double D(const OBCD& v) { return BcdObcdToDouble(&v); }

  GeometryDocument d;
  const OBCDPoint at{Num("1"), Num("2")};
};

TEST_F(PastedObjects, TextsBecomeCirclesLinesAndClosedPolygons) {
  QVTextClipboard circle("x^2+y^2-4=0");
  ASSERT_TRUE(d.PasteFromClipboard(&circle, at));
  ASSERT_EQ(Types(), std::vector<uint32_t>{gtype::kBasicCircle});
  EXPECT_NEAR(D(d.Objects().RawAt(0)->GetCircle().radius), 2, 1e-12);
  d.Clear();
  QVTextClipboard triangle("[[0,4,0][0,0,3]]");
  ASSERT_TRUE(d.PasteFromClipboard(&triangle, at));
  // Three points, two sides between them and the side back to the first.
  EXPECT_EQ(Types(), (std::vector<uint32_t>{7, 7, 10, 7, 10, 10}));
}

TEST_F(PastedObjects, MathInputOfAConicAndTextOfNothingAnnotated) {
  InstallMathObjectServices();
  LMORef math;
  LinearTextToMathObject(math, QVString("2x^2+y^2=1"), 0, 0, 0, nullptr, nullptr);
  QVMathInputClipboard conic(math);
  ASSERT_TRUE(d.PasteFromClipboard(&conic, at));
  EXPECT_EQ(Types(), std::vector<uint32_t>{gtype::kEllipse});
  d.Clear();
  QVTextClipboard words("hello there");
  ASSERT_TRUE(d.PasteFromClipboard(&words, at));
  ASSERT_EQ(Types(), std::vector<uint32_t>{gtype::kAnnotation2D});
  auto* text = static_cast<gannotation2D*>(d.Objects().RawAt(0));
  EXPECT_NEAR(D(text->GetPoint().x), 1, 1e-12);
  EXPECT_NEAR(D(text->GetPoint().y), 2, 1e-12);
  // Typed keys are not a paste.
  QVKeyboardClipboard keys("x^2+y^2-4=0");
  EXPECT_FALSE(d.PasteFromClipboard(&keys, at));
  EXPECT_EQ(d.Objects().Count(), 1u);
}

TEST_F(PastedObjects, CopiesOfTheDrawingsObjectsGetFreshNamesAndTheSelection) {
  gobject* s = d.MakeSegmentBetween({Num("0"), Num("0")}, {Num("2"), Num("0")}, Num("0.1"), Num("0.01"));
  ASSERT_NE(s, nullptr);
  d.SelectAll(true);
  auto* copies = new gob_list();
  d.CopySelectionToClipboard(copies);
  GeometryClipboard clipboard(&d, copies, true);
  ASSERT_TRUE(d.PasteFromClipboard(&clipboard, {Num("1"), Num("-1")}));
  std::vector<std::string> names, selected;
  gob_iterator it;
  for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it)) {
    if (o->GetTypeCode() != gtype::kPoint) continue;
    names.push_back(o->name);
    if (o->IsMarked()) selected.push_back(std::string(o->name) + " " + std::to_string(D(o->GetPoint().x)));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(selected, (std::vector<std::string>{"C 1.000000", "D 3.000000"}));
}

// A document holding a text value at the other end of a link.
class SourceDocument : public QVDocument {
 public:
  uint32_t TypeId() const override { return 9100; }
  uint16_t Version() const override { return 1; }
};

class TextValue : public QVLinkableObject {
 public:
  explicit TextValue(const char* text) : text(text) {}
  uint32_t TypeCode() const override { return 9101; }
  std::string text;
};

class TextSourceClient : public QVHotLinkClient {
 public:
  TextSourceClient(QVDocument* document, TextValue* value) : QVHotLinkClient(document, value) {}
  uint32_t TypeCode() const override { return 9102; }
  int ApplyValue() override { return kRejected; }
  QVClipboard* MakeValue() override { return new QVTextClipboard(static_cast<TextValue*>(Linked())->text.c_str()); }
  QVHotLinkClient* Clone() override { return new TextSourceClient(Document(), static_cast<TextValue*>(Linked())); }
};

class HotLinks : public PastedObjects {
 protected:
  void TearDown() override {
    d.ClearLinks();
    source.ClearLinks();
  }
  // A drop of the source's link onto the drawing.
  bool Drop() {
    QVClipboard dropped;
    dropped.SetObject(new QVLinkClientContent(new TextSourceClient(&source, Value())));
    return DropHotLink(&d, &dropped);
  }
  TextValue* Value() { return static_cast<TextValue*>(value.Get()); }
  QVHotLinkGeometryClient* Client() {
    QVListIterator it(d.Links());
    for (uintptr_t v = it.First(); v != 0; v = it.Next()) {
      auto* object = reinterpret_cast<QVLinkableObject*>(v);
      if (object->IsLinkClient()) return dynamic_cast<QVHotLinkGeometryClient*>(object);
    }
    return nullptr;
  }

  SourceDocument source;
  QVLinkableRef value{new TextValue("x^2+y^2-4=0")};
};

TEST_F(HotLinks, ADroppedLinkMakesTheObjectAndFollowsItsSource) {
  ASSERT_TRUE(Drop());
  ASSERT_EQ(Types(), std::vector<uint32_t>{gtype::kBasicCircle});
  QVHotLinkGeometryClient* client = Client();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->TypeCode(), 503u);
  gobject* circle = client->LinkedObject();
  // Equal to its source: nothing to do.
  EXPECT_TRUE(client->IsInSync());
  EXPECT_EQ(client->ApplyValue(), QVHotLinkClient::kUnchanged);
  // The source's new value is taken over.
  client->Server()->ShiftValue(new QVTextClipboard("x^2+y^2-9=0"));
  EXPECT_FALSE(client->IsInSync());
  EXPECT_EQ(client->ApplyValue(), QVHotLinkClient::kApplied);
  EXPECT_NEAR(D(circle->GetCircle().radius), 3, 1e-12);
  // A line is another kind: refused, the circle stays.
  client->Server()->ShiftValue(new QVTextClipboard("y=2x+1"));
  EXPECT_EQ(client->ApplyValue(), QVHotLinkClient::kRejected);
  EXPECT_NEAR(D(circle->GetCircle().radius), 3, 1e-12);
  // The circle's value goes out as a drawing's clipboard of its copy.
  std::unique_ptr<QVClipboard> out(client->MakeValue());
  ASSERT_TRUE(out->HasFormat(kClipGeometryObjects));
  gobject* copy = d.ObjectFromClipboard(out.get(), false);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(circle->HasSameGeometry(copy));
}

// Break pressed while the drawing solves for a new value: the update is
// refused and the object keeps its value; the drawing's Undo still goes
// back to its last undo point, never to the refused value.
TEST_F(HotLinks, AnUpdateStoppedByBreakLeavesTheUndoAlone) {
  ASSERT_TRUE(Drop());
  QVHotLinkGeometryClient* client = Client();
  ASSERT_NE(client, nullptr);
  gobject* circle = client->LinkedObject();
  d.SaveUndoPoint();
  client->Server()->ShiftValue(new QVTextClipboard("x^2+y^2-9=0"));
  ASSERT_EQ(client->ApplyValue(), QVHotLinkClient::kApplied);
  // Break comes while the drawing plans anew, not while the text is read.
  static constraint_engine* planning;
  planning = &d.engine;
  platform::SetBreakPoll([]() -> uint32_t { return planning->dirty != 0 ? 1 : 0; });
  client->Server()->ShiftValue(new QVTextClipboard("x^2+y^2-25=0"));
  const int refused = client->ApplyValue();
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(refused, QVHotLinkClient::kRejected);
  EXPECT_NEAR(D(circle->GetCircle().radius), 3, 1e-12);
  d.SwapUndo();
  d.engine.Solve();
  EXPECT_NEAR(D(circle->GetCircle().radius), 2, 1e-12);
  d.SwapUndo();
  d.engine.Solve();
  EXPECT_NEAR(D(circle->GetCircle().radius), 3, 1e-12);
}

TEST_F(HotLinks, ASourceThatDescribesNothingLinksNothing) {
  Value()->text = "hello";
  EXPECT_FALSE(Drop());
  EXPECT_EQ(d.Objects().Count(), 0u);
  EXPECT_EQ(Client(), nullptr);
}

}  // namespace
}  // namespace geomapp
