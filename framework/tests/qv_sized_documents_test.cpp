// The length-prefixed documents: a sized document's stored form and measured
// size, an unknown block kept whole and written back unchanged in both byte
// orders, plain and compressed, and the lengths a block may not have.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "framework/documents/qv_sized_documents.h"
#include "storage/stream/stream_byte_order.h"
#include "testing/memory_file_system.h"

namespace {

using qvtesting::MemoryReadFile;
using qvtesting::MemoryWriteFile;

constexpr uint32_t kRootType = 300;
constexpr uint32_t kBlockType = 500;

class Root : public QVStreamDocument {
 public:
  uint32_t TypeId() const override { return kRootType; }
  uint16_t Version() const override { return 1; }
};

// A sized document that the reader's factory does not know.
class BlockDocument : public QVSizedDocument {
 public:
  uint32_t TypeId() const override { return kBlockType; }
  uint16_t Version() const override { return 3; }
  void WriteBody(QVWriteFile& file) override {
    file.WriteU32(0xDEADBEEF);
    file.WriteBytes(body.data(), static_cast<uint32_t>(body.size()));
  }
  std::string body;
};

class RootFactory : public QVObjectFactory {
 public:
  QVSequenceableObject* CreateObject(uint32_t type) override { return type == kRootType ? new Root : nullptr; }
  uint32_t FactoryTypeCode() const override { return 5; }
};

std::string Be32Bytes(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

// Both passes over the root, plain or inside a compressed stretch.
std::string WriteGraph(QVSequenceableObject* root, bool compressed) {
  MemoryWriteFile writer;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    if (compressed) writer.WriteCompressionMode(kCodecModeLz77);
    writer.WriteObject(root);
    if (compressed) writer.WriteCompressionMode(kCodecModePlain);
  }
  EXPECT_TRUE(writer.IsOk());
  return writer.Bytes();
}

std::unique_ptr<QVSequenceableObject> ReadGraph(const std::string& bytes, bool compressed, int32_t* error) {
  MemoryReadFile reader(bytes);
  reader.AddFactory(new RootFactory);
  reader.OpenItem(0, 0);
  if (compressed) reader.ReadCompressionMode();
  std::unique_ptr<QVSequenceableObject> root(reader.ReadObject());
  if (compressed) reader.ReadCompressionMode();
  *error = reader.GetError();
  return root;
}

class SizedDocuments : public ::testing::Test {
 protected:
  void SetUp() override { InstallLengthDocumentKeeper(); }
  void TearDown() override {
    SetUnknownBlockKeeper(nullptr);
    SetNativeOrder(0);
  }
};

TEST_F(SizedDocuments, SizedDocumentWritesItsMeasuredSize) {
  BlockDocument block;
  block.body = "abc";
  const std::string bytes = WriteGraph(&block, false);
  // Reference 1, 200, the size, then the document's head (type, version,
  // no links) and the body: 4 + 2 + 4 + 4 + 3 bytes after the type code.
  const std::string head = Be32Bytes(1) + Be32Bytes(200) + Be32Bytes(13) + Be32Bytes(kBlockType) + std::string("\0\x03", 2) + Be32Bytes(0);
  EXPECT_EQ(bytes, head + Be32Bytes(0xDEADBEEF) + "abc");
  EXPECT_EQ(block.StoredSize(), 13u);
}

TEST_F(SizedDocuments, UnknownBlocksRoundTripInBothOrders) {
  for (bool compressed : {false, true}) {
    for (bool native : {false, true}) {
      SCOPED_TRACE(std::string(compressed ? "compressed" : "plain") + (native ? " low byte first" : " big-endian"));
      SetNativeOrder(native ? 1 : 0);
      Root root;
      auto* block = new BlockDocument;
      block->body = std::string(300, 'k') + "tail";
      root.AddChild(block);
      const std::string bytes = WriteGraph(&root, compressed);
      int32_t error = -1;
      std::unique_ptr<QVSequenceableObject> read = ReadGraph(bytes, compressed, &error);
      ASSERT_EQ(error, 0);
      auto* back = dynamic_cast<Root*>(read.get());
      ASSERT_NE(back, nullptr);
      ASSERT_EQ(back->Children().size(), 1u);
      auto* unknown = dynamic_cast<QVLengthDocument*>(back->Children()[0]);
      ASSERT_NE(unknown, nullptr);
      // The block keeps exactly its bytes after the type code.
      EXPECT_EQ(unknown->BlockTypeCode(), kBlockType);
      EXPECT_EQ(unknown->TypeId(), 200u);
      EXPECT_EQ(unknown->Length(), block->StoredSize());
      ASSERT_NE(unknown->Data(), nullptr);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(unknown->Data()) + unknown->Length() - 4, 4), "tail");
      // Written back, the graph gives the same bytes.
      EXPECT_EQ(WriteGraph(back, compressed), bytes);
    }
  }
}

TEST_F(SizedDocuments, BlockLengthsOfTheStream) {
  struct Case {
    const char* what;
    uint32_t length;
    std::string rest;
    bool object;
    int32_t error;
  };
  const Case cases[] = {
      {"empty block", 0, "", true, 0},
      {"three bytes", 3, "abc", true, 0},
      {"longer than the stream", 0x7FFFFFF0, "abc", true, 95},
      {"length of 2^31", 0x80000000, "abc", true, 95},
      {"one byte short", 4, "abc", true, 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = Be32Bytes(1) + Be32Bytes(200) + Be32Bytes(c.length) + Be32Bytes(777) + c.rest;
    int32_t error = -1;
    std::unique_ptr<QVSequenceableObject> object = ReadGraph(bytes, false, &error);
    EXPECT_EQ(object != nullptr, c.object);
    EXPECT_EQ(error, c.error);
    auto* kept = dynamic_cast<QVLengthDocument*>(object.get());
    if (c.error == 95 && kept != nullptr && c.length > 4) {
      EXPECT_EQ(kept->Data(), nullptr);
    }
    if (c.error != 0 || kept == nullptr) continue;
    // A kept block writes back what it read: length 0 gives its length and
    // type code and no data.
    EXPECT_EQ(kept->Length(), c.length);
    EXPECT_EQ(WriteGraph(kept, false), bytes);
  }
}

}  // namespace
