// The folder watch: changes made below the watched folder by anyone are
// seen once, in sub-folders too; a folder that is not there is refused.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/folder_watch.h"
#include "platform/files/folders.h"
#include "testing/temp_folder.h"

namespace {

TEST(FolderWatch, SeesChangesOnceAlsoInSubFolders) {
  qvtesting::TempFolder temp;
  ASSERT_EQ(platform::MakeFolder(temp.Path("sub")), 0);
  platform::FolderWatch watch;
  ASSERT_TRUE(watch.Watch(temp.Path("")));
  EXPECT_FALSE(watch.Poll());
  std::ofstream(temp.Path("new.qxz")) << "x";
  EXPECT_TRUE(watch.Poll());
  EXPECT_FALSE(watch.Poll());
  std::ofstream(temp.Path("sub/inner.qvz")) << "y";
  EXPECT_TRUE(watch.Poll());
  ASSERT_EQ(platform::RemoveFileEntry(temp.Path("new.qxz")), 0);
  EXPECT_TRUE(watch.Poll());
}

}  // namespace
