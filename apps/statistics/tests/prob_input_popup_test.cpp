// The Probability set-up dialog on the kit: the two layouts and the texts
// they keep, the replace check boxes and the kind, the fields read back,
// the focus moves and a moved dialog's detached fields.
#include <gtest/gtest.h>

#include <string>

#include "apps/statistics/probability/prob_input_popup.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/peg_string.h"
#include "testing/kit_fixture.h"

namespace {

// Drives a real set-up dialog inside a kit run and checks what it shows and reads back. SetUp
// opens it on the dice layout with 25 trials, 6 faces and the ball counts 1, 2, 0, 3, 0, 0, and
// the tests then switch layouts through the radio buttons. Fields are looked up by id at each use,
// because only those of the layout in view are children of the dialog. TearDown takes the dialog
// out of the manager before deleting it.
class ProbInputPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const uint32_t counts[6] = {1, 2, 0, 3, 0, 0};
    dialog = new ProbabilityInputPopup(kind, "25", "6", counts);
    kit.manager().AddChild(dialog, false);
    kit.Flush();
  }
  void TearDown() override {
    kit.manager().RemoveChild(dialog, false);
    delete dialog;
  }
  // As the user choosing a radio button: selected, its signal delivered.
  void Choose(uint16_t id) {
    static_cast<PegRadioButton*>(dialog->FindChildById(id, false))->SetSelected(true);
    kit.Flush();
  }
  // Null means that no text field with this id is in the layout now shown; the tests use that to
  // tell the two layouts apart.
  PegString* Shown(uint16_t id) { return dynamic_cast<PegString*>(dialog->FindChildById(id, false)); }
  bool Checked(uint16_t id) {
    // A box that is not shown counts as unchecked, so a false result alone does not prove that the
    // box is there.
    auto* box = dynamic_cast<PegCheckBox*>(dialog->FindChildById(id, false));
    return box != nullptr && box->IsChecked();
  }

  uint8_t kind = 0;
  qvtest::KitRun kit;
  ProbabilityInputPopup* dialog = nullptr;
};

TEST_F(ProbInputPopupTest, SwitchingLayoutsKeepsTheTrials) {
  ASSERT_NE(Shown(kProbDiceTrialsId), nullptr);
  EXPECT_EQ(Shown(kProbFirstCountId), nullptr);
  Shown(kProbDiceTrialsId)->SetText("40");
  Choose(kProbRadioContainer);
  EXPECT_EQ(dialog->Kind(), 3);
  EXPECT_EQ(Shown(kProbDiceTrialsId), nullptr);
  ASSERT_NE(Shown(kProbFirstCountId), nullptr);
  EXPECT_STREQ(Shown(kProbTrialsId)->DataGet(), "40");
  EXPECT_TRUE(Checked(kProbReplaceYesId));
  Shown(kProbTrialsId)->SetText("12");
  Choose(kProbRadioDiceMultiplied);
  EXPECT_EQ(dialog->Kind(), 2);
  EXPECT_STREQ(Shown(kProbDiceTrialsId)->DataGet(), "12");
  std::string trials, faces;
  EXPECT_EQ(dialog->ReadFields(&trials, &faces), 0u);
  EXPECT_EQ(trials, "12");
  EXPECT_EQ(faces, "6");
}

TEST_F(ProbInputPopupTest, ReplaceChoosesTheContainerKind) {
  Choose(kProbRadioContainer);
  // The signal is handed straight to the dialog, without a click on the box, so the dialog itself
  // has to update both boxes and the kind.
  dialog->HandleMessage(PegMessage(PegSignalType(kProbReplaceNoId, 9), dialog));
  EXPECT_EQ(dialog->Kind(), 4);
  EXPECT_FALSE(Checked(kProbReplaceYesId));
  EXPECT_TRUE(Checked(kProbReplaceNoId));
  EXPECT_TRUE(static_cast<PegRadioButton*>(dialog->FindChildById(kProbRadioContainer, false))->IsSelected());
  // Leaving the container layout drops the choice: on return the kind is 3 again, with
  // replacement, not the 4 chosen before.
  Choose(kProbRadioOneDie);
  Choose(kProbRadioContainer);
  EXPECT_EQ(dialog->Kind(), 3);
  EXPECT_TRUE(Checked(kProbReplaceYesId));
}

TEST_F(ProbInputPopupTest, EmptyFieldsReadAsZeroWithWrongArgumentType) {
  // This id exists in both layouts: here, in the dice layout, it is the faces field, so clearing
  // it makes faces read 0 while trials stays 25.
  Shown(kProbTrialsId)->SetText("");
  std::string trials, faces;
  EXPECT_EQ(dialog->ReadFields(&trials, &faces), 43u);
  EXPECT_EQ(trials, "25");
  EXPECT_EQ(faces, "0");
  Choose(kProbRadioContainer);
  Shown(kProbFirstCountId + 1)->SetText("");
  Shown(kProbFirstCountId + 3)->SetText("7");
  // The error does not stop the reading: the emptied count becomes 0 and the 7 typed in a later
  // field still arrives.
  EXPECT_EQ(dialog->ReadFields(&trials, &faces), 43u);
  EXPECT_EQ(dialog->Count(0), 1u);
  EXPECT_EQ(dialog->Count(1), 0u);
  EXPECT_EQ(dialog->Count(3), 7u);
  EXPECT_EQ(trials, "25");
  EXPECT_EQ(faces, "6");
  Shown(kProbTrialsId)->SetText("");
  Shown(kProbFirstCountId + 1)->SetText("2");
  EXPECT_EQ(dialog->ReadFields(&trials, &faces), 43u);
  EXPECT_EQ(trials, "0");
}

TEST_F(ProbInputPopupTest, CursorKeysWalkTheFields) {
  Choose(kProbRadioContainer);
  PegPresentationManager& manager = kit.manager();
  // Signal 12 steps forward and 11 back through a ring of the six counts followed by the trials,
  // wrapping at both ends; 13 also steps forward, from the third count to the fourth.
  const struct {
    uint16_t from;
    uint8_t signal;
    uint16_t to;
  } moves[] = {{kProbFirstCountId, 12, kProbFirstCountId + 1}, {kProbFirstCountId + 5, 12, kProbTrialsId},
               {kProbTrialsId, 12, kProbFirstCountId},         {kProbFirstCountId, 11, kProbTrialsId},
               {kProbTrialsId, 11, kProbFirstCountId + 5},     {kProbFirstCountId + 2, 13, kProbFirstCountId + 3}};
  for (const auto& m : moves) {
    manager.SetFocus(Shown(m.from));
    dialog->HandleMessage(PegMessage(PegSignalType(m.from, m.signal), dialog));
    EXPECT_EQ(manager.GetFocus(), Shown(m.to)) << m.from << " " << int(m.signal);
  }
}

TEST_F(ProbInputPopupTest, MovedDialogShowsTheOtherLayoutInPlace) {
  Choose(kProbRadioContainer);
  const PegRect before = Shown(kProbFirstCountId)->outer;
  Choose(kProbRadioOneDie);
  PegRect moved = dialog->outer;
  moved.left = static_cast<int16_t>(moved.left + 7);
  moved.right = static_cast<int16_t>(moved.right + 7);
  moved.top = static_cast<int16_t>(moved.top + 5);
  moved.bottom = static_cast<int16_t>(moved.bottom + 5);
  // The container fields are detached while the dialog moves, so they must take on the shift of 7
  // and 5 by the time they are shown again.
  dialog->Resize(moved);
  Choose(kProbRadioContainer);
  const PegRect after = Shown(kProbFirstCountId)->outer;
  EXPECT_EQ(after.left, before.left + 7);
  EXPECT_EQ(after.top, before.top + 5);
}

}  // namespace
