// The file screens' validator that admits documents of one kind: the item
// type and the names of the document's signature decide.
#include <gtest/gtest.h>

#include "storage/flash/screens/mem_type_validator.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_write_file.h"

namespace {

// Stores an item of the type that starts with the signature and a word.
void StoreSigned(const char* folder, const char* name, uint8_t type, const char* first, const char* second) {
  QVWriteMCSFile writer(name, folder, type);
  writer.SetCompressionMode(0);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    QVFileSignature(first, second, 1, 0).Write(writer);
    writer.WriteU32(0x12345678);
  }
  ASSERT_TRUE(writer.IsOk());
}

TEST(FileValidater, AcceptItemMatchesTheDocumentSignature) {
  ASSERT_EQ(McsInitArena(), 0);
  uint8_t index = 0;
  ASSERT_EQ(McsCreateFolder("docs", &index), 0);
  StoreSigned("docs", "verify1", 78, "Verify", "Verify");
  StoreSigned("docs", "other", 78, "Verify", "Notebook");
  StoreSigned("docs", "typed", 9, "Verify", "Verify");
  const uint8_t junk[8] = {30, 40, 1, 0, 0, 0, 0, 0};
  ASSERT_EQ(McsStoreItem("docs", "junk", 78, sizeof junk, junk), 0);

  MemTypeValidator validator("Verify", "Verify");
  EXPECT_STREQ(validator.First().Text(), "Verify");
  struct Case {
    const char* folder;
    const char* item;
    int admitted;
  };
  const Case cases[] = {
      {"docs", "verify1", 1},
      {"docs", "typed", 0},      // not a document (type 9)
      {"docs", "other", 0},      // another second name
      {"docs", "junk", 0},       // no identification block
      {"docs", "missing", 0},    // cannot be read
      {"nofolder", "verify1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(validator.AcceptItem(c.folder, c.item), c.admitted) << c.item;
  // The other tests accept everything.
  EXPECT_EQ(validator.AcceptName("anything"), 1);
  EXPECT_EQ(validator.AcceptFolder("nofolder"), 1);
  const uint8_t record[20] = {};
  EXPECT_EQ(validator.AcceptRecord(record), 1);
  EXPECT_EQ(MemTypeValidator("Verify", "Verif").AcceptItem("docs", "verify1"), 0);
  EXPECT_TRUE(MatchDocumentSignature("docs", "verify1", "Verify", "Verify"));
  EXPECT_FALSE(MatchDocumentSignature("docs", "typed", "Verify", "Verify"));
}

}  // namespace
