// The Probability window on the kit with scripted set-ups and generator
// values: the blocks experiments append, the history of 30, Delete, the
// contents table, Display, the stored item read back, the validator and
// the refusals of damaged bodies.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "apps/statistics/probability/prob_experiment.h"
#include "apps/statistics/probability/prob_input_popup.h"
#include "apps/statistics/probability/prob_window.h"
#include "framework/framework_shell_hooks.h"
#include "guikit/core/presentation_manager.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"
#include "storage/messages/message_box.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/kit_fixture.h"

namespace {

// Runs the real Probability window with its surroundings scripted: set-ups come from a queue,
// every random value is 0.5, and boxes and the storage dialog answer at once. A test queues
// set-ups, lets the window append blocks, and then compares the entries as text by index. A dice
// block is three entries (text and two result views) and a container block five (title, contents
// table, text and two views), and the indexes in the tests follow from that. The globals carry the
// script to the plain functions installed as hooks.
std::deque<ProbSetup> g_probSetups;
std::vector<std::string> g_probBoxes;
QVString g_probDialogItem;
uint16_t g_probDialogAnswer = 1003;

uint16_t ScriptedProbSetup(ProbSetup* setup, uint32_t* error) {
  *error = 0;
  // An empty queue answers 1003, which the window takes as Cancel. That also ends the reopening
  // after an error, since each failed set-up uses up one queue element.
  if (g_probSetups.empty()) return 1003;
  *setup = g_probSetups.front();
  g_probSetups.pop_front();
  return 1002;
}

uint16_t HalfProbValue(OBCD* u) {
  *u = qvtest::Num("0.5");
  return 0;
}

// Two hooks with different signatures write to the same list, so a test sees the boxes in order
// whichever way they were raised. Both answer OK, which lets a question such as the one before
// opening an item go ahead.
uint32_t RecordProbBox(const char* title, const char* text, uint16_t) {
  g_probBoxes.push_back(std::string(title) + "|" + text);
  return kButtonOk;
}

int RecordProbMessageBox(const char* title, const char* text, int) {
  g_probBoxes.push_back(std::string(title) + "|" + text);
  return kButtonOk;
}

int32_t ScriptedProbStorage(QVString& item, QVString& folder, int32_t, uint8_t, FileValidater* validator, uint16_t) {
  // The hook owns the validator it is handed and must delete it, even though the scripted answer
  // never consults it.
  delete validator;
  item = g_probDialogItem;
  folder = QVString("main");
  return g_probDialogAnswer;
}

ProbSetup ProbDice(uint8_t kind, const char* trials, const char* faces) {
  ProbSetup s;
  s.kind = kind;
  s.trials = trials;
  s.faces = faces;
  s.counts[0] = 1;
  return s;
}

ProbSetup ProbContainer(uint8_t kind, const char* trials, std::vector<uint32_t> counts) {
  ProbSetup s;
  s.kind = kind;
  s.trials = trials;
  s.faces = "6";
  for (size_t c = 0; c < counts.size(); ++c) s.counts[c] = counts[c];
  return s;
}

class ProbWindowTest : public qvtest::CasKernelTest {
 protected:
  // The arena and the folder come first, and the hooks are in place before the window opens. The
  // window gets no folder or item name, so a test's entries are not written to storage on closing.
  void SetUp() override {
    CasKernelTest::SetUp();
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("main", &index);
    g_probSetups.clear();
    g_probBoxes.clear();
    SetProbSetupRunner(ScriptedProbSetup);
    SetProbRandomSource(HalfProbValue);
    shell::SetBoxRunner(RecordProbBox);
    SetRunMessageBoxHook(RecordProbMessageBox);
    FrameworkHooks().RunStorageDialog = ScriptedProbStorage;
    window = Open("", "");
  }
  void TearDown() override {
    // The window is closed while the hooks are still installed, so nothing it does on the way out
    // can reach a real dialog.
    Close(window);
    ResetFrameworkHooks();
    SetRunMessageBoxHook(nullptr);
    shell::SetBoxRunner(nullptr);
    SetProbRandomSource(nullptr);
    SetProbSetupRunner(nullptr);
    CasKernelTest::TearDown();
  }
  ProbabilityWindow* Open(const char* folder, const char* item) {
    auto* w = new ProbabilityWindow(PegRect::Make(0, 60, 319, 500), nullptr, folder, item);
    kit.manager().AddChild(w, false);
    return w;
  }
  void Close(ProbabilityWindow* w) {
    kit.manager().RemoveChild(w, false);
    delete w;
  }
  // Exactly one set-up is queued; if the experiment is refused, the reopened dialog finds the
  // queue empty and cancels, so the call returns with nothing added.
  void Add(const ProbSetup& setup) {
    g_probSetups.push_back(setup);
    window->AddExperiment();
    kit.Flush();
  }
  // kind flag attached text, one entry a line.
  static std::string Entries(const ProbabilityWindow* w) {
    std::string out;
    // The third column tells whether the entry is attached to the window, that is, shown: of a
    // result's two views only the first is, so the second reads 0.
    for (ProbabilityEntry* e : w->Entries())
      out += std::string(e->IsText() ? "[" : "R") + " " + std::to_string(e->Flag()) + " " +
             (w->IsAttached(e) ? "1" : "0") + " " + e->LinearText(false) + "\n";
    return out;
  }
  // The checked at() makes a wrong index throw instead of reading past the entries.
  std::string TextOf(size_t index) const { return window->Entries().at(index)->LinearText(false); }
  void Focus(size_t index) { window->FocusEntry(window->Entries().at(index)); }
  void Command(uint16_t id) {
    window->HandleMessage(PegMessage(PegSignalType(id, kSignalClicked), window));
    kit.Flush();
  }
  // Builds an item body by hand, so that damaged shapes can be stored which the window itself
  // would not write. The signature's first text is a parameter so that an item can also pose as
  // another application's.
  static void StoreBody(const char* name, const char* first, const std::vector<uint8_t>& kinds) {
    // kinds: '[' a text, 'R' a result, 'T' a contents table, 'X' a result
    // whose object has an unknown kind, anything else as a plain byte.
    auto write = [&](QVWriteFile& file) {
      QVFileSignature(first, "Prob", 1, 0).Write(file);
      for (uint8_t k : kinds) {
        if (k == '[') {
          file.WriteByte('[');
          StringMathObject text(QVString("1 Die  "));
          WriteMathObject(&text, file);
        } else if (k == 'R' || k == 'T') {
          file.WriteByte('R');
          // The flag byte 3 marks a contents table and 0 an ordinary result, the same number that
          // Entries prints after the R.
          file.WriteByte(k == 'T' ? 3 : 0);
          StringMathObject result(QVString("{1}"));
          WriteMathObject(&result, file);
        } else if (k == 'X') {
          file.WriteByte('R');
          file.WriteByte(0);
          file.WriteByte(0xEE);
        } else {
          // Plain bytes carry the frame of the body: the leading 3, which the reader insists on,
          // and the closing 0.
          file.WriteByte(k);
        }
      }
    };
    QVWriteMCSFile file(name, "main", kProbabilityItemType);
    // The same body is passed once before Open and once after it. The lambda keeps no state, so
    // both passes give identical bytes.
    write(file);
    file.Open();
    ASSERT_TRUE(file.IsWriterOpen());
    write(file);
    file.CloseItem();
  }
  // For a count of 1 this gives 3, '[', 'R', 'R', 0: the leading byte, one block of a text and two
  // results, and the end.
  static std::vector<uint8_t> DiceBlocks(int count) {
    std::vector<uint8_t> kinds{3};
    for (int i = 0; i < count; ++i) kinds.insert(kinds.end(), {'[', 'R', 'R'});
    kinds.push_back(0);
    return kinds;
  }

  qvtest::KitRun kit;
  ProbabilityWindow* window = nullptr;
};

TEST_F(ProbWindowTest, ExperimentsAppendTheirBlocks) {
  Add(ProbDice(kProbOneDie, "5", "1"));
  // With u = 0.5 the draws are A, C, A: of A2 C1, 0.5 * 3 = 1.5 falls within the two A; of A1 C1,
  // 0.5 * 2 = 1 is past the A; then only A is left.
  Add(ProbContainer(kProbWithoutReplacement, "3", {2, 0, 1, 0, 0, 0}));
  EXPECT_EQ(Entries(window),
            "[ 0 1 1 Die  \rNumber of trials:   5\rFaces on dice:  1\n"
            "R 0 1 [[1],[5]]\n"
            "R 0 0 {1,1,1,1,1}\n"
            "[ 0 1 Container without replacement:\r\n"
            "R 3 1 [[A,C],[2,1]]\n"
            "[ 0 1 Number of trials:  3\n"
            "R 0 1 [[A,C],[2,1]]\n"
            "R 0 0 {A,C,A}\n");
  // The zero-count colours are left out of the contents table (entry 5),
  // and drawing every ball gives the counts themselves (entry 7).
  EXPECT_EQ(window->Count(), 2u);
  EXPECT_EQ(window->Title(), "Container without replacement:");
}

TEST_F(ProbWindowTest, ErrorsReopenTheDialogAndCancelAddsNothing) {
  // The first two set-ups fail, on zero trials and on an empty field, and each raises one box
  // before the dialog runs again. The third succeeds within the same AddExperiment call.
  g_probSetups.push_back(ProbDice(kProbOneDie, "0", "6"));
  g_probSetups.push_back(ProbDice(kProbOneDie, "", "6"));
  g_probSetups.push_back(ProbDice(kProbDiceAdded, "2", "6"));
  window->AddExperiment();
  ASSERT_EQ(g_probBoxes.size(), 2u);
  EXPECT_EQ(window->Count(), 1u);
  EXPECT_EQ(TextOf(0), "2 Dice +\rNumber of trials:   2\rFaces on dice:  6");
  // Two dice of six faces added: the eleven sums 2 to 12.
  EXPECT_EQ(TextOf(1), "[[2,3,4,5,6,7,8,9,10,11,12],[0,0,0,0,0,0,2,0,0,0,0]]");
  // The queue is empty by now, so this call is cancelled at once and the three entries stay as
  // they were.
  window->AddExperiment();
  EXPECT_EQ(window->Entries().size(), 3u);
}

TEST_F(ProbWindowTest, LargeExperimentsFollowEachOther) {
  // Each run leaves nothing behind in the algebra heap: ten runs of two
  // 20-face dice multiplied all give their 400-column table.
  SetProbRandomSource(nullptr);
  for (int i = 0; i < 10; ++i) Add(ProbDice(kProbDiceMultiplied, "1000", "20"));
  EXPECT_TRUE(g_probBoxes.empty());
  EXPECT_EQ(window->Count(), 10u);
  // Ten blocks of three take the indexes 0 to 29, so 28 is the table of the last one. The values
  // are not scripted here, so only the fixed start of its top row is compared.
  EXPECT_EQ(TextOf(28).rfind("[[1,2,3,", 0), 0u);
}

TEST_F(ProbWindowTest, TheThirtyFirstExperimentRemovesTheFirstBlock) {
  for (int i = 1; i <= 31; ++i) Add(ProbDice(kProbOneDie, std::to_string(i).c_str(), "1"));
  // Thirty blocks of three entries remain, but Count still goes up to 31. Entry 1 is now the table
  // of the second experiment, and entry 88 = 29 * 3 + 1 that of the last.
  EXPECT_EQ(window->Entries().size(), 90u);
  EXPECT_EQ(window->Count(), 31u);
  EXPECT_EQ(TextOf(1), "[[1],[2]]");
  EXPECT_EQ(TextOf(88), "[[1],[31]]");
}

TEST_F(ProbWindowTest, DeleteThenAddKeepsTheOrder) {
  Add(ProbDice(kProbOneDie, "1", "1"));
  Add(ProbContainer(kProbWithReplacement, "2", {0, 0, 3, 0, 0, 0}));
  Add(ProbDice(kProbOneDie, "3", "1"));
  // Entry 4 is the contents table of the container block, which spans 3 to 7. Deleting from any
  // part must take the whole block: 11 - 5 = 6 entries, with the third experiment's table moving
  // from 9 to 4.
  Focus(4);
  Command(kProbCmdDelete);
  EXPECT_EQ(window->Count(), 2u);
  ASSERT_EQ(window->Entries().size(), 6u);
  EXPECT_EQ(TextOf(1), "[[1],[1]]");
  EXPECT_EQ(TextOf(4), "[[1],[3]]");
  Add(ProbDice(kProbOneDie, "4", "1"));
  EXPECT_EQ(TextOf(7), "[[1],[4]]");
}

TEST_F(ProbWindowTest, DisplaySwapsTheFocusedResult) {
  Add(ProbContainer(kProbWithReplacement, "2", {0, 0, 3, 0, 0, 0}));
  Add(ProbDice(kProbOneDie, "2", "1"));
  // Only colour C: one column and a sample of C.
  EXPECT_EQ(TextOf(3), "[[C],[2]]");
  EXPECT_EQ(TextOf(4), "{C,C}");
  // A contents table focused: nothing changes.
  Focus(1);
  Command(kProbCmdSampleData);
  EXPECT_EQ(TextOf(1), "[[C],[3]]");
  EXPECT_EQ(TextOf(3), "[[C],[2]]");
  // A result focused: its two views change places.
  Focus(3);
  Command(kProbCmdSampleData);
  EXPECT_EQ(window->DisplayMode(), 0);
  EXPECT_EQ(TextOf(3), "{C,C}");
  EXPECT_EQ(TextOf(4), "[[C],[2]]");
  // Repeating the command changes nothing: it selects the sample view rather than toggling between
  // the two.
  Command(kProbCmdSampleData);
  EXPECT_EQ(TextOf(3), "{C,C}");
  Command(kProbCmdDistribution);
  EXPECT_EQ(TextOf(3), "[[C],[2]]");
  // Nothing focused: the last entry is taken.
  kit.manager().SetFocus(nullptr);
  Command(kProbCmdSampleData);
  EXPECT_EQ(TextOf(6), "{1,1}");
  EXPECT_EQ(TextOf(7), "[[1],[2]]");
}

TEST_F(ProbWindowTest, UpAndDownMoveBetweenTheShownEntries) {
  Add(ProbDice(kProbOneDie, "1", "1"));
  Add(ProbDice(kProbOneDie, "2", "1"));
  auto key = [&](uint16_t code) {
    PegMessage m(kMsgKey, window);
    m.iData = code;
    window->HandleMessage(m);
    kit.Flush();
  };
  // The shown entries are 0, 1, 3 and 4; 2 and 5 are hidden views. Adding an experiment leaves the
  // focus on its shown result, here 4.
  EXPECT_EQ(window->FocusedEntry(), window->Entries()[4]);
  // Up skips the hidden view of the first result.
  key(606);
  EXPECT_EQ(window->FocusedEntry(), window->Entries()[3]);
  key(606);
  EXPECT_EQ(window->FocusedEntry(), window->Entries()[1]);
  key(607);
  EXPECT_EQ(window->FocusedEntry(), window->Entries()[3]);
  // The first press reaches 4. The second finds only the hidden entry 5 below, so the focus stays
  // where it is.
  key(607);
  key(607);
  EXPECT_EQ(window->FocusedEntry(), window->Entries()[4]);
}

TEST_F(ProbWindowTest, AStoredItemReadsBackTheSameBlocks) {
  Add(ProbDice(kProbDiceMultiplied, "3", "2"));
  Add(ProbContainer(kProbWithoutReplacement, "2", {1, 1, 0, 0, 0, 0}));
  // Three dice entries, then a title, a contents table and a text: index 6 is the container's
  // shown result. Swapping its views before saving checks that the chosen order is stored too.
  Focus(2 + 3 + 1);
  Command(kProbCmdSampleData);
  ASSERT_EQ(window->SaveToItem("main", "PRB"), 1);
  ProbabilityWindow* again = Open("main", "PRB");
  EXPECT_TRUE(again->Loaded());
  EXPECT_EQ(Entries(again), Entries(window));
  EXPECT_EQ(again->Count(), 2u);
  // A window that has just read an item takes its title from the first block, not from the
  // container that was added last.
  EXPECT_EQ(again->Title(), "2 Dice *");
  // Written again, the same bytes.
  ASSERT_EQ(again->SaveToItem("main", "PRB2"), 1);
  // Comparing the whole records, sizes included, catches a field that is read back wrongly but
  // does not show in the entries' text.
  uint8_t type = 0, *record = nullptr, *a = nullptr, *b = nullptr;
  uint32_t sizeA = 0, sizeB = 0;
  ASSERT_EQ(McsFindItem("main", "PRB", &type, &record, &a, &sizeA), 0);
  ASSERT_EQ(McsFindItem("main", "PRB2", &type, &record, &b, &sizeB), 0);
  EXPECT_EQ(type, kProbabilityItemType);
  EXPECT_EQ(std::string(a, a + sizeA), std::string(b, b + sizeB));
  Close(again);
}

TEST_F(ProbWindowTest, TheStorageDialogOpensOnlyProbabilityItems) {
  Add(ProbDice(kProbOneDie, "2", "1"));
  g_probDialogItem = QVString("PRB");
  // The dialog answers 1006 to confirm a save and 1002 to confirm an open.
  g_probDialogAnswer = 1006;
  Command(kProbCmdSave);
  // The body is a valid dice block and only the signature differs, so the refusal can come from
  // nothing else.
  StoreBody("OTHER", "Financial", DiceBlocks(1));
  ProbabilityItemValidator validator;
  EXPECT_EQ(validator.AcceptItem("main", "PRB"), 1);
  EXPECT_EQ(validator.AcceptItem("main", "OTHER"), 0);
  EXPECT_EQ(validator.AcceptItem("main", "NONE"), 0);
  // The second experiment tells the outcomes apart: Count stays 2 after the refused open and falls
  // to 1 once PRB replaces the contents.
  Add(ProbDice(kProbOneDie, "3", "1"));
  g_probDialogAnswer = 1002;
  g_probDialogItem = QVString("OTHER");
  Command(kProbCmdOpen);
  ASSERT_EQ(g_probBoxes.size(), 1u);
  EXPECT_EQ(g_probBoxes[0], "ERROR!|Invalid Data Type");
  EXPECT_EQ(window->Count(), 2u);
  g_probDialogItem = QVString("PRB");
  Command(kProbCmdOpen);
  EXPECT_EQ(window->Count(), 1u);
  EXPECT_EQ(TextOf(1), "[[1],[2]]");
}

TEST_F(ProbWindowTest, DamagedBodiesAreRefused) {
  Add(ProbDice(kProbOneDie, "2", "1"));
  const std::string before = Entries(window);
  struct Case {
    const char* name;
    std::vector<uint8_t> kinds;
    int32_t code;
  };
  // In turn: a leading byte other than 3, a text where the second result belongs, a block with one
  // result only, and a block that starts without its text. All give 366 and must leave the
  // window's entries untouched, so the check has to come before anything is replaced.
  const Case cases[] = {
      {"FMT", {2, '[', 'R', 'R', 0}, 366},
      {"THIRD", {3, '[', 'R', '[', 'R', 'R', 0}, 366},
      {"SHORT", {3, '[', 'R', 0}, 366},
      {"TABLE", {3, 'R', 0}, 366},
  };
  for (const Case& c : cases) {
    StoreBody(c.name, "Probability", c.kinds);
    EXPECT_EQ(window->LoadFromItem("main", c.name), c.code) << c.name;
    EXPECT_EQ(Entries(window), before) << c.name;
  }
  StoreBody("FOREIGN", "Financial", DiceBlocks(1));
  EXPECT_EQ(window->LoadFromItem("main", "FOREIGN"), 366);
  // A missing item has its own code, 370, apart from the 366 for a body of the wrong form.
  EXPECT_EQ(window->LoadFromItem("main", "NONE"), 370);
  // A container block reads as one.
  StoreBody("BOX", "Probability", {3, '[', 'T', '[', 'R', 'R', 0});
  EXPECT_EQ(window->LoadFromItem("main", "BOX"), 0);
  EXPECT_EQ(window->Count(), 1u);
  EXPECT_EQ(window->Entries().size(), 5u);
  // An object that cannot be read shows the text for damaged data, and the reading
  // stops there.
  StoreBody("BROKEN", "Probability", {3, '[', 'R', 'R', '[', 'X', 'R', 0});
  // Loading still reports success. The good block gives entries 0 to 2 and the next text entry 3;
  // the unreadable object becomes the message at 4, and the result stored after it is not read.
  EXPECT_EQ(window->LoadFromItem("main", "BROKEN"), 0);
  EXPECT_TRUE(window->ReadStoppedAtDamage());
  ASSERT_EQ(window->Entries().size(), 5u);
  EXPECT_TRUE(window->Entries()[4]->IsMath());
  EXPECT_EQ(TextOf(4), "Invalid Data Type");
}

TEST_F(ProbWindowTest, AtMostThirtyBlocksAreRead) {
  StoreBody("MANY", "Probability", DiceBlocks(40));
  EXPECT_EQ(window->LoadFromItem("main", "MANY"), 0);
  // Blocks past the thirtieth are ignored without an error, and Count starts from the 30 read, not
  // the 40 stored.
  EXPECT_EQ(window->Count(), 30u);
  EXPECT_EQ(window->Entries().size(), 90u);
}

TEST_F(ProbWindowTest, AWindowWithoutAnItemWritesNone) {
  Add(ProbDice(kProbOneDie, "2", "1"));
  // The close request is where a window writes itself back; this one has no item name, so the
  // folder must still count no items afterwards.
  window->HandleMessage(PegMessage(kMsgCloseRequest, window));
  EXPECT_EQ(window->SaveToItem("", "PRB"), 0);
  EXPECT_EQ(window->SaveToItem("main", ""), 0);
  uint16_t count = 0;
  uint32_t total = 0;
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  ASSERT_EQ(McsFindFolder("main", &entry, &index), 0);
  ASSERT_EQ(McsCheckFolder(index, &count, &total), 0);
  EXPECT_EQ(count, 0u);
  // A window with an item writes itself back when it closes.
  ProbabilityWindow* kept = Open("main", "KEPT");
  g_probSetups.push_back(ProbDice(kProbOneDie, "4", "1"));
  kept->AddExperiment();
  kept->HandleMessage(PegMessage(kMsgCloseRequest, kept));
  ProbabilityItemValidator validator;
  EXPECT_EQ(validator.AcceptItem("main", "KEPT"), 1);
  Close(kept);
}

}  // namespace
