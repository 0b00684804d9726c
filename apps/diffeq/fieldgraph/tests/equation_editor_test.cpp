// The Differential Equation Graph's equation editors: the rows each kind of
// equations shows, EXE in the lowest row, Delete Line's renumbering and the
// empty row 10 coming back, the Type menu re-opening the editor on the same
// row, a tab switch storing the page and an unconfirmed edit, ReDraw with
// no graph window, the initial-condition and graph editors' rows, and the
// notebook strip's editor over its own item, the status bar refreshed on
// show and after Default Setup or Basic Format.
#include "apps/diffeq/fieldgraph/editors/equation_editor_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "apps/diffeq/fieldgraph/document/field_document.h"
#include "apps/diffeq/fieldgraph/document/field_document_store.h"
#include "apps/diffeq/fieldgraph/field_module_window.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/notebook.h"
#include "guikit/widgets/windows/status_bar.h"
#include "matheditor/math_window.h"
#include "matheditor/rows/equation_line_control.h"
#include "matheditor/rows/labeled_math_window.h"
#include "matheditor/rows/positioning_window.h"
#include "plot/fieldgraph/field_paste.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"
#include "plot/graphwindow/graph_app_services.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "testing/kit_fixture.h"

namespace {

// Each test gets a freshly launched application. The members frame, window and graph are borrowed
// pointers, read once in SetUp. A test that closes the window or replaces its document must not go
// on using them. The editor is left out on purpose: it is replaced often, so Editor() looks it up
// at each call.
class EquationEditorTest : public fieldtest::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    // The kit run comes before the launch because the application is started on its presentation
    // manager; the frame exists only after that.
    run = std::make_unique<qvtest::KitRun>();
    LaunchFieldApplication(&run->manager());
    frame = GetMainFrame();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use frame and
    // window without checking them.
    ASSERT_NE(frame, nullptr);
    window = static_cast<VFieldModuleWindow*>(frame->FindWindowByKind(kFieldModuleWindowKind));
    ASSERT_NE(window, nullptr);
    graph = window->FieldDocument()->GetGraph();
  }
  // The reverse of SetUp: the windows' kit goes first, while what the base fixture set up is still
  // there.
  void TearDown() override {
    run.reset();
    FieldTest::TearDown();
  }
  // Null both when the frame has no second window and when that window is not an equation editor,
  // so callers assert on the result before using it.
  QVEquationEditorWindow* Editor() const {
    return dynamic_cast<QVEquationEditorWindow*>(frame->GetOtherWindow(window));
  }
  // The equations of kind 0 given, and the equation editor made again.
  QVEquationEditorWindow* ShowEquations(const std::vector<std::string>& equations) {
    // The kind is set before the list is emptied, since CurrentList() depends on it. Deleting
    // index 0 until the count is zero needs no index bookkeeping as the rest move down.
    graph->SetKind(0);
    while (graph->CurrentList()->Count() > 0) graph->DeleteEquation(0);
    // Equation indices start at 0 and row ids at 1: {"y2", "-y1"} fills equations 0 and 1, which
    // appear as rows 1 and 2.
    for (size_t i = 0; i < equations.size(); ++i) graph->SetEquation(static_cast<int32_t>(i), QVExpression(equations[i].c_str(), 0));
    window->OpenEditorOnce(0, true, 0);
    // Queued messages are worked off before the new editor is looked up. The pointer returned
    // holds only until the editor is made again.
    run->Flush();
    return Editor();
  }
  // The row ids from the top and their first fields' texts.
  static std::vector<std::string> Rows(const QVEquationEditorWindow& editor) {
    // The row's top comes first in the pair, so that sorting orders by screen position and not by
    // text.
    std::vector<std::pair<int16_t, std::string>> found;
    for (PegThing* c = editor.rows->first_child; c != nullptr; c = c->next) {
      // The type code is what makes the static cast below valid; children of another type are
      // passed over.
      if (c->type_code != rows::kTypeEquationRow) continue;
      auto* row = static_cast<rows::QVEquationLineControl*>(c);
      QVString text;
      if (row->FieldCount() > 0) rows::GetFieldLinearText(row->GetField(0), text);
      found.emplace_back(row->outer.top, std::to_string(row->id) + ":" + text.Text());
    }
    // The child list need not run from top to bottom. A text sort would put "10:10" before "2:2";
    // sorting by top keeps row 10 last.
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
  }
  // Calls the handler directly instead of queueing the signal, so its immediate effects are there
  // on return. Whatever the handler itself queues still needs a Flush().
  static void Signal(QVModuleWindow* target, uint16_t command, int32_t data = 0) {
    PegMessage m(PegSignalType(command, kSignalClicked), target, nullptr);
    m.iData = data;
    target->HandleMessage(m);
  }
  std::unique_ptr<qvtest::KitRun> run;
  QVMainFrame* frame = nullptr;
  VFieldModuleWindow* window = nullptr;
  VFieldGraph* graph = nullptr;
};

TEST_F(EquationEditorTest, StartsWithTheEquationEditorFocusedAboveTheGraph) {
  QVEquationEditorWindow* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(frame->ActiveWindow(), editor);
  // Screen coordinates grow downwards, so a bottom smaller than the other window's top means the
  // editor lies wholly above the graph.
  EXPECT_LT(editor->outer.bottom, window->outer.top);
  EXPECT_EQ(editor->fixedRows, 1);
  EXPECT_EQ(Rows(*editor), (std::vector<std::string>{"1:"}));
  EXPECT_EQ(editor->RowOf(nullptr), editor->FindRow(1));
}

// A document without rows whose heading row 0 has nothing in it: no empty
// row follows the empty heading row; with something in the heading row the
// empty row 1 is offered.
class HeadedDocument : public QVEquationDocument {
 public:
  uint32_t TypeId() const override { return 33099; }
  uint16_t Version() const override { return 1; }
  void WriteBody(QVWriteFile&) override {}
  // Only row 0 carries text, taken from heading; any later row is made with an empty field.
  rows::QVEquationLineControl* CreateRowControl(const PegRect& parent, int32_t row) override {
    auto* control = new rows::QVEquationLineControl(parent, static_cast<uint16_t>(row));
    control->SetField(0, row == 0 ? "t0" : "x", "", row == 0 ? heading.c_str() : "", true, true);
    return control;
  }
  // Rows after 0 always count as empty, so the heading alone decides whether the editor goes on to
  // offer row 1.
  bool IsRowEmpty(int32_t row) override { return row != 0 || heading.empty(); }
  std::string heading;
};

TEST_F(EquationEditorTest, NoEmptyRowFollowsAnEmptyHeadingRow) {
  for (const char* heading : {"", "5"}) {
    SCOPED_TRACE(heading);
    auto* doc = new HeadedDocument;
    // Set before the editor is constructed, because the rows are already there when the
    // constructor returns.
    doc->heading = heading;
    QVEquationEditorWindow editor(QVMainFrame::UpperHalf(), nullptr, doc, frame, false);
    const std::vector<std::string> expected =
        *heading == 0 ? std::vector<std::string>{"0:"} : std::vector<std::string>{"0:5", "1:"};
    EXPECT_EQ(Rows(editor), expected);
  }
}

TEST_F(EquationEditorTest, RowsFollowTheEquationsKind) {
  // Kind 1 shows exactly its row.
  ASSERT_TRUE(FieldPasteText(*graph, "y'=x"));
  // The paste changes the graph but not the editor on show, so the editor is opened again. The row
  // holds only the right-hand side: y'=x is listed as "1:x".
  window->OpenEditorOnce(0, true, 0);
  EXPECT_EQ(Rows(*Editor()), (std::vector<std::string>{"1:x"}));
  // Kind 0: one empty row after the rows, none once there are ten.
  EXPECT_EQ(Rows(*ShowEquations({})), (std::vector<std::string>{"1:"}));
  EXPECT_EQ(Rows(*ShowEquations({"y2", "-y1"})), (std::vector<std::string>{"1:y2", "2:-y1", "3:"}));
  // Ten is the limit: two equations give three rows with the empty one, while ten give ten and no
  // row 11.
  QVEquationEditorWindow* full = ShowEquations({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  EXPECT_EQ(Rows(*full).size(), 10u);
  EXPECT_EQ(full->rowCount, 10);
  EXPECT_EQ(Rows(*full).back(), "10:10");
}

TEST_F(EquationEditorTest, ExeInTheLowestRowAppendsTheNextAndKeepsTheFocus) {
  QVEquationEditorWindow* editor = ShowEquations({"y2"});
  rows::QVEquationLineControl* lowest = editor->LowestRow();
  // With one equation stored, the lowest row is the empty row 2, which stands for equation index
  // 1.
  ASSERT_EQ(lowest->id, 2);
  rows::LabeledMathWindow* field = lowest->GetField(0);
  PegSetFocus(field->GetFocusTarget());
  // Remembered as an object, so the later comparison also fails if the focus went to a new control
  // in the same row.
  PegThing* focus = run->manager().GetFocus();
  field->GetMathWindow()->SetText("-y1", 1);
  // SetText changes only the field. StoreField carries the text into the graph and, as this was
  // the empty row, adds row 3 below it.
  editor->StoreField(field, 1);
  EXPECT_EQ(Rows(*editor), (std::vector<std::string>{"1:y2", "2:-y1", "3:"}));
  EXPECT_EQ(run->manager().GetFocus(), focus);
  EXPECT_STREQ(graph->EquationAt(1)->Text().Text(), "-y1");
}

TEST_F(EquationEditorTest, DeleteLineRenumbersAndClosesTheGap) {
  QVEquationEditorWindow* editor = ShowEquations({"1", "2", "3", "4", "5"});
  rows::QVEquationLineControl* third = editor->FindRow(3);
  rows::QVEquationLineControl* fourth = editor->FindRow(4);
  // Positions are copied out before the deletion, since the third row's control must not be read
  // afterwards.
  const int16_t top = third->outer.top;
  const int16_t height = static_cast<int16_t>(third->outer.bottom - third->outer.top);
  const int16_t fourthTop = fourth->outer.top;
  editor->DeleteLine(third);
  EXPECT_EQ(Rows(*editor), (std::vector<std::string>{"1:1", "2:2", "3:4", "4:5", "5:"}));
  // The control of row 4 is kept and given id 3, not made anew; its prompt changes with the id,
  // from y4'= to y3'=.
  ASSERT_EQ(editor->FindRow(3), fourth);
  EXPECT_EQ(fourth->outer.top, fourthTop - height);
  // Together with the line above, this holds only if row 4 began exactly at row 3's bottom, so the
  // rows close up without a gap or an overlap.
  EXPECT_EQ(fourth->outer.top, top);
  EXPECT_STREQ(fourth->GetField(0)->PromptText(), "y3'=");
  EXPECT_EQ(editor->RowOf(nullptr), fourth);
  // The count includes the empty row: four equations are left, plus row 5.
  EXPECT_EQ(editor->rowCount, 5);
  // From ten full rows an empty row 10 comes back.
  QVEquationEditorWindow* full = ShowEquations({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  full->DeleteLine(full->FindRow(3));
  const std::vector<std::string> shown = Rows(*full);
  ASSERT_EQ(shown.size(), 10u);
  // Index 8 is the ninth row; it now holds the equation "10", which was in row 10 before the
  // deletion.
  EXPECT_EQ(shown[8], "9:10");
  EXPECT_EQ(shown[9], "10:");
}

TEST_F(EquationEditorTest, TypeMenuReopensTheEditorOnTheSameRow) {
  QVEquationEditorWindow* editor = ShowEquations({"y2", "-y1"});
  rows::QVEquationLineControl* second = editor->FindRow(2);
  PegSetFocus(second->GetField(0)->GetFocusTarget());
  Signal(editor, 2258);  // "2nd (Phase Plane)"
  run->Flush();
  EXPECT_EQ(graph->GetKind(), 2);
  // The type change makes another editor, so it is looked up again; the old pointer is only
  // compared from here on, not followed.
  QVEquationEditorWindow* reopened = Editor();
  ASSERT_NE(reopened, nullptr);
  ASSERT_NE(reopened, editor);
  EXPECT_EQ(reopened->fixedRows, 1);
  // The focus was in row 2 before the change and has to be found there in the new editor, not back
  // in row 1.
  EXPECT_EQ(reopened->RowOf(nullptr), reopened->FindRow(2));
}

TEST_F(EquationEditorTest, ATabSwitchStoresThePageAndCommitsAnUnconfirmedEdit) {
  QVEquationEditorWindow* editor = Editor();
  rows::LabeledMathWindow* field = editor->FindRow(1)->GetField(0);
  field->GetMathWindow()->SetText("x+y", 1);
  // Setting the flag by hand imitates typing without EXE. StoreField is not called, so only the
  // tab switch can bring "x+y" into the graph.
  field->SetFlag(rows::LabeledMathWindow::kModified, true);
  PegMessage tab(PegSignalType(kEditorNotebookId, kSignalClicked), editor, editor->notebook);
  // Word 0 carries the page chosen; page 1 is the initial conditions, the same number as the
  // editor's kind.
  tab.SetWord(0, 1);
  editor->HandleMessage(tab);
  run->Flush();
  EXPECT_STREQ(graph->EquationAt(0)->Text().Text(), "x+y");
  EXPECT_EQ(window->FieldDocument()->GetCurrentEditor(), 1);
  auto* ic = dynamic_cast<VFieldICEditorWindow*>(Editor());
  ASSERT_NE(ic, nullptr);
  EXPECT_EQ(ic->notebook->CurrentPage(), 1);
}

TEST_F(EquationEditorTest, ReDrawWithoutAGraphWindowOpensOneBesideAndActivatesIt) {
  auto* editor = new VFieldEditorWindow(QVMainFrame::ModuleArea(), frame, "", "", true);
  // The first editor is closed and the queue emptied before the slot is refilled, so that no
  // second window is left beside the new editor.
  frame->CloseModuleWindow(Editor());
  run->Flush();
  // The editor alone in the frame's first slot, the graph closed.
  frame->ReplaceInSlot(window, editor, true, true);
  run->Flush();
  ASSERT_EQ(frame->GetOtherWindow(editor), nullptr);
  Signal(editor, 3097);
  run->Flush();
  QVModuleWindow* graphWindow = frame->GetOtherWindow(editor);
  ASSERT_NE(graphWindow, nullptr);
  EXPECT_EQ(graphWindow->type_code, kFieldModuleWindowKind);
  EXPECT_EQ(frame->ActiveWindow(), graphWindow);
}

TEST_F(EquationEditorTest, ConditionAndGraphEditorsShowTheirRows) {
  // The equation goes in before the condition, since the condition belongs to the kind of equation
  // then current.
  ASSERT_TRUE(FieldPasteText(*graph, "y'=x"));
  ASSERT_TRUE(FieldPasteText(*graph, "[[0,1]]"));
  window->OpenEditorOnce(1, true, 0);
  run->Flush();
  auto* ic = dynamic_cast<VFieldICEditorWindow*>(Editor());
  ASSERT_NE(ic, nullptr);
  ASSERT_NE(ic->FindRow(1), nullptr);
  ASSERT_NE(ic->FindRow(2), nullptr);  // the empty row for the next condition
  EXPECT_EQ(ic->FindRow(1)->TitleText(), "Initial Condition 1");
  // A value typed into the empty row creates condition 2.
  rows::LabeledMathWindow* y = ic->FindRow(2)->GetField(1);
  ASSERT_NE(y, nullptr);
  // Only field 1 is filled; one value is enough to make the condition, and the count goes from 1
  // to 2.
  y->GetMathWindow()->SetText("3", 1);
  ic->StoreField(y, 1);
  EXPECT_EQ(graph->ConditionCount(), 2);
  // Opening kind 2 replaces the condition editor, so ic and its fields are not touched below.
  window->OpenEditorOnce(2, true, 0);
  run->Flush();
  auto* graphs = dynamic_cast<GGraphEditorWindow*>(Editor());
  ASSERT_NE(graphs, nullptr);
  EXPECT_EQ(graphs->notebook->CurrentPage(), 2);
  rows::LabeledMathWindow* f = graphs->FindRow(1)->GetField(0);
  f->GetMathWindow()->SetText("sin(x)", 1);
  graphs->StoreField(f, 1);
  EXPECT_EQ(Rows(*graphs), (std::vector<std::string>{"1:sin(x)", "2:"}));
}

TEST_F(EquationEditorTest, ANotebookStripEditsItsOwnItemAndStoresItOnAPause) {
  if (McsFindFolder("main", nullptr, nullptr) != kMcsOk) McsCreateFolder("main", nullptr);
  // Used twice: its graph is what gets saved, and later its folder, item and signature setting
  // tell the load where and how to read.
  VFieldDocument stored;
  stored.withSignature = 0;
  stored.folderName = "main";
  stored.itemName = "de1";
  ASSERT_TRUE(FieldPasteText(*stored.GetGraph(), "y'=-x"));
  ASSERT_EQ(SaveDocumentToMainMemory(stored), 0);
  // The window kinds have to be registered before a strip window can be created by its kind
  // number.
  RegisterEquationEditorWindows();
  std::unique_ptr<QVModuleWindow> strip(
      shell::CreateStripWindow(kEquationEditorWindowKind, QVMainFrame::ModuleArea(), frame, "main", "de1"));
  auto* editor = dynamic_cast<VFieldEditorWindow*>(strip.get());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Rows(*editor), (std::vector<std::string>{"1:-x"}));
  rows::LabeledMathWindow* field = editor->FindRow(1)->GetField(0);
  field->GetMathWindow()->SetText("x^2", 1);
  field->SetFlag(rows::LabeledMathWindow::kModified, true);
  // The pause is handed over directly and must do two things in order: take the unconfirmed "x^2"
  // into the document, then write the item.
  editor->HandleMessage(PegMessage(kMsgPause, editor));
  // Read back from main memory into a separate document, so the check cannot pass on the editor's
  // own copy.
  std::unique_ptr<VFieldDocument> back(LoadDocumentFromMainMemory(stored));
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->GetGraph()->CurrentList()->EquationAt(0)->Text().Text(), "x^2");
  editor->closed = 1;
}

}  // namespace

namespace {

// At namespace scope so that RecordRefresh, a plain function, can reach it; it outlives a test and
// is therefore cleared before each use.
std::vector<PegStatusBar*> refreshedBars;
void RecordRefresh(PegStatusBar* bar) { refreshedBars.push_back(bar); }

TEST_F(EquationEditorTest, TheStatusBarShowsTheSetupAgainOnShowAndAfterASetupCommand) {
  refreshedBars.clear();
  GraphAppServices services;
  services.refreshStatusBar = RecordRefresh;
  // Installed before the editor is opened, as the refresh on show would otherwise go unrecorded.
  SetGraphAppServices(services);
  // A new editor is shown with its bar refreshed.
  window->OpenEditorOnce(1, true, 0);
  run->Flush();
  QVEquationEditorWindow* editor = Editor();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->StatusBar(), nullptr);
  EXPECT_NE(std::find(refreshedBars.begin(), refreshedBars.end(), editor->StatusBar()), refreshedBars.end());
  // Basic Format and Default Setup refresh it before the frame sees the
  // command (which may make the editor again); another command does not.
  for (const auto& [command, refreshes] : {std::pair{1911, true}, std::pair{1907, true}, std::pair{1905, false}}) {
    // Fetched in each round, because the command of the round before may have replaced the editor
    // and its bar.
    QVEquationEditorWindow* shown = Editor();
    ASSERT_NE(shown, nullptr);
    PegStatusBar* bar = shown->StatusBar();
    // Cleared just before the command, so that refreshes from opening the editor do not count.
    refreshedBars.clear();
    PegMessage m(kMsgCommand, shown, nullptr);
    m.iData = command;
    shown->HandleMessage(m);
    run->Flush();
    // Only the first refresh counts. It must be for the bar of the editor that got the command,
    // which shows it came before any new editor's refresh; later entries are ignored.
    EXPECT_EQ(!refreshedBars.empty() && refreshedBars.front() == bar, refreshes) << command;
  }
  // The services are shared beyond this test, so the recording callback is taken out again.
  ResetGraphAppServices();
}

}  // namespace
