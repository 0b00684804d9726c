// Message texts, error codes to messages, and the rules of the error box
// and its relatives, with a recording box runner in place of the window.
#include "system/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/memory/main_memory.h"

namespace {

struct Box {
  std::string title;
  std::string text;
  uint16_t style;
};

std::vector<Box> g_boxes;
int32_t g_nestedCode = 0;
uint32_t g_nestedAnswer = 0;
uint32_t g_answer = 1002;

uint32_t Record(const char* title, const char* text, uint16_t style) {
  g_boxes.push_back(Box{title, text, style});
  // A second error while this box is open.
  if (g_nestedCode != 0) g_nestedAnswer = shell::ShowErrorBox(g_nestedCode, 0);
  return g_answer;
}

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

const char* Provider(int32_t id) { return id == 8001 ? "from the provider" : nullptr; }

TEST_F(MessagesTest, TextsComeFromTheTablesAndTheProvider) {
  EXPECT_STREQ(shell::GetMessageText(340), "ERROR!");
  EXPECT_EQ(shell::GetMessageText(8001), nullptr);
  shell::SetMessageProvider(Provider);
  EXPECT_STREQ(shell::GetMessageText(8001), "from the provider");
  EXPECT_EQ(shell::GetMessageText(8002), nullptr);
  EXPECT_EQ(shell::GetMessageText(99999), nullptr);
}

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
  EXPECT_EQ(shell::ShowErrorBox(1, 1), 1003u);
  EXPECT_EQ(g_boxes[1].text, "Break");
}

TEST_F(MessagesTest, CodeZeroShowsNothing) {
  EXPECT_EQ(shell::ShowErrorBox(0, 0), 1002u);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(shell::ShowErrorCodeBox(0), 1002u);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(MessagesTest, ASecondErrorWhileTheBoxIsOpenAnswersAtOnce) {
  g_nestedCode = 4;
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
  shell::ShowErrorCodeBox(0xC0000005u);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "ErrorCode = 0xC0000005\rException Error Occurred.");
  shell::ShowMcsErrorBox(50);  // locked: calculator error 47
  EXPECT_EQ(g_boxes[1].text, "Locked or Protected");
}

TEST_F(MessagesTest, QuestionsAndRotation) {
  EXPECT_EQ(shell::ConfirmClearAll(), 1002u);
  EXPECT_EQ(g_boxes[0].title, "Clear All");
  EXPECT_EQ(g_boxes[0].text, "Are you sure?");
  EXPECT_EQ(g_boxes[0].style, shell::kBoxStyleQuestion);
  g_answer = 1007;
  EXPECT_FALSE(shell::ConfirmClearAllVariables());
  shell::ShowRotationError(1);
  EXPECT_EQ(g_boxes.back().title, "ERROR!");
  EXPECT_EQ(g_boxes.back().text, "Can't Rotate");
}

// Confirmed, the one-letter variables of the current folder go; other
// names stay; declined, nothing goes.
TEST_F(MessagesTest, ClearAllVariablesDeletesTheLetterVariablesWhenConfirmed) {
  McsInitArena();
  char folder[9] = {};
  ASSERT_EQ(McsGetCurrentFolder(folder, nullptr, nullptr), 0);
  auto exists = [&](const char* name) {
    uint8_t type = 0;
    uint8_t* record = nullptr;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    return McsFindItem(folder, name, &type, &record, &data, &size) == 0;
  };
  for (const char* name : {"a", "Z", "ab"}) ASSERT_EQ(McsStoreItem(folder, name, 1, 12, nullptr), 0) << name;
  g_answer = 1007;
  EXPECT_FALSE(shell::ConfirmClearAllVariables());
  EXPECT_TRUE(exists("a"));
  g_answer = 1002;
  EXPECT_TRUE(shell::ConfirmClearAllVariables());
  EXPECT_FALSE(exists("a"));
  EXPECT_FALSE(exists("Z"));
  EXPECT_TRUE(exists("ab"));
}

TEST_F(MessagesTest, VariableNames) {
  McsInitArena();
  const struct {
    const char* name;
    int32_t code;
  } cases[] = {{"abc", 0}, {"x_1", 0}, {"", 38}, {"1ab", 38}, {"a b", 38}, {"abcdefghi", 39}, {"abcdefgh", 0}};
  for (const auto& c : cases) EXPECT_EQ(shell::NormalizeVariableName(c.name), c.code) << c.name;
  ASSERT_EQ(McsStoreItem("system", "xmin", 1, 12, nullptr), 0);
  EXPECT_EQ(shell::NormalizeVariableName("xmin"), 35);
  EXPECT_EQ(shell::CheckVariableName("abc"), 0);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(shell::CheckVariableName("abcdefghi"), 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].title, "Invalid Name");
  EXPECT_EQ(g_boxes[0].text, "Name is up to 8 bytes.");
  for (const char* reserved : {"main", "system", "library", "Wshf"})
    EXPECT_TRUE(shell::IsReservedFolderName(reserved)) << reserved;
  EXPECT_FALSE(shell::IsReservedFolderName("mine"));
  EXPECT_FALSE(shell::IsReservedFolderName("mai"));
}

TEST_F(MessagesTest, ExitSaveCode) {
  shell::SetExitSaveError(143);
  EXPECT_EQ(shell::ExitSaveWarningCode(), 143u);
  shell::ClearExitSaveWarning();
  EXPECT_EQ(shell::ExitSaveWarningCode(), 0u);
}

}  // namespace
