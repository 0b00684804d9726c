// Message texts, error codes to messages, and the rules of the error box
// and its relatives, with a recording box runner in place of the window.
#include "system/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/memory/main_memory.h"

namespace {

// The texts are copied into strings, so a recorded box stays readable after the call that showed
// it has returned.
struct Box {
  std::string title;
  std::string text;
  uint16_t style;
};

std::vector<Box> g_boxes;
// A nonzero code makes Record raise a second error while the first box counts as open; the answer
// to that error goes to g_nestedAnswer.
int32_t g_nestedCode = 0;
uint32_t g_nestedAnswer = 0;
// What the recorded box answers. 1002 confirms a question and 1007 declines it, as the
// clear-variables tests show.
uint32_t g_answer = 1002;

// The box is recorded before the nested error is raised, so a second box would show up as another
// entry. The nested code isn't cleared here: Record would call itself without end if ShowErrorBox
// ran the box runner again while a box is open.
uint32_t Record(const char* title, const char* text, uint16_t style) {
  g_boxes.push_back(Box{title, text, style});
  // A second error while this box is open.
  if (g_nestedCode != 0) g_nestedAnswer = shell::ShowErrorBox(g_nestedCode, 0);
  return g_answer;
}

// The box runner and the message provider are set for the whole process. SetUp restores the
// recording state and TearDown takes both out, so no test inherits another's answer or provider.
// Main memory isn't prepared here; tests that store items call McsInitArena themselves.
class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_boxes.clear();
    g_nestedCode = 0;
    g_nestedAnswer = 0;
    g_answer = 1002;
    shell::SetBoxRunner(Record);
  }
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    shell::SetMessageProvider(nullptr);
  }
};

// Knows a single id and returns null for the rest, so a test can see both a text that the provider
// supplies and one that it lacks.
const char* Provider(int32_t id) { return id == 8001 ? "from the provider" : nullptr; }

// Id 8001 has no text until the provider is set, which shows that the provider fills gaps in the
// tables. An id unknown to both, such as 8002, stays null, so callers must be ready for a null
// text.
TEST_F(MessagesTest, TextsComeFromTheTablesAndTheProvider) {
  EXPECT_STREQ(shell::GetMessageText(340), "ERROR!");
  EXPECT_EQ(shell::GetMessageText(8001), nullptr);
  shell::SetMessageProvider(Provider);
  EXPECT_STREQ(shell::GetMessageText(8001), "from the provider");
  EXPECT_EQ(shell::GetMessageText(8002), nullptr);
  EXPECT_EQ(shell::GetMessageText(99999), nullptr);
}

// Codes without a message of their own, including 0, a gap such as 3, the code 162 just past 161
// and the negative -5, fall to message 415.
TEST_F(MessagesTest, ErrorCodesToMessageIds) {
  const int32_t cases[][2] = {{48, 359}, {81, 407}, {82, 408}, {83, 409},  {84, 410}, {32, 366}, {17, 352},
                              {2, 345},  {47, 357}, {64, 386}, {4, 353},   {16, 349}, {118, 429}, {1, 376},
                              {0, 415},  {3, 415},  {161, 2845}, {162, 415}, {-5, 415}, {24, 358}, {150, 2772}};
  for (const auto& c : cases) EXPECT_EQ(shell::ErrorCodeToMessageId(c[0]), c[1]) << c[0];
}

TEST_F(MessagesTest, ErrorBoxShowsTheCodesMessageUnderErrorTitle) {
  EXPECT_EQ(shell::ShowErrorBox(2, 0), 1002u);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].title, "ERROR!");
  EXPECT_EQ(g_boxes[0].text, "Invalid Syntax");
  EXPECT_EQ(g_boxes[0].style, shell::kBoxStyleError);
  g_answer = 1003;
  // The box's answer is handed back unchanged, 1003 here and 1002 before. This box is entry 1
  // because the list isn't cleared within the test.
  EXPECT_EQ(shell::ShowErrorBox(1, 1), 1003u);
  EXPECT_EQ(g_boxes[1].text, "Break");
}

// Every code the program's error boxes can show, with the text the user
// reads. The codes without a text of their own show the internal failure's
// text: the type of a statistics graph out of range (22), the calculator
// codes of main-memory failures without a message (59, 67, 91, 111), a
// program's drawing command that found its graph window redrawn (135), and
// the kernel's unprefixed and fatal failures (201, 250).
TEST_F(MessagesTest, EveryCodeTheBoxesShowIsToldInWords) {
  struct Case {
    int32_t code;
    const char* text;
  };
  // Several codes may share one text, as 2, 34, 37 and 104 do with "Invalid Syntax", so the table
  // compares what is displayed and not the message id. A \r inside a text is part of the expected
  // string.
  const Case cases[] = {
      {1, "Break"},
      {2, "Invalid Syntax"},
      {4, "Insufficient Memory"},
      {5, "Not Found"},
      {6, "Nesting of subroutines exceeds 40 levels."},
      {7, "Insufficient Memory"},
      {8, "Incorrect Argument"},
      {9, "Invalid Dimension"},
      {10, "Communication Failure"},
      {15, "Overflow"},
      {16, "Domain"},
      {17, "Non-Real in Calc"},
      {18, "No Solution"},
      {20, "No Variable"},
      {21, "Not Found"},
      {24, "This name already exists."},
      {27, "Can't Solve!"},
      {28, "Invalid Range Value"},
      {29, "Timed out.\rThe end condition was not satisfied."},
      {32, "Invalid Data Type"},
      {33, "Invalid Variable Reference"},
      {34, "Invalid Syntax"},
      {35, "Reserved Name or System Variable"},
      {36, "Incorrect Number of Parenthesis"},
      {37, "Invalid Syntax"},
      {38, "Invalid Name"},
      {39, "Name is up to 8 bytes."},
      {40, "Missing \""},
      {41, "Invalid Outside Function or Program"},
      {42, "Invalid in a Function or Current Expression"},
      {43, "Wrong Argument Type"},
      {45, "Incorrect Number of Arguments"},
      {46, "Dependent Value"},
      {47, "Locked or Protected"},
      {48, "Invalid View Window Value"},
      {49, "No Item(s) Checked"},
      {50, "No Stat Graphs Selected"},
      {51, "Stat Graph Setting"},
      {52, "No Sequences Selected"},
      {53, "Stat Calculation"},
      {58, "Non-Algebraic Variable in Expression"},
      {63, "Can't Edit"},
      {64, "Variable in Use"},
      {65, "Undefined Variable"},
      {68, "Not Function Name or Program Name"},
      {69, "Undefined Result in Condition Judgment"},
      {72, "Can't Transform into This Type"},
      {74, "Exceeds Maximum Number of Variables"},
      {75, "Circular Reference"},
      {76, "Not a Local Variable"},
      {78, "No Sheet Name"},
      {79, "Too Long Sheet Name"},
      {80, "Function has invalid variable name."},
      {81, "Maximum value needs to be larger than minimum."},
      {82, "View Window settings for log contain a 0 or negative value."},
      {83, "Negative Value Set in Scale"},
      {84, "View Window value is out of range."},
      {85, "Failed in Undefined Window Calculation"},
      {89, "No file is specified."},
      {90, "No word is specified."},
      {104, "Invalid Syntax"},
      {107, "Incorrect Program Call"},
      {108, "Compressed Program.\rImpossible to Edit."},
      {109, "Reserved Name or System Variable"},
      {110, "Insufficient Memory"},
      {112, "Invalid String"},
      {114, "Too Many Worksheaf Files"},
      {117, "Function Type"},
      {118, "Invalid Table Input Value"},
      {128, "Too Long String"},
      {143, "Insufficient Storage Memory"},
      {144, "Invalid data is selected."},
      {145, "No Data"},
      {146, "Invalid file or folder name"},
      {147, "Too Many Sectors"},
      {148, "Change to vertical view"},
      {149, "Maximum number of plots exceeded.\r(No more points can be plotted.)"},
      {150, "This operation is not supported for folders. Select a file."},
      {151, "This operation is not supported in the Resizable Mode. Enter the Fixed-size Mode to perform it."},
      {152, "The calculation result cannot be displayed.\rThe result can be assigned to a variable using Calculation \xee\x0f" "Variable. \rFor example Seq(x,x,1,999)\xee\x0f" "list1"},
      {153, "No Variable"},
      {154, "Operation is disabled because object is locked."},
      {155, "Invalid Data Size."},
      {157, "A comma cannot be used as a separator and decimal point marker at the same time."},
      {159, "Plot at least four points."},
      {160, "Current value needs to be smaller than maximum."},
      {161, "Current value needs to be larger than minimum."},
      {22, "Exception Error Occurred."},
      {59, "Exception Error Occurred."},
      {67, "Exception Error Occurred."},
      {91, "Exception Error Occurred."},
      {111, "Exception Error Occurred."},
      {135, "Exception Error Occurred."},
      {201, "Exception Error Occurred."},
      {250, "Exception Error Occurred."},
  };
  for (const Case& c : cases) {
    // Clearing on every turn ties entry 0 to the code under test. The size is asserted before
    // entry 0 is read, since an empty list has no such entry.
    g_boxes.clear();
    shell::ShowErrorBox(c.code, 0);
    ASSERT_EQ(g_boxes.size(), 1u) << c.code;
    EXPECT_EQ(g_boxes[0].title, "ERROR!") << c.code;
    EXPECT_EQ(g_boxes[0].text, c.text) << c.code;
  }
}

// The runner is never called for code 0, so the 1002 comes from the two functions themselves:
// callers get the usual answer although no box was shown.
TEST_F(MessagesTest, CodeZeroShowsNothing) {
  EXPECT_EQ(shell::ShowErrorBox(0, 0), 1002u);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(shell::ShowErrorCodeBox(0), 1002u);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(MessagesTest, ASecondErrorWhileTheBoxIsOpenAnswersAtOnce) {
  g_nestedCode = 4;
  // The runner's answer differs from 1002 here so that the two results can be told apart: the
  // outer box returns the runner's 1003, and the refused inner error returns 1002 without a box.
  g_answer = 1003;
  EXPECT_EQ(shell::ShowErrorBox(16, 0), 1003u);
  EXPECT_EQ(g_nestedAnswer, 1002u);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "Domain");
  // Closed again: the next error shows.
  g_nestedCode = 0;
  shell::ShowErrorBox(4, 0);
  EXPECT_EQ(g_boxes.size(), 2u);
}

TEST_F(MessagesTest, ErrorCodeBoxAndMcsBox) {
  // The code is written as eight hexadecimal digits on a line of its own, followed after \r by the
  // general failure text.
  shell::ShowErrorCodeBox(0xC0000005u);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "ErrorCode = 0xC0000005\rException Error Occurred.");
  shell::ShowMcsErrorBox(50);  // locked: calculator error 47
  EXPECT_EQ(g_boxes[1].text, "Locked or Protected");
}

// ConfirmClearAll returns the box's raw answer, while ConfirmClearAllVariables turns it into a
// bool, so 1007 becomes false. Questions carry their own style, different in purpose from the
// error style checked above.
TEST_F(MessagesTest, QuestionsAndRotation) {
  EXPECT_EQ(shell::ConfirmClearAll(), 1002u);
  EXPECT_EQ(g_boxes[0].title, "Clear All");
  EXPECT_EQ(g_boxes[0].text, "Are you sure?");
  EXPECT_EQ(g_boxes[0].style, shell::kBoxStyleQuestion);
  g_answer = 1007;
  EXPECT_FALSE(shell::ConfirmClearAllVariables());
  shell::ShowRotationError(1);
  // back() takes the newest entry, so the check doesn't depend on how many boxes the questions
  // before it recorded.
  EXPECT_EQ(g_boxes.back().title, "ERROR!");
  EXPECT_EQ(g_boxes.back().text, "Can't Rotate");
}

// Confirmed, the one-letter variables of the current folder go; other
// names stay; declined, nothing goes.
TEST_F(MessagesTest, ClearAllVariablesDeletesTheLetterVariablesWhenConfirmed) {
  McsInitArena();
  // Room for a name of up to 8 bytes and its closing zero.
  char folder[9] = {};
  ASSERT_EQ(McsGetCurrentFolder(folder, nullptr, nullptr), 0);
  // Tells whether an item exists from McsFindItem's code alone, 0 meaning found; the outputs are
  // there to satisfy the call.
  auto exists = [&](const char* name) {
    uint8_t type = 0;
    uint8_t* record = nullptr;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    return McsFindItem(folder, name, &type, &record, &data, &size) == 0;
  };
  // "a" and "Z" cover both letter cases. "ab" starts with a letter but is two long, so it must
  // outlast the confirmed clearing.
  for (const char* name : {"a", "Z", "ab"}) ASSERT_EQ(McsStoreItem(folder, name, 1, 12, nullptr), 0) << name;
  // Declining is tried first, while the variables still exist; after the confirmed call there
  // would be nothing left to prove that a refusal keeps them.
  g_answer = 1007;
  EXPECT_FALSE(shell::ConfirmClearAllVariables());
  EXPECT_TRUE(exists("a"));
  g_answer = 1002;
  EXPECT_TRUE(shell::ConfirmClearAllVariables());
  EXPECT_FALSE(exists("a"));
  EXPECT_FALSE(exists("Z"));
  EXPECT_TRUE(exists("ab"));
}

// Code 38 is for a malformed name: empty, starting with a digit or holding a space. Code 39 is for
// length, with the limit inclusive: the eight letters of "abcdefgh" pass and the nine of
// "abcdefghi" don't.
TEST_F(MessagesTest, VariableNames) {
  McsInitArena();
  const struct {
    const char* name;
    int32_t code;
  } cases[] = {{"abc", 0}, {"x_1", 0}, {"", 38}, {"1ab", 38}, {"a b", 38}, {"abcdefghi", 39}, {"abcdefgh", 0}};
  for (const auto& c : cases) EXPECT_EQ(shell::NormalizeVariableName(c.name), c.code) << c.name;
  // The name has to exist in "system" for this check: xmin is well formed, and is refused with 35
  // as a system variable.
  ASSERT_EQ(McsStoreItem("system", "xmin", 1, 12, nullptr), 0);
  EXPECT_EQ(shell::NormalizeVariableName("xmin"), 35);
  // CheckVariableName adds the box to the test of the name: a good name answers 0 and shows
  // nothing, while a bad one answers 1 and shows the text of its code under the title "Invalid
  // Name".
  EXPECT_EQ(shell::CheckVariableName("abc"), 0);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(shell::CheckVariableName("abcdefghi"), 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].title, "Invalid Name");
  EXPECT_EQ(g_boxes[0].text, "Name is up to 8 bytes.");
  for (const char* reserved : {"main", "system", "library", "Wshf"})
    EXPECT_TRUE(shell::IsReservedFolderName(reserved)) << reserved;
  EXPECT_FALSE(shell::IsReservedFolderName("mine"));
  // The whole name must match; a mere beginning of "main" isn't reserved.
  EXPECT_FALSE(shell::IsReservedFolderName("mai"));
}

// The code stays readable until it is cleared, and 0 stands for no warning.
TEST_F(MessagesTest, ExitSaveCode) {
  shell::SetExitSaveError(143);
  EXPECT_EQ(shell::ExitSaveWarningCode(), 143u);
  shell::ClearExitSaveWarning();
  EXPECT_EQ(shell::ExitSaveWarningCode(), 0u);
}

}  // namespace
