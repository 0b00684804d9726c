// The generated keyword table, catalog lists and command tables match their source documents.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

fs::path Docs() {
  const fs::path source = QV_SOURCE_DIR;
  for (const char* relative : {"../shared/spec", "../../shared/spec"})
    if (fs::is_directory(source / relative)) return source / relative;
  return {};
}

void ExpectCurrent(const char* script, const char* committed) {
  const fs::path docs = Docs();
  if (docs.empty()) GTEST_SKIP() << "source documents of the generated tables are not present";
  const fs::path source = QV_SOURCE_DIR;
  const fs::path out = fs::path(QV_BINARY_DIR) / (fs::path(committed).filename().string() + ".check");
  const std::string command = "/usr/bin/python3 '" + (source / "tools/gen" / script).string() + "' --docs '" +
                              docs.string() + "' --out '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(ReadFile(out) == ReadFile(source / committed))
      << committed << " is out of date: run tools/gen/" << script;
}

TEST(GeneratedTables, KeywordTableIsCurrent) {
  ExpectCurrent("gen_keyword_table.py", "algebra/core/generated/keyword_table_data.h");
}

TEST(GeneratedTables, CatalogListsAreCurrent) {
  ExpectCurrent("gen_catalog_lists.py", "algebra/core/generated/catalog_list_data.h");
}

TEST(GeneratedTables, CommandTablesAreCurrent) {
  ExpectCurrent("gen_command_tables.py", "algebra/core/generated/command_tables_data.h");
}

}  // namespace
