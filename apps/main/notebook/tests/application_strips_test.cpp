// Application strips as the user meets them: inserted from the toolbar's
// application button, their application opened beside the notebook, kept
// through a restart; opened again, replaced by another, saved while open;
// the strip help, a missing application, and the note window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/main/notebook/mcs_data_documents.h"
#include "apps/main/notebook/note_windows.h"
#include "apps/main/notebook/notebook_frame.h"
#include "apps/main/notebook/tests/notebook_script_fixture.h"
#include "apps/main/notebook/worksheaf_container.h"
#include "apps/main/notebook/worksheaf_module_window.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/verify/verify_module_window.h"
#include "framework/qv_main_frame.h"
#include "framework/clipboard/rich_copy_hook.h"
#include "matheditor/math_window.h"
#include "mathobjects/string_math_object.h"
#include "storage/hooks/setup_services.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "system/picture_plot_windows.h"
#include "system/window_kinds.h"
#include "testing/kit_fixture.h"

namespace {

using notebookscript::NotebookTest;

// ---- Scripts ----------------------------------------------------------------------------------

TEST_F(NotebookTest, AMainStripOpensOnItsHistoryBeforeAndAfterARestart) {
  // The three dumps read different windows: the first the open application's history, the second
  // the notebook after the relaunch, and the third the history again, once key 607 and signal 2500
  // have reopened the strip.
  const std::string out = All({"launch WORKSHF", "signal 2301 203", "type 2*3", "key 13", "dump", "menu",
                               "launch WORKSHF", "dump", "key 607", "signal 2500", "dump"});
  // A calculated line takes two rows, entry and result, and the last row is the empty entry line
  // waiting for input. That line has to survive the restart too, so it is part of the expected
  // text.
  const std::string work = "E 0 2*3\nR 0 6\nE 0 \n";
  // Searching backwards from position 0 can match only at the start, so this demands that the
  // first dump begins with the history.
  EXPECT_EQ(out.rfind(work, 0), 0u) << out;
  // The notebook dump and the reopened history are searched for as one string. This proves that
  // nothing was printed between them and that the strip kept its place between two text strips.
  EXPECT_NE(out.find("notebook strips=3 focus=1\nT \nP203 \nT \n" + work), std::string::npos) << out;
  // The strip's history lives in "@REV1" only while its window is open.
  EXPECT_NE(McsFindItem("@REV1", "@RUNCAS", nullptr, nullptr, nullptr, nullptr), kMcsOk);
}

TEST_F(NotebookTest, MainVerifyAndNoteStripsComeBackWithTheirData) {
  // Three applications are filled in turn, each closed with click 3845 before the next is
  // inserted. After the relaunch the same close, reopen and dump steps walk through the strips in
  // notebook order, so the dumps follow in the order main, verify, note.
  const std::string out =
      All({"launch WORKSHF", "signal 2301 203", "type 1+1", "key 13", "type 2*3", "key 13", "click 3845",
           "signal 2301 230", "type x+x", "key 13", "type 2*x", "key 13", "type x*2", "key 13", "signal 505 502",
           "click 3845", "signal 2301 237",
           "type hello", "click 3845", "dump", "menu", "launch WORKSHF", "dump", "key 607", "signal 2500", "dump",
           "click 3845", "key 607", "signal 2500", "dump", "click 3845", "key 607", "signal 2500", "dump"});
  // Each close leaves the focus on the text strip after the closed one,
  // where the next strip goes.
  const std::string strips = "notebook strips=7 focus=1\nT \nP203 \nT \nP230 \nT \nP237 \nT \n";
  // The focus number is part of the searched text. The dump before the relaunch has the same seven
  // strips but its focus on the last one, so the first match is the dump after the relaunch. The
  // prefix check below depends on that, as it expects the main history to follow at once.
  const size_t restarted = out.find(strips);
  ASSERT_NE(restarted, std::string::npos) << out;
  const std::string after = out.substr(restarted + strips.size());
  EXPECT_EQ(after.rfind("E 0 1+1\nR 0 2\nE 0 2*3\nR 0 6\nE 0 \n", 0), 0u) << after;
  // The entries 2*x and x*2 are dumped alike, so the expected text holds the same row twice,
  // followed by the empty line for the next step.
  EXPECT_NE(after.find("verify mode=2 scope=0\nR x+x\n] 2\xC2\xB7x\n] 2\xC2\xB7x\n] \n"), std::string::npos) << after;
  EXPECT_NE(after.find("\n| hello\n"), std::string::npos) << after;
}

TEST_F(NotebookTest, AStripOfAnApplicationNotBuiltSaysSo) {
  // The recorded boxes outlive a test, and the comparison below is with the whole list, so boxes
  // left by an earlier test must go first.
  mainscript::Boxes().clear();
  // A graph strip (its application not registered here) and a strip of a type
  // this program does not know.
  const std::string out = All({"launch WORKSHF", "signal 2301 204", "signal 2301 300", "dump"});
  // Each of the two insertions must raise exactly one box. The dump then shows that both strips
  // stay in the notebook, 204 and 300 side by side, although neither could open an application.
  const std::string box = "ERROR!|The application that created this data is not available.";
  EXPECT_EQ(mainscript::Boxes(), (std::vector<std::string>{box, box}));
  EXPECT_NE(out.find("P204 \nP300 \nT \n"), std::string::npos) << out;
}

// ---- The notebook window on its frame ---------------------------------------------------------

uint32_t AnswerWith(const char*, const char*, uint16_t);
// The button that AnswerWith reports for each message box. A test sets it before sending the
// message that raises the box, and SetUp puts it back to OK so that a Cancel cannot leak into the
// next test.
uint32_t g_answer = kButtonOk;
uint32_t AnswerWith(const char*, const char*, uint16_t) { return g_answer; }

// Builds a notebook window on a frame of its own and calls its methods directly, without the key
// and signal scripts used above. Tests reach the application window through Beside and the stored
// data through ReferenceOf and ItemSize.
class StripWindowTest : public ::testing::Test {
 protected:
  // The order matters: the item store is set up before folders and settings are created in it, and
  // the saved work copy is deleted before the window exists, so each test starts without an
  // earlier notebook. The frame joins the manager before the window is built on it.
  void SetUp() override {
    McsInitArena();
    shell::StartAlgebraKernel();
    CreateDefaultSettings();
    McsCreateFolder("main", nullptr);
    McsCreateFolder("Wshf", nullptr);
    McsDeleteItem("@REV1", "WshfSave");
    g_answer = kButtonOk;
    shell::SetBoxRunner(AnswerWith);
    RegisterMainApplication();
    RegisterWorksheafApplication();
    frame = new WorksheafApp(PegRect::Make(0, 0, 319, 527));
    run.manager().AddChild(frame, false);
    run.screen().EndDraw();
    window = new WorksheafModuleWindow(QVMainFrame::ModuleArea(), nullptr, frame, nullptr);
    frame->ShowPrimaryWindow(window, true);
    frame->SetBaseWindow(window);
  }
  // The frame goes first, while the box runner and the registered applications are still in place
  // for whatever its windows do on closing. A test that has already closed the frame is fine here,
  // since CloseFrame returns at once on null.
  void TearDown() override {
    CloseFrame();
    shell::SetBoxRunner(nullptr);
    shell::ResetApplications();
  }

  // Messages still queued for the frame are purged before the delete, or the queue would hold a
  // pointer to a dead object. Only frame is set to null; window keeps its old address and must not
  // be used after this call.
  void CloseFrame() {
    if (frame == nullptr) return;
    run.manager().RemoveChild(frame, false);
    run.queue().PurgeObject(frame);
    delete frame;
    frame = nullptr;
  }
  // The cast is unchecked, so the code must be one whose strip is a WorksheafContainer. The tests
  // here pass 203 and 230.
  WorksheafContainer* Insert(uint16_t code) {
    return static_cast<WorksheafContainer*>(window->InsertNewStrip(code, false, nullptr));
  }
  QVModuleWindow* Beside() const { return frame->GetOtherWindow(window); }
  // The lookup's status is not looked at. The size starts at zero, so an item that is not found
  // reads as empty unless the lookup writes something else.
  static uint32_t ItemSize(QVMCSReference* reference) {
    uint32_t size = 0;
    McsFindItem(reference->folderName.c_str(), reference->itemName.c_str(), nullptr, nullptr, nullptr, &size);
    return size;
  }
  // Hands out the document's own reference, not a copy. A test can therefore take it before an
  // action and read the updated size from it afterwards.
  static QVMCSReference* ReferenceOf(WorksheafContainer* strip) {
    return static_cast<MCSDataDocument*>(strip->GetDocument())->Reference();
  }

  // Declared first, so it is constructed before the other members and destroyed after them. The
  // frame is deleted earlier still, in TearDown, while the manager and queue it is removed from
  // exist.
  qvtest::KitRun run;
  WorksheafApp* frame = nullptr;
  WorksheafModuleWindow* window = nullptr;
};

TEST_F(StripWindowTest, TheOpenStripChosenAgainShowsItsApplication) {
  WorksheafContainer* strip = Insert(203);
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(window->OpenStrip(strip), 0);
  QVModuleWindow* area = Beside();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->type_code, kWorkAreaWindowKind);
  EXPECT_TRUE(strip->IsOpenState());
  // The notebook is made active again first. Otherwise the application would already be the active
  // window and the second OpenStrip could pass without doing anything.
  frame->ActivateWindow(window, true);
  ASSERT_EQ(window->OpenStrip(strip), 0);
  // The same pointer means that the open window was reused; a rebuilt window would have lost any
  // data not yet stored.
  EXPECT_EQ(Beside(), area);
  EXPECT_EQ(frame->ActiveWindow(), area);
  EXPECT_EQ(window->OpenStripNow(), strip);
}

TEST_F(StripWindowTest, OpeningAnotherStripStoresTheFirstOnesDataFirst) {
  WorksheafContainer* first = Insert(203);
  WorksheafContainer* second = Insert(203);
  ASSERT_EQ(window->OpenStrip(first), 0);
  auto* area = static_cast<RUNCASModuleWindow*>(Beside());
  ASSERT_NE(area, nullptr);
  // The line exists only in the open window at this point. Nothing here stores it, so it can reach
  // the first strip's item only through the switch to the second strip.
  area->AddLine(LMORef(new StringMathObject(QVString("7*6"))), 0, 0);
  QVMCSReference* reference = ReferenceOf(first);
  ASSERT_EQ(window->OpenStrip(second), 0);
  EXPECT_FALSE(first->IsOpenState());
  EXPECT_TRUE(second->IsOpenState());
  // The first strip's history item holds its two lines, its size taken.
  EXPECT_GT(reference->size, 0u);
  // The size kept in the reference must agree with the stored item. Both strips are of type 203,
  // so the check after this one makes sure that they do not share one item and overwrite each
  // other.
  EXPECT_EQ(reference->size, ItemSize(reference));
  EXPECT_NE(ReferenceOf(second)->itemName, reference->itemName);
}

TEST_F(StripWindowTest, LeavingTheNotebookLeavesNoItemOfItsStripsBehind) {
  WorksheafContainer* strip = Insert(203);
  ASSERT_EQ(window->OpenStrip(strip), 0);
  static_cast<RUNCASModuleWindow*>(Beside())->AddLine(LMORef(new StringMathObject(QVString("1"))), 0, 0);
  // The close request lets the notebook finish its own work while it is still on the frame; only
  // then is the frame destroyed. The item list is read after both steps, so items removed by
  // either count as gone.
  window->HandleMessage(PegMessage(kMsgCloseRequest, window));
  CloseFrame();
  static char names[64][9];
  const uint32_t n = McsListAllItems("@REV1", names, 64);
  // At most the work copy (when it could not go to the flash drive).
  std::vector<std::string> left(names, names + n);
  std::erase(left, std::string("WshfSave"));
  // The streamed message is evaluated only when the check fails, and then the list has at least
  // one name, so front() is never called on an empty vector.
  EXPECT_TRUE(left.empty()) << left.front();
}

TEST_F(StripWindowTest, ASaveWithTheApplicationOpenStoresItsCurrentData) {
  WorksheafContainer* strip = Insert(230);
  ASSERT_EQ(window->OpenStrip(strip), 0);
  auto* verify = dynamic_cast<VERIFYModuleWindow*>(Beside());
  ASSERT_NE(verify, nullptr);
  QVMCSReference* reference = ReferenceOf(strip);
  // Measured with the application open but before the step is added. The growth after the save
  // then comes from the new step, taken from a window that was never closed.
  const uint32_t before = ItemSize(reference);
  verify->AddStepLine(LMORef(new StringMathObject(QVString("a+b"))));
  window->MarkModified();
  ASSERT_EQ(window->SaveWorkCopy(false), 0);
  EXPECT_GT(reference->size, before);
  EXPECT_EQ(reference->size, ItemSize(reference));
}

TEST_F(StripWindowTest, ALockedNotebooksHelpIsReadOnly) {
  // The strip is inserted before the lock is set, and the unlocked round comes first, so both
  // insertions happen in an unlocked notebook and only the help window meets the lock.
  for (bool locked : {false, true}) {
    WorksheafContainer* strip = Insert(203);
    window->SetFileLocked(locked);
    strip->SetNoteButton(true);
    strip->CreateHelpText();
    // The text is stored before the help is opened, because the window is expected to show what
    // the reference holds at that moment.
    ASSERT_EQ(SetNoteText(strip->HelpText()->Reference(), "read me"), 0);
    ASSERT_EQ(window->OpenStripHelp(strip), 0);
    QVModuleWindow* help = frame->FindWindowByKind(kHelpTextWindowKind);
    ASSERT_NE(help, nullptr) << locked;
    auto* note = static_cast<HelpTextModuleWindow*>(help);
    EXPECT_EQ(note->GetEditor()->IsReadOnly(), locked);
    QVString text;
    note->GetEditor()->CopyLinearText(text, false);
    EXPECT_STREQ(text.Text(), "read me");
    window->CloseOpenStrip();
    // The search by window kind would find this round's help window again in the next round if it
    // stayed open, and the read-only check would then test the wrong one.
    window->CloseOtherWindows();
  }
}

TEST_F(StripWindowTest, TheNoteCommandAddsAndRemovesTheStripHelp) {
  WorksheafContainer* strip = Insert(203);
  window->FocusStrip(strip, false);
  // The same call works both ways: with no note button it adds one together with a help text, and
  // with one present it takes the button away.
  strip->ToggleNote();
  EXPECT_TRUE(strip->HasNoteButton());
  ASSERT_NE(strip->HelpText(), nullptr);
  strip->ToggleNote();
  EXPECT_FALSE(strip->HasNoteButton());
}

// The copy hook receives only the writer and the line, so the recorder needs a list outside the
// test. The test empties it before use.
std::vector<std::string>& CopiedLines() {
  static std::vector<std::string> lines;
  return lines;
}
// A line without an inner math window is still recorded, as an empty string, so the list keeps one
// entry per line and a skipped strip would show up as a missing entry.
void RecordCopiedLine(QVRichCopyWriter*, PegThing* line) {
  QVString text;
  if (MathWindowQV* inner = WorksheafDocument::StripWindow(line)) inner->CopyLinearText(text, false);
  CopiedLines().push_back(text.Text());
}

TEST_F(StripWindowTest, TheRichCopyWritesEveryStripInOrder) {
  window->SetStripText(window->FirstStrip(), "intro");
  ASSERT_TRUE(window->InsertStripAfter(nullptr, window->NewMathStrip("1+2", false), false, false));
  WorksheafContainer* strip = Insert(203);
  strip->SetTitle(LMORef(new StringMathObject(QVString("calc"))));
  CopiedLines().clear();
  RichCopyLineHook() = RecordCopiedLine;
  EXPECT_TRUE(window->RenderRichCopy(nullptr));
  // The hook is global, so it is removed before the checks and cannot record into a later test's
  // copy. The last, empty entry expected below is the text strip that follows the application
  // strip.
  RichCopyLineHook() = nullptr;
  EXPECT_EQ(CopiedLines(), (std::vector<std::string>{"intro", "1+2", "<Container>calc", ""}));
  // Every strip is still the window's.
  for (PegThing* s : window->Notebook()->strips) EXPECT_EQ(s->parent, window);
}

// A window that counts the messages it gets, Picture Plot's module window
// for the test below.
class PlotStandInWindow : public QVModuleWindow {
 public:
  PlotStandInWindow(const PegRect& rect, QVMainFrame* frame) : QVModuleWindow(rect, nullptr, nullptr, frame) {}
  // Counts the message and still passes it to the base class, so the window otherwise behaves as
  // an ordinary module window.
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == 3846) ++undos;
    return QVModuleWindow::HandleMessage(message);
  }
  int undos = 0;
};

PegThing* g_plotStandIn = nullptr;

TEST_F(StripWindowTest, UndoGoesToAPicturePlotWindowBesideTheNotebook) {
  auto* plot = new PlotStandInWindow(QVMainFrame::LowerHalf(), frame);
  // Picture Plot says which window is its module window.
  g_plotStandIn = plot;
  shell::SetPicturePlotWindowTest([](const PegThing* w, shell::PicturePlotWindow kind) {
    return w == g_plotStandIn && kind == shell::PicturePlotWindow::kModule;
  });
  frame->ReplaceWindow(window, plot, false);
  // The undo is sent to the frame and not to the plot window, so a count of one proves that the
  // frame passed it on, and did so once.
  frame->HandleMessage(PegMessage(3846, frame));
  EXPECT_EQ(plot->undos, 1);
  // Removed before the plot window is closed, so that the global test no longer answers for a
  // window that is going away.
  shell::SetPicturePlotWindowTest(nullptr);
  window->CloseOtherWindows();
}

// ---- The note window --------------------------------------------------------------------------

TEST_F(StripWindowTest, AnOlderTextNoteOpensAsOneLineAndIsStoredAnew) {
  // The size 12 is the eleven characters of the text plus its terminating zero.
  ASSERT_EQ(McsStoreItem("@REV1", "OLDNOTE", 71, 12, "an old note\0"), kMcsOk);
  // Constructing the window is the whole conversion: no save is called before the item's type is
  // read back below.
  Notes2DModuleWindow note(QVMainFrame::LowerHalf(), frame, "@REV1", "OLDNOTE");
  QVString text;
  note.GetEditor()->CopyLinearText(text, false);
  EXPECT_STREQ(text.Text(), "an old note");
  uint8_t type = 0;
  ASSERT_EQ(McsFindItem("@REV1", "OLDNOTE", &type, nullptr, nullptr, nullptr), kMcsOk);
  EXPECT_EQ(type, kNoteItemType);
  EXPECT_EQ(NoteText("@REV1", "OLDNOTE"), "an old note");
}

TEST_F(StripWindowTest, ClearAllEmptiesTheNoteOnlyWhenAnsweredOk) {
  MCSNotesDocument document(kNoteItemType, 237);
  // Stored before the window is built, so the note opens with content. The dirty check after
  // Cancel also shows that loading that content does not count as a change.
  ASSERT_EQ(SetNoteText(document.Reference(), "keep"), 0);
  Notes2DModuleWindow note(QVMainFrame::LowerHalf(), frame, "@REV1", document.Reference()->itemName.c_str());
  const uint16_t clearAll = PegSignalType(1031, 8);
  g_answer = kButtonCancel;
  note.HandleMessage(PegMessage(clearAll, &note));
  EXPECT_FALSE(note.GetEditor()->IsContentEmpty());
  EXPECT_FALSE(note.IsDirty());
  g_answer = kButtonOk;
  note.HandleMessage(PegMessage(clearAll, &note));
  EXPECT_TRUE(note.GetEditor()->IsContentEmpty());
  EXPECT_TRUE(note.IsDirty());
}

TEST_F(StripWindowTest, TheNotesScrollBarComesAndGoesWithItsContent) {
  Notes2DModuleWindow note(QVMainFrame::LowerHalf(), frame, "", "");
  MathWindowQV* editor = note.GetEditor();
  EXPECT_EQ(note.Scroller()->VScrollBar(), nullptr);
  std::string tall;
  // Forty short lines are meant to be taller than the lower half of the screen. UpdateScroll has
  // to follow each change of content, as the checks look for the bar only after it.
  for (int i = 0; i < 40; ++i) tall += "line\r";
  editor->SetMathObject(LMORef(new StringMathObject(QVString(tall.c_str()))));
  note.Scroller()->UpdateScroll();
  EXPECT_NE(note.Scroller()->VScrollBar(), nullptr);
  editor->SetMathObject(LMORef(new StringMathObject(QVString("short"))));
  note.Scroller()->UpdateScroll();
  EXPECT_EQ(note.Scroller()->VScrollBar(), nullptr);
}

}  // namespace
