// The object stream: object graphs with shared objects in both byte orders, plain and compressed, the two writing passes, references
// and type codes, bitmaps, signatures and damaged streams.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>
#include <string>

#include "storage/stream/qv_stream_document.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/stream_byte_order.h"
#include "testing/memory_file_system.h"

namespace {

using qvtesting::MemoryReadFile;
using qvtesting::MemoryWriteFile;

constexpr uint32_t kNodeType = 300;
constexpr uint32_t kLeafType = 301;

// A document with a value, a decimal number and a link to another node
// (not owned).
class TestNode : public QVStreamDocument {
 public:
  uint32_t TypeId() const override { return kNodeType; }
  uint16_t Version() const override { return 2; }
  int Write(QVWriteFile& file) override {
    QVStreamDocument::Write(file);
    file.WriteU32(value);
    file.WriteObject(link);
    file.WriteOBCD(number);
    return 1;
  }
  int Read(QVReadFile& file) override {
    if (!QVStreamDocument::Read(file)) return 0;
    value = file.ReadU32();
    link = file.ReadObjectOf<TestNode>();
    file.ReadOBCD(&number);
    return 1;
  }
  uint32_t value = 0;
  TestNode* link = nullptr;
  OBCD number{};
};

class TestLeaf : public QVSequenceableObject {
 public:
  int Write(QVWriteFile& file) override {
    file.WriteU32(kLeafType);
    file.WriteU16(word);
    return 1;
  }
  int Read(QVReadFile& file) override {
    ++reads;
    word = file.ReadU16();
    return 1;
  }
  uint16_t word = 0;
  static inline int reads = 0;
};

class TestFactory : public QVObjectFactory {
 public:
  explicit TestFactory(uint32_t code = 5) : code_(code) {}
  QVSequenceableObject* CreateObject(uint32_t type) override {
    if (type == kNodeType) return new TestNode;
    if (type == kLeafType) return new TestLeaf;
    return nullptr;
  }
  uint32_t FactoryTypeCode() const override { return code_; }

 private:
  uint32_t code_;
};

// Both passes over the root: plain or inside a compressed stretch, in big-
// endian or forced low-byte-first order. Checks the counted size.
std::string WriteGraph(QVSequenceableObject* root, bool compressed, bool native) {
  MemoryWriteFile writer;
  int noted = GetNativeOrder();
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    SetNativeOrder(native ? 1 : 0);
    if (compressed) writer.WriteCompressionMode(kCodecModeLz77);
    writer.WriteObject(root);
    if (compressed) writer.WriteCompressionMode(kCodecModePlain);
  }
  SetNativeOrder(noted);
  EXPECT_TRUE(writer.IsOk());
  EXPECT_EQ(writer.Memory().OpenedSize(), writer.Bytes().size());
  return writer.Bytes();
}

// Reads one object back; the reader owns nothing, the caller the result.
std::unique_ptr<QVSequenceableObject> ReadGraph(const std::string& bytes, bool compressed, bool native,
                                                int32_t* error = nullptr, bool factory = true) {
  MemoryReadFile reader(bytes);
  if (factory) reader.AddFactory(new TestFactory);
  reader.OpenItem(0, 0);
  SetNativeOrder(native ? 1 : 0);
  if (compressed) reader.ReadCompressionMode();
  std::unique_ptr<QVSequenceableObject> root(reader.ReadObject());
  if (compressed) reader.ReadCompressionMode();
  SetNativeOrder(0);
  if (error != nullptr) *error = reader.GetError();
  return root;
}

std::string Be32(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}
std::string Be16(uint16_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v)}; }

OBCD Number(uint8_t digit, uint16_t exponent) {
  OBCD n{};
  n.b[0] = digit;
  n.b[9] = 0x42;
  std::memcpy(n.b + 10, &exponent, 2);
  return n;
}

TEST(ObjectStream, SharedObjectsRoundTripInBothOrders) {
  for (bool compressed : {false, true}) {
    for (bool native : {false, true}) {
      SCOPED_TRACE(std::string(compressed ? "compressed" : "plain") + (native ? " low byte first" : " big-endian"));
      TestNode root;
      auto* a = new TestNode;
      auto* b = new TestNode;
      auto* leaf = new TestLeaf;
      a->value = 11;
      b->value = 22;
      a->link = b;
      b->link = a;
      a->number = Number(0x12, 0x1234);
      leaf->word = 0xBEEF;
      root.value = 7;
      root.link = a;
      root.AddChild(a);
      root.AddChild(b);
      root.AddChild(leaf);
      std::string bytes = WriteGraph(&root, compressed, native);
      if (!compressed) {
        // The shared node is written once and then named by its reference.
        EXPECT_EQ(bytes.substr(0, 4), native ? std::string("\1\0\0\0", 4) : Be32(1));
      }
      int32_t error = -1;
      std::unique_ptr<QVSequenceableObject> read = ReadGraph(bytes, compressed, native, &error);
      ASSERT_EQ(error, 0);
      auto* back = dynamic_cast<TestNode*>(read.get());
      ASSERT_NE(back, nullptr);
      ASSERT_EQ(back->Children().size(), 3u);
      auto* ra = dynamic_cast<TestNode*>(back->Children()[0]);
      auto* rb = dynamic_cast<TestNode*>(back->Children()[1]);
      auto* rleaf = dynamic_cast<TestLeaf*>(back->Children()[2]);
      ASSERT_TRUE(ra && rb && rleaf);
      EXPECT_EQ(back->value, 7u);
      EXPECT_EQ(back->link, ra);
      EXPECT_EQ(ra->link, rb);
      EXPECT_EQ(rb->link, ra);
      EXPECT_EQ(ra->value, 11u);
      EXPECT_EQ(std::memcmp(ra->number.b, a->number.b, 12), 0);
      EXPECT_EQ(rleaf->word, 0xBEEF);
      // Written back, the graph gives the same bytes.
      EXPECT_EQ(WriteGraph(back, compressed, native), bytes);
    }
  }
}

TEST(ObjectStream, CountingPassGivesTheSameReferencesAndTheStoredSize) {
  TestNode root;
  for (int i = 0; i < 50; ++i) {
    auto* node = new TestNode;
    node->value = static_cast<uint32_t>(i % 3);
    node->link = &root;
    root.AddChild(node);
  }
  MemoryWriteFile writer;
  writer.WriteObject(&root);
  uint32_t counted = writer.CountedBytes();
  EXPECT_EQ(writer.LastReference(), 51u);
  writer.Open();
  writer.WriteObject(&root);
  EXPECT_EQ(writer.LastReference(), 51u);
  EXPECT_EQ(writer.StoredBytes(), counted);
  EXPECT_EQ(writer.Bytes().size(), counted);
}

TEST(ObjectStream, LowByteFirstStreamNeedsTheFlagToBeRead) {
  TestNode root;
  root.value = 3;
  std::string bytes = WriteGraph(&root, false, true);
  int32_t error = 0;
  EXPECT_EQ(ReadGraph(bytes, false, false, &error), nullptr);
  EXPECT_EQ(error, 1509);
}

TEST(ObjectStream, ReferencesAndTypeCodes) {
  struct Case {
    const char* what;
    std::string bytes;
    bool object;
    int32_t error;
  };
  const std::string leaf = Be32(kLeafType) + Be16(9);
  const Case cases[] = {
      {"reference 32000", Be32(32000) + leaf, true, 0},
      {"reference 32001", Be32(32001) + leaf, false, 1509},
      {"negative reference", Be32(0xFFFFFFFF) + leaf, false, 1509},
      {"null reference", Be32(0), false, 0},
      {"unknown type outside a block", Be32(1) + Be32(999), false, 1509},
      {"type code written low byte first", Be32(1) + Be32(StreamSwap32(kLeafType)) + Be16(9), true, 0},
      {"data ends in the reference", Be32(1).substr(0, 2), false, 95},
      // Without a keeper (the framework installs one) an unknown block is
      // not read.
      {"unknown block", Be32(1) + Be32(200) + Be32(3) + Be32(777) + "abc", false, 1509},
      {"known type in a block", Be32(1) + Be32(200) + Be32(2) + Be32(kLeafType) + Be16(9), true, 0},
  };
  for (const Case& c : cases) {
    int32_t error = -1;
    std::unique_ptr<QVSequenceableObject> object = ReadGraph(c.bytes, false, false, &error);
    EXPECT_EQ(object != nullptr, c.object) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(ObjectStream, ReferencesMustNameObjectsOfTheExpectedClass) {
  const std::string head = Be32(1) + Be32(kNodeType) + Be16(2);
  const std::string number(12, '\0');
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      // The link names a new leaf, then a leaf that is a child already.
      {"new object of another class", head + Be32(0) + Be32(5) + Be32(2) + Be32(kLeafType) + Be16(1) + number},
      {"back-reference to another class",
       head + Be32(1) + Be32(2) + Be32(kLeafType) + Be16(1) + Be32(5) + Be32(2) + number},
      // A child that the stream produced before belongs elsewhere.
      {"child that is the document itself", head + Be32(1) + Be32(1) + Be32(5) + Be32(0) + number},
      {"child named twice", head + Be32(2) + Be32(2) + Be32(kLeafType) + Be16(1) + Be32(2) + Be32(5) + Be32(0) + number},
      {"newer version", Be32(1) + Be32(kNodeType) + Be16(3) + Be32(0)},
  };
  for (const Case& c : cases) {
    int32_t error = 0;
    std::unique_ptr<QVSequenceableObject> object = ReadGraph(c.bytes, false, false, &error);
    EXPECT_EQ(error, std::string(c.what) == "newer version" ? 1511 : 1509) << c.what;
    auto* node = dynamic_cast<TestNode*>(object.get());
    ASSERT_NE(node, nullptr) << c.what;
    EXPECT_EQ(node->link, nullptr) << c.what;
  }
}

// A new object of another class than the one expected is refused as soon
// as it is made: it reads nothing (what it would read and own could be held
// by the readers around it), and the stream goes on failed.
TEST(ObjectStream, ANewObjectOfAnotherClassIsRefusedUnread) {
  const std::string bytes = Be32(1) + Be32(kNodeType) + Be16(2) + Be32(0) + Be32(5) + Be32(2) + Be32(kLeafType) +
                            Be16(1) + std::string(12, '\0');
  TestLeaf::reads = 0;
  int32_t error = 0;
  std::unique_ptr<QVSequenceableObject> object = ReadGraph(bytes, false, false, &error);
  EXPECT_EQ(error, 1509);
  EXPECT_EQ(TestLeaf::reads, 0);
  auto* node = dynamic_cast<TestNode*>(object.get());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->link, nullptr);
}

TEST(ObjectStream, FactoriesAddedLaterAreAskedFirstAndReplaceTheirCode) {
  struct Counting : TestFactory {
    Counting(uint32_t code, int* asked) : TestFactory(code), asked_(asked) {}
    QVSequenceableObject* CreateObject(uint32_t type) override {
      ++*asked_;
      return TestFactory::CreateObject(type);
    }
    int* asked_;
  };
  int asked[4] = {};
  CompoundObjectFactory compound;
  compound.AddFactory(new Counting(1, &asked[0]));
  compound.AddFactory(new Counting(2, &asked[1]));
  compound.AddFactory(new Counting(3, &asked[2]));
  std::unique_ptr<QVSequenceableObject> made(compound.CreateObject(kLeafType));
  EXPECT_EQ(asked[2], 1);
  EXPECT_EQ(asked[0] + asked[1], 0);
  EXPECT_EQ(compound.Second()->FactoryTypeCode(), kTreeFactoryCode);
  // Replacing code 2 deletes the old one; code 1 goes too.
  compound.AddFactory(new Counting(2, &asked[3]));
  EXPECT_TRUE(compound.Handles(1));
  compound.RemoveFactory(1);
  compound.RemoveFactory(3);
  EXPECT_FALSE(compound.Handles(1));
  EXPECT_FALSE(compound.Handles(3));
  EXPECT_TRUE(compound.Handles(2));
  EXPECT_FALSE(compound.Handles(0));
  made.reset(compound.CreateObject(kLeafType));
  EXPECT_EQ(asked[3], 1);
  EXPECT_EQ(asked[1], 0);
}

TEST(ObjectStream, BitmapsStoreTheirHeaderWithoutAddressAndTheirPlane) {
  QVBitmapRecord record;
  record.flags = 0x10;
  record.bitsPerPixel = 16;
  record.width = 13;
  record.height = 5;
  record.transparent = 0x12345678;
  for (uint32_t i = 0; i < record.PlaneSize(); ++i) record.pixels.push_back(static_cast<uint8_t>(i % 3 ? 0xFF : i));
  for (int mode : {0, 3}) {
    MemoryWriteFile writer;
    writer.WriteBitmap(&record, mode);
    writer.Open();
    writer.WriteBitmap(&record, mode);
    ASSERT_TRUE(writer.IsOk());
    const std::string& bytes = writer.Bytes();
    EXPECT_EQ(bytes.substr(0, 16), std::string(mode ? "\x90\x10\x0D\0\x05\0\0\0\x78\x56\x34\x12\0\0\0\0"
                                                     : "\x10\x10\x0D\0\x05\0\0\0\x78\x56\x34\x12\0\0\0\0",
                                               16));
    MemoryReadFile reader(bytes);
    std::unique_ptr<QVBitmapRecord> back = reader.ReadBitmap();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 13);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->pixels, record.pixels);
    EXPECT_EQ(reader.GetCodec()->Mode(), 0);
  }
  MemoryReadFile refused(std::string("\x40\x10\x01\0\x01\0\0\0\0\0\0\0\0\0\0\0\xFF", 17));
  EXPECT_EQ(refused.ReadBitmap(), nullptr);
  EXPECT_EQ(refused.GetError(), 458);
  MemoryReadFile huge(std::string("\x00\x10\xFF\xFF\xFF\xFF\0\0\0\0\0\0\0\0\0\0\xFF", 17));
  EXPECT_EQ(huge.ReadBitmap(), nullptr);
  EXPECT_EQ(huge.GetError(), 95);
}

TEST(ObjectStream, SignaturesCarryNamesOfUpToTheirFieldSize) {
  QVFileSignature signature("ABCDEFGHIJKL", "Notebook", 3, 4);
  MemoryWriteFile writer;
  signature.Write(writer);
  writer.OpenCounted();
  signature.Write(writer);
  EXPECT_EQ(writer.Bytes(), std::string("\x0C\x08\x01\x00" "ABCDEFGHIJKL" "Notebook\x03\x04", 26));

  QVFileSignature same("ABCDEFGHIJKL", "Notebook", 0, 0);
  MemoryReadFile reader(writer.Bytes());
  same.Read(reader);
  EXPECT_TRUE(reader.IsOk());
  EXPECT_EQ(same.VersionA(), 3);
  EXPECT_EQ(same.VersionB(), 4);

  QVFileSignature other("ABCDEFGHIJKX", "Notebook", 0, 0);
  MemoryReadFile mismatch(writer.Bytes());
  other.Read(mismatch);
  EXPECT_EQ(mismatch.GetError(), 51);

  QVFileSignature cut("ABCDEFGHIJKLM", "NotebookX", 1, 1);
  EXPECT_EQ(cut.FirstName(), "ABCDEFGHIJK");
  EXPECT_EQ(cut.SecondName(), "Noteboo");

  MemoryReadFile tooLong(std::string("\x0D\x08", 2) + std::string(22, '\0'));
  QVFileSignature any("A", "B", 0, 0);
  any.Read(tooLong);
  EXPECT_EQ(tooLong.GetError(), 1509);
}

// A chain of nodes, each the link of the one before: every link is a new
// reference read inside its owner's read. Past the nesting bound the reader
// refuses with 1509 instead of running out of stack.
TEST(ObjectStream, NestingPastTheBoundIsRefused) {
  for (int length : {kStreamMaxNesting, kStreamMaxNesting + 500}) {
    std::vector<std::unique_ptr<TestNode>> chain(length);
    for (int i = length - 1; i >= 0; --i) {
      chain[i] = std::make_unique<TestNode>();
      chain[i]->link = i + 1 < length ? chain[i + 1].get() : nullptr;
    }
    int32_t error = 0;
    std::unique_ptr<QVSequenceableObject> root(
        ReadGraph(WriteGraph(chain[0].get(), false, false), false, false, &error));
    EXPECT_EQ(error, length > kStreamMaxNesting ? 1509 : 0) << length;
    int read = 0;
    auto* node = dynamic_cast<TestNode*>(root.get());
    for (TestNode* next = node != nullptr ? node->link : nullptr; next != nullptr; ++read) {
      TestNode* after = next->link;
      delete next;
      next = after;
    }
    EXPECT_EQ(read + 1, length > kStreamMaxNesting ? kStreamMaxNesting : length);
  }
}

}  // namespace
