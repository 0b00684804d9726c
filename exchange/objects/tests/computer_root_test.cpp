// The Computer root: its answers as a root, its one-entry menu, and its
// children listed once (the children themselves come with the roots of the
// exchange tree).
#include <gtest/gtest.h>

#include "exchange/objects/computer_root.h"

namespace {

TEST(ComputerRoot, AnswersAsTheRootOfTheComputer) {
  QWXObjectRef root(new ComputerRootQWXObject(nullptr, "Computer"));
  EXPECT_EQ(root->GetName(), "Computer");
  EXPECT_EQ(root->GetObjectType(), QWXObjectTypes::kComputerRoot);
  EXPECT_EQ(root->GetIconIndex(), QWXIcons::kComputerRoot);
  EXPECT_TRUE(root->IsComputerRoot());
  EXPECT_FALSE(root->CanDrag() || root->CanCopy() || root->CanCut() || root->IsInSystemFolder());
  EXPECT_FALSE(root->FindChild("anything"));
  EXPECT_EQ(root->GetRoot().Get(), root.Get());
  std::vector<QWXMenuItem> menu;
  ASSERT_TRUE(root->GetContextMenu(menu));
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_STREQ(menu[0].text, "Open");
  EXPECT_EQ(menu[0].command, 32882);
  root->CreateChildren();
  EXPECT_FALSE(root->IsNotListed());
  root->Refresh();
  EXPECT_FALSE(root->IsNotListed());
}

}  // namespace
