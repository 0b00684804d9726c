// The Differential Equation Graph's View Window dialog: the range, start
// and ratio checks with their messages, the rows that follow the solution
// direction, Default on the Solutions page, the steps' limits, and OK
// through the modal run applying the steps to both field counts.
#include "apps/diffeq/fieldgraph/dialogs/field_window_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/diffeq/fieldgraph/document/field_document.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/lists/combo_box.h"
#include "platform/host_display.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"
#include "storage/messages/message_box.h"
#include "testing/kit_fixture.h"
#include "testing/modal_answer_pump.h"

namespace {

using qvtest::Num;

std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

int RecordBox(const char*, const char* text, int) {
  Boxes().push_back(text);
  return 1002;
}

class FieldWindowDialogTest : public fieldtest::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    run_ = std::make_unique<qvtest::KitRun>();
    Boxes().clear();
    saved_ = RunMessageBoxHook();
    SetRunMessageBoxHook(RecordBox);
    document_ = new VFieldDocument();
    keep_.Assign(document_);
  }
  void TearDown() override {
    SetRunMessageBoxHook(saved_);
    platform::SetHostPump(nullptr);
    keep_.Release();
    run_.reset();
    FieldTest::TearDown();
  }
  VFieldGraph& Graph() { return *document_->GetGraph(); }
  // A system whose axes show y1 and y2: the Solutions page has the start
  // and range rows.
  void System() {
    Graph().SetKind(0);
    Graph().SetEquation(0, QVExpression("y2", 0));
    Graph().SetEquation(1, QVExpression("-y1", 0));
    Graph().SetXAxisVar(3);
    Graph().SetYAxisVar(4);
  }
  VFieldWindowDialog* Open(int32_t page) {
    auto* dialog = new VFieldWindowDialog(&Graph(), page);
    run_->manager().AddChild(dialog, false);
    return dialog;
  }
  static std::vector<std::string> Prompts(VFieldWindowDialog* d, int32_t page) {
    std::vector<std::string> out;
    for (const auto& row : d->Rows(page)) out.push_back(row.prompt);
    return out;
  }
  static void Choose(VFieldWindowDialog* d, QVAutoComboBox* box, int16_t index) {
    box->SetSelectedIndex(index);
    d->HandleMessage(PegMessage(PegSignalType(box->id, 13), d));
  }

  std::unique_ptr<qvtest::KitRun> run_;
  RunMessageBoxFn saved_ = nullptr;
  VFieldDocument* document_ = nullptr;
  QVDocumentRef keep_;
};

TEST_F(FieldWindowDialogTest, TheRangeAndRatioChecks) {
  VFieldWindowDialog* d = Open(0);
  const struct {
    const char *xmin, *xmax, *ymin, *ymax;
    uint32_t answer;
    const char* box;
  } cases[] = {
      {"2", "2", "0", "1", kFieldRangeOrderMessage, "Maximum value needs to be larger than minimum."},
      {"0", "1", "1", "0", kFieldRangeOrderMessage, "Maximum value needs to be larger than minimum."},
      {"0", "1", "0", "200000", kFieldRatioMessage, "Invalid View Window Value"},
      {"0", "200000", "0", "1", kFieldRatioMessage, "Invalid View Window Value"},
      {"0", "1", "0", "100000", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xmin) + " " + c.xmax + " " + c.ymin + " " + c.ymax);
    Boxes().clear();
    d->xminEdit->SetText(c.xmin);
    d->xmaxEdit->SetText(c.xmax);
    d->yminEdit->SetText(c.ymin);
    d->ymaxEdit->SetText(c.ymax);
    EXPECT_EQ(d->ValidateAll(), c.answer);
    if (c.box != nullptr)
      EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
    else
      EXPECT_TRUE(Boxes().empty());
  }
  // Steps past 40 are refused by the field itself.
  d->stepsEdit->SetText("41");
  EXPECT_NE(d->ValidateAll(), 0u);
}

TEST_F(FieldWindowDialogTest, TheSolutionRowsFollowTheDirection) {
  System();
  VFieldWindowDialog* d = Open(1);
  EXPECT_EQ(Prompts(d, 1), (std::vector<std::string>{"Solution Dir.", "Independent", "x0", "xmin", "xmax", "x-Axis",
                                                      "y-Axis"}));
  Choose(d, d->directionBox, 1);  // Forward: no range start
  EXPECT_EQ(d->rangeMinEdit, nullptr);
  ASSERT_NE(d->rangeMaxEdit, nullptr);
  Choose(d, d->directionBox, 2);  // Backward: no range end
  EXPECT_EQ(d->rangeMaxEdit, nullptr);
  ASSERT_NE(d->rangeMinEdit, nullptr);
  // With both ends the start must lie strictly between them.
  Choose(d, d->directionBox, 0);
  ASSERT_NE(d->startEdit, nullptr);
  d->rangeMinEdit->SetText("-2");
  d->rangeMaxEdit->SetText("3");
  d->startEdit->SetText("-2");
  EXPECT_EQ(d->ValidateAll(), kFieldStartOutsideMessage);
  EXPECT_EQ(Boxes().back(), "Initial value must be between minimum and maximum");
  d->startEdit->SetText("0");
  EXPECT_EQ(d->ValidateAll(), 0u);
  // An axis that shows the independent variable takes the rows away.
  Choose(d, static_cast<QVAutoComboBox*>(d->xAxisControl), 0);
  EXPECT_EQ(d->startEdit, nullptr);
  EXPECT_EQ(d->record.xAxisVar, 1);
}

TEST_F(FieldWindowDialogTest, DefaultOnTheSolutionsPageKeepsThePage) {
  System();
  Graph().solutionDirection = 1;
  VFieldWindowDialog* d = Open(1);
  d->xminEdit->SetText("-1");
  d->HandleMessage(PegMessage(PegSignalType(kButtonDefault, kSignalClicked), d));
  EXPECT_EQ(d->notebook->CurrentPage(), 1);
  EXPECT_EQ(d->directionBox->GetSelectedIndex(), 0);
  EXPECT_STREQ(d->xminEdit->DataGet(), "-7.7");
  // The default axes show x and y1: the x axis shows the independent
  // variable, so its start and range rows are gone.
  EXPECT_EQ(d->record.xAxisVar, 1);
  EXPECT_EQ(d->record.yAxisVar, 3);
  EXPECT_EQ(d->startEdit, nullptr);
  EXPECT_EQ(Prompts(d, 1), (std::vector<std::string>{"Solution Dir.", "Independent", "x-Axis", "y-Axis"}));
}

TEST_F(FieldWindowDialogTest, OkAppliesTheStepsToColumnsAndRows) {
  qvtest::ModalAnswerPump pump;
  platform::SetHostPump(&pump);
  uint32_t page = 0;
  // The steps typed, then OK: the run asks the pump for each answer.
  pump.answers = {kButtonOk};
  struct Typing : platform::HostPump {
    qvtest::ModalAnswerPump* next;
    bool typed = false;
    void PumpOne() override {
      if (!typed) {
        for (PegThing* t = PegGetPresentationManager()->first_child; t != nullptr; t = t->next)
          if (auto* d = dynamic_cast<VFieldWindowDialog*>(t)) {
            d->stepsEdit->SetText("20");
            typed = true;
          }
      }
      next->PumpOne();
    }
  } typing;
  typing.next = &pump;
  platform::SetHostPump(&typing);
  EXPECT_TRUE(OpenViewWindowDialog(document_, &page));
  EXPECT_EQ(Graph().fieldColumns, 20);
  EXPECT_EQ(Graph().fieldRows, 20);
  EXPECT_EQ(page, 0u);
  run_->Flush();
}

}  // namespace
