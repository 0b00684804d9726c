/*
 * Checks loading and symbol lookup for names that exist and names that do not, with the C math
 * library as the one present.
 */
#include "platform/dynamic_library.h"

#include <gtest/gtest.h>

TEST(DynamicLibrary, MissingLibraryGivesNoHandle) {
  EXPECT_EQ(platform::LoadLibraryByName("no-such-library-here.so"), nullptr);
  EXPECT_EQ(platform::FindExport(nullptr, "anything"), nullptr);
}

TEST(DynamicLibrary, FindsAnExportOfASystemLibrary) {
  platform::LibraryHandle libm = platform::LoadLibraryByName("libm.so.6");
  // Ends the test on a null handle, before the lookups and the release use it.
  ASSERT_NE(libm, nullptr);
  EXPECT_NE(platform::FindExport(libm, "cos"), nullptr);
  EXPECT_EQ(platform::FindExport(libm, "no_such_export_here"), nullptr);
  platform::ReleaseLibrary(libm);
}
