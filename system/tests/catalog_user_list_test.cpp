// The catalog's User list: the current folder's user functions and programs
// (not its other items, not "library"'s functions again), sorted, each
// written into the User category's page after "library"'s functions with
// "(".
#include "system/catalog_user_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/input/catalog_lists.h"
#include "storage/memory/main_memory.h"

namespace {

void Store(const char* folder, const char* name, uint8_t type) {
  const uint8_t data[4] = {};
  ASSERT_EQ(McsStoreItem(folder, name, type, 4, data), 0);
}

std::vector<std::string> Names(const char* list, uint32_t bytes) {
  std::vector<std::string> names;
  for (const char* p = list; p != nullptr && p[0] != 0; p += bytes) names.emplace_back(p);
  return names;
}

TEST(CatalogUserList, CurrentFolderFunctionsAndProgramsOnceEach) {
  McsInitArena();
  Store("library", "gfun", 72);
  Store("main", "zprog", 71);
  Store("main", "Afun", 72);
  Store("main", "gfun", 72);   // listed by "library" already
  Store("main", "list9", 10);  // a list takes no arguments
  char* items = shell::CatalogUserList();
  EXPECT_EQ(Names(items, kCatalogLibraryNameBytes), (std::vector<std::string>{"Afun", "zprog"}));

  char* functions = CatalogUserFunctions();
  char page[kCatalogPageSlots][kCatalogSlotBytes];
  uint32_t first = 0;
  EXPECT_EQ(CatalogPage(page, functions, items, kCatalogUser, 0, &first), 3u);
  EXPECT_STREQ(page[0], "gfun(");
  EXPECT_STREQ(page[1], "Afun(");
  EXPECT_STREQ(page[2], "zprog(");
  CatalogFreeList(functions);
  CatalogFreeList(items);
}

TEST(CatalogUserList, NoneFromAFolderWithoutCallableItems) {
  McsInitArena();
  EXPECT_EQ(shell::CatalogUserList(), nullptr);  // "main" holds nothing
  Store("library", "prog", 71);                 // not the current folder
  Store("main", "list9", 10);
  EXPECT_EQ(shell::CatalogUserList(), nullptr);
}

}  // namespace
