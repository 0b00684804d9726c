// Hot-link strips over the framework's link layer, with a stand-in for the
// Geometry side: a figure document whose measurement publishes its value as
// text and takes (or refuses) the values offered to it.
#include <gtest/gtest.h>

#include <string>

#include "apps/main/notebook/hotlink_strip.h"
#include "apps/main/notebook/tests/notebook_window_fixture.h"
#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"

namespace {

using notebookwindow::Clicked;
using notebookwindow::NotebookWindowTest;

// Adds only a type and a version to the base document. The list of links is the framework's own,
// so the tests exercise the real link code on this side too.
class FigureDocument : public QVDocument {
 public:
  uint32_t TypeId() const override { return 206; }
  uint16_t Version() const override { return 20; }
};

// A measurement of the figure.
class Measure : public QVLinkableObject {
 public:
  explicit Measure(const char* value) : value(value) {}
  uint32_t TypeCode() const override { return 9001; }
  // Compared as plain text by the client below, so to the figure "25/2" and "12.5" are different
  // values, while the notebook's client treats them as equal.
  std::string value;
};

// The figure's end of a link (type 503).
class FigureClient : public QVHotLinkClient {
 public:
  // Keeps a pointer to the fixture's flag and not its value. A test can start refusing after the
  // link is made, and clones obey the same flag.
  FigureClient(QVDocument* document, Measure* measure, bool* refuse)
      : QVHotLinkClient(document, measure), refuse_(refuse) {}
  uint32_t TypeCode() const override { return kHotLinkGeometryClientType; }
  // Rejects when told to refuse or when the link has no value to offer. With "12.5" here and "7"
  // on the server, the first call stores "7" and reports kApplied; a second call finds equal text
  // and reports kUnchanged.
  int ApplyValue() override {
    if (*refuse_ || Server() == nullptr || Server()->CurrentValue() == nullptr) return kRejected;
    QVString text;
    Server()->CurrentValue()->GetText(text);
    if (MeasureOf()->value == text.Text()) return kUnchanged;
    MeasureOf()->value = text.Text();
    return kApplied;
  }
  QVClipboard* MakeValue() override { return new QVTextClipboard(MeasureOf()->value.c_str()); }
  bool IsInSync() override {
    if (Server() == nullptr || Server()->CurrentValue() == nullptr) return false;
    QVString text;
    Server()->CurrentValue()->GetText(text);
    return MeasureOf()->value == text.Text();
  }
  // The clone shares the document, the measurement and the flag, so a value applied through the
  // dropped clone shows up in the fixture's own measurement.
  QVHotLinkClient* Clone() override { return new FigureClient(Document(), MeasureOf(), refuse_); }
  // The unchecked cast holds because the constructor accepts nothing but a Measure.
  Measure* MeasureOf() const { return static_cast<Measure*>(Linked()); }

 private:
  bool* refuse_;
};

// What is being dragged: a clipboard carrying a client (the figure's
// measurement, or whatever the test gives it).
class DragSource : public PegThing {
 public:
  DragSource() : PegThing(PegRect::Make(0, 0, 10, 10), 0, 0) {}
  // A drop asks the pointer's owner what is being dragged, and the answer goes into the clipboard
  // pointer that the message carries. A clone is put in it, since the fixture keeps the offered
  // client and deletes it itself. Other messages, or no client to offer, leave the holder
  // untouched.
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgMathDragQuery || offered == nullptr) return 0;
    auto** holder = message.Pointer<QVClipboard*>();
    *holder = new QVClipboard;
    (*holder)->SetObject(new QVLinkClientContent(offered->Clone()));
    return 0;
  }
  QVHotLinkClient* offered = nullptr;
};

// A null window reads as empty text, the same as an empty editor.
std::string TextOf(MathWindowQV* window) {
  QVString text;
  if (window != nullptr) window->CopyLinearText(text, false);
  return text.Text();
}

// The list stores objects as integers, and zero ends the walk. Linked objects that are not clients
// are passed over; the result is null when the document has no client.
QVHotLinkClient* FirstClientOf(const QVDocument& document) {
  QVListIterator it(document.Links());
  for (uintptr_t value = it.First(); value != 0; value = it.Next()) {
    auto* object = reinterpret_cast<QVLinkableObject*>(value);
    if (object->IsLinkClient()) return static_cast<QVHotLinkClient*>(object);
  }
  return nullptr;
}

class HotLinkStripTest : public NotebookWindowTest {
 protected:
  // The base fixture comes first because it provides the window. Each test then starts with an
  // empty hot-link strip in the notebook and a figure client ready to be dragged.
  void SetUp() override {
    NotebookWindowTest::SetUp();
    measure.Assign(new Measure("12.5"));
    figureClient = new FigureClient(&figure, static_cast<Measure*>(measure.Get()), &refuse);
    source.offered = figureClient;
    strip = window->NewHotLinkStrip();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(window->InsertStripAfter(nullptr, strip, true, true));
  }
  // The pointer is released first, as its owner may be a member about to be destroyed. The figure
  // drops its remaining links only after the base fixture has taken the notebook down.
  void TearDown() override {
    run.manager().SetPointerOwner(nullptr);
    delete figureClient;
    NotebookWindowTest::TearDown();
    figure.ClearLinks();
  }
  // The figure's measurement dropped on the strip.
  void DropMeasure(WorksheafHotlinkWindowQV* target) {
    // The source owns the pointer just for the length of the drop, which is when the strip asks
    // for the dragged data.
    run.manager().SetPointerOwner(&source);
    target->LinkWindow()->Drop(QVPoint(2, 2));
    run.manager().SetPointerOwner(nullptr);
  }
  // A value lives in three places that the tests compare: the figure's measurement, read here; the
  // strip's link text, read by Linked; and the editor's content, read by TextOf.
  std::string Value() const { return static_cast<Measure*>(measure.Get())->value; }
  std::string Linked() const { return strip->GetLinkedString()->Text().Text(); }

  FigureDocument figure;
  QVLinkableRef measure;
  bool refuse = false;
  FigureClient* figureClient = nullptr;
  DragSource source;
  WorksheafHotlinkWindowQV* strip = nullptr;
};

TEST_F(HotLinkStripTest, ADroppedMeasurementFillsTheEmptyStripWithItsValue) {
  EXPECT_EQ(TextOf(strip->GetMathWindow()), "");
  DropMeasure(strip);
  EXPECT_EQ(Linked(), "12.5");
  EXPECT_EQ(TextOf(strip->GetMathWindow()), "12.5");
  // The client found in the notebook is not the one that was dragged: the drop made a client of
  // the math type, whose peer document leads back to the figure.
  QVHotLinkClient* mine = FirstClientOf(*window->Notebook());
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->TypeCode(), kHotLinkMathClientType);
  ASSERT_NE(mine->Server(), nullptr);
  EXPECT_EQ(mine->PeerDocument(), &figure);
}

TEST_F(HotLinkStripTest, AValueEqualAsAnExpressionIsNothingToDo) {
  DropMeasure(strip);
  auto* mine = static_cast<QVHotLinkMathClient*>(FirstClientOf(*window->Notebook()));
  ASSERT_NE(mine, nullptr);
  // Puts a new value on the server without applying it, so the next call alone decides. 25/2
  // equals 12.5, so nothing changes and the link keeps its old spelling.
  mine->Server()->ShiftValue(new QVTextClipboard("25/2"));
  EXPECT_EQ(mine->ApplyValue(), QVHotLinkClient::kUnchanged);
  EXPECT_EQ(Linked(), "12.5");
  // A value that is neither text nor math is refused.
  mine->Server()->ShiftValue(new QVClipboard);
  EXPECT_EQ(mine->ApplyValue(), QVHotLinkClient::kRejected);
  EXPECT_EQ(Linked(), "12.5");
}

TEST_F(HotLinkStripTest, AnEditTheFigureTakesIsUndoneOnBothSidesAndARefusedOneComesBack) {
  DropMeasure(strip);
  MathWindowQV* inner = strip->GetMathWindow();
  // The button command names no strip, so the focus has to be on this one.
  window->FocusStrip(strip, false);
  inner->SetText("7");
  window->HandleMessage(PegMessage(Clicked(kCmdWshfExecuteButton), window, window));
  EXPECT_EQ(Value(), "7");
  EXPECT_EQ(Linked(), "7");

  // One undo must put back both ends: the measurement and the editor return from "7" to "12.5"
  // together.
  frame->HandleMessage(PegMessage(kMsgFrameUndo, frame, frame));
  EXPECT_EQ(Value(), "12.5");
  EXPECT_EQ(TextOf(inner), "12.5");

  // With the figure refusing, "9" must not survive anywhere: the link text and the editor fall
  // back to the value that the figure still holds.
  refuse = true;
  inner->SetText("9");
  window->UpdateHotLink(strip, false);
  EXPECT_EQ(Value(), "12.5");
  EXPECT_EQ(Linked(), "12.5");
  EXPECT_EQ(TextOf(inner), "12.5");
}

TEST_F(HotLinkStripTest, AnEditThatDoesNotParseIsNotPublished) {
  DropMeasure(strip);
  // The sum lacks its second operand, so there is no expression to publish, and both the link text
  // and the figure stay at "12.5".
  strip->GetMathWindow()->SetText("1+");
  window->UpdateHotLink(strip, false);
  EXPECT_EQ(Linked(), "12.5");
  EXPECT_EQ(Value(), "12.5");
}

TEST_F(HotLinkStripTest, ACopyIsATextStripWithTheContentAndNoLink) {
  DropMeasure(strip);
  PegThing* copy = WorksheafDocument::CopyStrip(strip, true, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->type_code, kStripText);
  EXPECT_EQ(TextOf(WorksheafDocument::StripWindow(copy)), "12.5");
  // The copy was never inserted in the notebook, so the test still owns it.
  delete copy;
}

TEST_F(HotLinkStripTest, SavedAndReadBackTheStripShowsItsValue) {
  // Nothing is dropped here, so the strip has no partner; the update still takes the typed text
  // into the link string, which is what gets saved.
  strip->GetMathWindow()->SetText("3/4");
  window->UpdateHotLink(strip, false);
  ASSERT_EQ(Linked(), "3/4");
  window->MarkModified();
  ASSERT_EQ(window->SaveWorkCopy(false), 0);
  // The saved item is moved to the name from which the load takes it, and the notebook is cleared,
  // so the strip found below can only come from the stored data. The fixture's strip pointer is
  // not used after that.
  ASSERT_EQ(McsMoveItem("@REV1", "WshfSave", "main", "WshfLoad"), kMcsOk);
  window->ClearNotebook(true);
  ASSERT_TRUE(window->LoadWorkCopy(false));
  PegThing* read = nullptr;
  for (PegThing* s : window->Notebook()->strips)
    if (WorksheafModuleWindow::IsHotLinkStrip(s)) read = s;
  ASSERT_NE(read, nullptr);
  auto* back = static_cast<WorksheafHotlinkWindowQV*>(read);
  EXPECT_EQ(std::string(back->GetLinkedString()->Text().Text()), "3/4");
  // Shown as a 2D fraction from the link's text.
  EXPECT_EQ(TextOf(back->GetMathWindow()), "((3)/(4))");
}

TEST_F(HotLinkStripTest, AHotLinkStripDroppedOnAnotherIsNotLinked) {
  WorksheafHotlinkWindowQV* other = window->NewHotLinkStrip();
  ASSERT_TRUE(window->InsertStripAfter(nullptr, other, false, false));
  strip->GetMathWindow()->SetText("5");
  LinkableMathWindow* dragged = strip->LinkWindow();
  run.manager().SetPointerOwner(dragged);
  other->LinkWindow()->Drop(QVPoint(2, 2));
  run.manager().SetPointerOwner(nullptr);
  EXPECT_EQ(window->Notebook()->Links().Count(), 0u);
  EXPECT_EQ(std::string(other->GetLinkedString()->Text().Text()), "");
  // The dragged strip offered its text: its string took it.
  EXPECT_EQ(Linked(), "5");
}

TEST_F(HotLinkStripTest, CommandInsertHotLinkAddsAnEmptyHotLinkStrip) {
  const size_t before = window->Notebook()->strips.size();
  window->HandleMessage(PegMessage(Clicked(kCmdWshfInsertHotLink), window, window));
  // Exactly one strip is added, and it takes the focus, which is how the test gets hold of it.
  ASSERT_EQ(window->Notebook()->strips.size(), before + 1);
  PegThing* added = window->FocusedStrip();
  ASSERT_TRUE(WorksheafModuleWindow::IsHotLinkStrip(added));
  EXPECT_EQ(TextOf(WorksheafDocument::StripWindow(added)), "");
}

}  // namespace
