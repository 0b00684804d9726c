// The command catalog: list sizes and order, the search letter, paging with
// the text a pick inserts, the merge with the user's names, and the user's
// library functions read from main memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/input/catalog_lists.h"
#include "storage/memory/main_memory.h"

namespace {

// Checks the catalog's fixed lists, its seven-slot pages and the name orders behind them. Fixed
// lists are walked up to an entry with an empty name, while pages are asked for by category and
// position and come back as the text a pick would insert. A search letter replaces the given
// position with the place where that letter starts. User names are passed in as fixed-size records
// and merged on the fly, and the last test builds such a list from items stored in main memory,
// which the caller must hand back.
uint32_t ListSize(uint32_t category) {
  uint32_t n = 0;
  for (const CatalogEntry* e = CatalogFixedList(category); e->name[0]; ++e) ++n;
  return n;
}

// Holds one page as the catalog wrote it: the slot texts, the entry count of the whole list and
// the position the page really starts at.
struct Page {
  char slots[kCatalogPageSlots][kCatalogSlotBytes];
  uint32_t total = 0;
  uint32_t position = 0;
  std::string operator[](int i) const { return slots[i]; }
};

// Fills the slots with 'Z' first, so a slot the catalog fails to clear cannot read as empty. The
// position goes in and comes back through the same field, which is how tests learn where a search
// letter landed.
Page ShowPage(uint32_t category, uint32_t position, uint8_t letter = 0, const char* user = nullptr,
          const char* library = nullptr) {
  Page page;
  std::memset(page.slots, 'Z', sizeof page.slots);
  page.position = position;
  page.total = CatalogPage(page.slots, user, library, category, letter, &page.position);
  return page;
}

TEST(CatalogLists, SizesAndCategories) {
  EXPECT_EQ(ListSize(kCatalogFunctions), 215u);
  EXPECT_EQ(ListSize(kCatalogSystemVariables), 180u);
  EXPECT_EQ(ListSize(kCatalogCommands), 307u);
  // The all list is the sum of the three others: 215 + 180 + 307 = 702.
  EXPECT_EQ(ListSize(kCatalogAll), 702u);
  EXPECT_EQ(CatalogFixedList(kCatalogUser), nullptr);
  EXPECT_EQ(ShowPage(kCatalogFunctions, 0).total, 215u);
  EXPECT_EQ(ShowPage(kCatalogAll, 0).total, 702u);
  // An unknown category still clears all seven slots, so no stale text stays on the page.
  Page none = ShowPage(9, 0);
  EXPECT_EQ(none.total, 0u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(none[i], "");
}

TEST(CatalogLists, StoredOrder) {
  std::vector<std::string> functions;
  for (const CatalogEntry* e = CatalogFixedList(kCatalogFunctions); e->name[0]; ++e) functions.push_back(e->name);
  // A name that is not in the list yields the list's size, which is what the check for exp relies
  // on.
  auto at = [&](const std::string& n) { return std::find(functions.begin(), functions.end(), n) - functions.begin(); };
  EXPECT_LT(at("cos\xed\xfc"), at("cosh"));  // superscripts before letters
  EXPECT_LT(at("fCDf"), at("FFT"));          // case does not count
  EXPECT_LT(at("\xee\x02^"), at("eigVc"));   // e^ under e
  EXPECT_EQ(at("exp"), static_cast<long>(functions.size()));  // left out
  const CatalogEntry* commands = CatalogFixedList(kCatalogCommands);
  // Entry 306 is the last of 307. The symbols fill the last 25 places, starting at 282 with "+".
  EXPECT_STREQ(commands[306].name, "\xee\x05");
  EXPECT_STREQ(commands[307 - 25].name, "+");
}

TEST(CatalogLists, PagesWriteTheTextOfAPick) {
  Page f = ShowPage(kCatalogFunctions, 0);
  EXPECT_EQ(f[0], "abs(");
  EXPECT_EQ(f[1], "absExpand(");
  Page s = ShowPage(kCatalogSystemVariables, 0, 'X');
  EXPECT_EQ(s[0].substr(0, 1), "x");
  EXPECT_EQ(s[0].find('('), std::string::npos);
  // Command styles: a blank around operator words, a blank after commands
  // with arguments, nothing after commands without and option words.
  Page a = ShowPage(kCatalogCommands, 0, 'A');
  EXPECT_EQ(a[0], "abExpR");  // an option word
  EXPECT_EQ(a[1], "abExpReg ");
  EXPECT_EQ(a[2], " and ");
  Page c = ShowPage(kCatalogCommands, 0, 'C');
  EXPECT_EQ(c[0], "CallUndef");  // an option word
  EXPECT_EQ(c[1], "Case ");
  Page cls = ShowPage(kCatalogCommands, 0, 'C');
  bool found = false;
  // Five pages are read, at offsets 0, 7, 14, 21 and 28 from the start of C. Comparing the whole
  // slot with "Cls" also proves that no blank was added.
  for (uint32_t p = cls.position; p < cls.position + 30 && !found; p += 7) {
    Page page = ShowPage(kCatalogCommands, p);
    for (int i = 0; i < 7; ++i) found |= page[i] == "Cls";
  }
  EXPECT_TRUE(found);
}

TEST(CatalogLists, SearchLetter) {
  Page s = ShowPage(kCatalogFunctions, 0, 'S');
  EXPECT_EQ(s[0], "seq(");
  EXPECT_EQ(s.total, 215u);
  const CatalogEntry* list = CatalogFixedList(kCatalogFunctions);
  // The entry just before the landing place starts with r, so seq is the first entry under S.
  EXPECT_EQ(std::tolower(list[s.position - 1].name[0]), 'r');
  Page symbols = ShowPage(kCatalogCommands, 0, '*');
  EXPECT_EQ(symbols.position, 307u - 25u);
  EXPECT_EQ(symbols[0], "+");
  Page e = ShowPage(kCatalogCommands, 0, 'E');
  EXPECT_EQ(e[0], "\xee\x03");  // the exponent mark sorts under E
  Page i = ShowPage(kCatalogCommands, 0, 'I');
  EXPECT_EQ(i[0], "\xee\x01");
  // An invalid letter does not fall back to the given position 5: the position becomes
  // kCatalogNoPosition and the page is empty.
  EXPECT_EQ(ShowPage(kCatalogCommands, 5, 'q').position, kCatalogNoPosition);  // not a capital letter
  EXPECT_EQ(ShowPage(kCatalogCommands, 5, 'q')[0], "");

  // The key is 0 when the name belongs under the letter, -100 when it sorts before and 100 when it
  // sorts after, whatever its case. For '*' letters come before, since the symbols stand at the
  // end.
  EXPECT_EQ(CatalogKey("seq", 'S'), 0);
  EXPECT_EQ(CatalogKey("Seq", 'S'), 0);
  EXPECT_EQ(CatalogKey("Tan", 'S'), 100);
  EXPECT_EQ(CatalogKey("Rand", 'S'), -100);
  EXPECT_EQ(CatalogKey("rand", 'S'), -100);
  EXPECT_EQ(CatalogKey("tan", 'S'), 100);
  EXPECT_EQ(CatalogKey("\xec" "xx", 'S'), 100);
  EXPECT_EQ(CatalogKey("\xee\x03", 'E'), 0);
  EXPECT_EQ(CatalogKey("\xee\x02^", 'E'), 0);
  EXPECT_EQ(CatalogKey("+", '*'), 0);
  EXPECT_EQ(CatalogKey("and", '*'), -100);
}

TEST(CatalogLists, PageNearTheEnd) {
  // Position 212 leaves entries 212 to 214, so three slots are filled and four are cleared.
  Page p = ShowPage(kCatalogFunctions, 215 - 3);
  for (int i = 0; i < 3; ++i) EXPECT_NE(p[i], "");
  for (int i = 3; i < 7; ++i) EXPECT_EQ(p[i], "");
}

TEST(CatalogLists, UserAndLibraryNames) {
  // A user record has nine bytes, eight for the name and one for the NUL; library records have 19.
  // The zero-filled last record ends each list.
  char user[4 * 9] = {};
  std::strcpy(user, "alpha");
  std::strcpy(user + 9, "kappa");
  std::strcpy(user + 18, "zeta");
  char library[3 * 19] = {};
  std::strcpy(library, "verylongname");
  std::strcpy(library + 19, "abcdefg\xec\x05");
  Page u = ShowPage(kCatalogUser, 0, 0, user, library);
  EXPECT_EQ(u.total, 5u);
  EXPECT_EQ(u[0], "alpha(");
  EXPECT_EQ(u[1], "kappa(");
  EXPECT_EQ(u[2], "zeta(");
  EXPECT_EQ(u[3], "verylong(");
  // The name is seven bytes plus a pair, nine in all. Cutting at eight would split the pair, so it
  // is dropped and "(" follows the seventh letter.
  EXPECT_EQ(u[4], "abcdefg(");  // a two-byte character across byte 8 is left out whole
  // Merged into the all list in alphabetical place.
  Page all = ShowPage(kCatalogAll, 0, 'A', user);
  // 702 fixed entries plus three user names; no library list is passed here.
  EXPECT_EQ(all.total, 705u);
  std::vector<std::string> around;
  // The last page starts at 700 and holds five names and two empty slots.
  for (uint32_t p = 0; p < 705; p += 7) {
    Page page = ShowPage(kCatalogAll, p, 0, user);
    for (int i = 0; i < 7; ++i) around.push_back(page[i]);
  }
  auto at = [&](const std::string& n) { return std::find(around.begin(), around.end(), n) - around.begin(); };
  EXPECT_EQ(at("judge(") + 1, at("kappa("));
  EXPECT_EQ(at("kappa(") + 1, at("laplace("));
  EXPECT_LT(at("zeta("), at("+"));
  EXPECT_NE(at("cmpdFV"), static_cast<long>(around.size()));  // style 0 in the all list
  EXPECT_NE(at("convEff "), static_cast<long>(around.size()));
  EXPECT_NE(at("xmin"), static_cast<long>(around.size()));
}

TEST(CatalogLists, NameComparisons) {
  EXPECT_LT(CatalogCompareNames("abc", "abd"), 0);
  EXPECT_LT(CatalogCompareNames("ABC", "abc"), 0);  // the capital first
  // The capital wins at the first position, so the later d against c is not reached.
  EXPECT_LT(CatalogCompareNames("Abd", "abc"), 0);
  EXPECT_GT(CatalogCompareNames("abc", "ABD"), 0);  // decided at the first position
  EXPECT_LT(CatalogCompareNames("ab", "a1"), 0);    // letters before other characters
  EXPECT_LT(CatalogCompareNames("az", "a\xec\x05"), 0);  // two-byte letters after one-byte ones
  EXPECT_LT(CatalogCompareNames("ab", "abc"), 0);
  EXPECT_EQ(CatalogCompareNames("same", "same"), 0);
  // The entry order differs from the plain name order: symbols follow all letters, and the mark EE
  // 03 falls between "dog" and "Else", at the start of E.
  EXPECT_LT(CatalogCompareEntries("zeta", "+"), 0);
  EXPECT_LT(CatalogCompareEntries("+", "-"), 0);
  EXPECT_LT(CatalogCompareEntries("dog", "\xee\x03"), 0);
  EXPECT_LT(CatalogCompareEntries("\xee\x03", "Else"), 0);
  // Sorting works in place on nine-byte records and groups equal letters, the capital first.
  char names[4][9] = {"b", "A", "a", "B"};
  CatalogSort(names, 4);
  EXPECT_STREQ(names[0], "A");
  EXPECT_STREQ(names[1], "a");
  EXPECT_STREQ(names[2], "B");
  EXPECT_STREQ(names[3], "b");
}

TEST(CatalogLists, UserFunctionsFromMainMemory) {
  McsInitArena();
  uint8_t index = 0;
  uint8_t* entry = nullptr;
  ASSERT_EQ(McsFindFolder("library", &entry, &index), 0);  // every block has it
  const uint8_t data[4] = {};
  ASSERT_EQ(McsStoreItem("library", "zfun", 72, 4, data), 0);
  ASSERT_EQ(McsStoreItem("library", "Afun", 72, 4, data), 0);
  // Stored with 71 instead of 72, this item must not appear among the functions.
  ASSERT_EQ(McsStoreItem("library", "prog", 71, 4, data), 0);
  ASSERT_EQ(McsStoreItem("library", "abcdefgh", 72, 4, data), 0);
  char* list = CatalogUserFunctions();
  ASSERT_NE(list, nullptr);
  // The list comes back sorted regardless of the order of storing, in nine-byte records closed by
  // an empty one at offset 27.
  EXPECT_STREQ(list, "Afun");
  EXPECT_STREQ(list + 9, "abcdefgh");
  EXPECT_STREQ(list + 18, "zfun");
  EXPECT_STREQ(list + 27, "");
  // The caller owns the list and must release it; an empty folder also gives a real, empty list
  // rather than null, and that one is released too.
  CatalogFreeList(list);
  McsInitArena();
  list = CatalogUserFunctions();  // an empty library folder
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list, "");
  CatalogFreeList(list);
}

}  // namespace
