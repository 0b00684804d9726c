// The generated keyword table, catalog lists and command tables are current with their data files.
#include <gtest/gtest.h>

#include "testing/generator_check.h"

namespace {

TEST(GeneratedTables, KeywordTableIsCurrent) {
  QV_EXPECT_GENERATED_CURRENT("gen_keyword_table.py", "algebra/core/generated/keyword_table_data.h");
}

TEST(GeneratedTables, CatalogListsAreCurrent) {
  QV_EXPECT_GENERATED_CURRENT("gen_catalog_lists.py", "algebra/core/generated/catalog_list_data.h");
}

TEST(GeneratedTables, CommandTablesAreCurrent) {
  QV_EXPECT_GENERATED_CURRENT("gen_command_tables.py", "algebra/core/generated/command_tables_data.h");
}

}  // namespace
