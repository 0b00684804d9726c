// Template commands in a math editor window: built around the selection or
// at the caret, undone and redone, and the nesting bound.
#include <gtest/gtest.h>

#include <string>

#include "matheditor/math_tree_walks.h"
#include "matheditor/math_window.h"
#include "matheditor/tests/math_editor_fixture.h"

namespace {

using mathedit::EditorRun;

constexpr uint16_t kFraction = 3863;
constexpr uint16_t kSquareRoot = 3875;
constexpr uint16_t kParentheses = 3869;

TEST(MathTemplateCommands, AFractionTakesTheKeysIntoItsBoxes) {
  EditorRun e;
  e.Command(kFraction);
  e.Type("1");
  e.Key(kMathKeyDown);
  e.Type("2");
  e.Key(kMathKeyRight);
  e.Type("+x");
  EXPECT_EQ(e.Text(), "((1)/(2))+x");
  EXPECT_EQ(e.CaretIndex(), 11);
  // The parent learns where the new object stands.
  EXPECT_GE(e.parent->Count(kMsgTemplateInserted), 1);
}

TEST(MathTemplateCommands, ATemplateWrapsTheSelectionAndUndoesTwiceToRedo) {
  EditorRun e;
  e.Type("a+b");
  e.window->SelectAll();
  e.Command(kParentheses);
  EXPECT_EQ(e.Text(), "(a+b)");
  e.window->Undo();
  EXPECT_EQ(e.Text(), "a+b");
  e.window->Undo();
  EXPECT_EQ(e.Text(), "(a+b)");
  // Text-only windows take no template.
  qvtest::KitRun run;
  TextMathWindowQV text(PegRect::Make(0, 0, 100, 20), 1, 3, 0, 0, 100, 100, 0);
  PegMessage m(PegSignalType(kFraction, 8), &text);
  text.HandleMessage(m);
  QVString out;
  text.GetLinearText(out, false);
  EXPECT_STREQ(out.Text(), "");
}

TEST(MathTemplateCommands, NestedRootsStopAtTheDepthBound) {
  EditorRun e;
  MathObjectCounts before;
  for (int i = 0; i < 2000; ++i) {
    e.Command(kSquareRoot);
    if (i == 1900) e.window->Content->CountObjects(before);
  }
  EXPECT_FALSE(TreeDepthExceeds(e.window->Content.Get(), kMathDepthLimit));
  EXPECT_TRUE(TreeDepthExceeds(e.window->Content.Get(), kMathDepthLimit - 5));
  MathObjectCounts after;
  e.window->Content->CountObjects(after);
  EXPECT_EQ(after.objects, before.objects);
  // The window still works.
  e.Type("x");
  EXPECT_NE(e.Text().find('x'), std::string::npos);
}

}  // namespace
