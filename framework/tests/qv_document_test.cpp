// The framework's document: its stored form (head, pruned link list, newer
// versions refused), the change-depth limit, the link pass and the counted
// reference.
#include "framework/documents/qv_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testing/memory_file_system.h"

namespace {

using qvtesting::MemoryReadFile;
using qvtesting::MemoryWriteFile;

constexpr uint32_t kDocType = 320;
constexpr uint32_t kLinkType = 321;

// A linked object that counts its link-pass steps and its deletion.
class TestLink : public QVLinkableObject {
 public:
  explicit TestLink(int* deleted = nullptr, uint32_t tag = 0) : deleted_(deleted), tag(tag) {}
  ~TestLink() override {
    if (deleted_ != nullptr) ++*deleted_;
  }
  uint32_t TypeCode() const override { return kLinkType; }
  int Write(QVWriteFile& file) override {
    file.WriteU32(kLinkType);
    file.WriteU32(tag);
    return 1;
  }
  int Read(QVReadFile& file) override {
    tag = file.ReadU32();
    return 1;
  }
  void Update() override {
    ++updates;
    if (dieOnUpdate) MarkDead();
  }
  void Reserved5() override { ++steps; }
  bool DependsOn(const QVSequenceableObject* object) const override { return object == dependsOn; }

  int* deleted_;
  uint32_t tag;
  int updates = 0;
  int steps = 0;
  bool dieOnUpdate = false;
  const QVSequenceableObject* dependsOn = nullptr;
};

class TestDocument : public QVDocument {
 public:
  explicit TestDocument(uint16_t version = 3, int* deleted = nullptr) : version_(version), deleted_(deleted) {}
  ~TestDocument() override {
    if (deleted_ != nullptr) ++*deleted_;
  }
  uint32_t TypeId() const override { return kDocType | 0x8000; }
  uint16_t Version() const override { return version_; }

 private:
  uint16_t version_;
  int* deleted_;
};

class TestFactory : public QVObjectFactory {
 public:
  explicit TestFactory(uint16_t version) : version_(version) {}
  QVSequenceableObject* CreateObject(uint32_t type) override {
    if (type == kDocType) return new TestDocument(version_);
    if (type == kLinkType) return new TestLink;
    return nullptr;
  }
  uint32_t FactoryTypeCode() const override { return 7; }

 private:
  uint16_t version_;
};

std::string Be32(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}
std::string Be16(uint16_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v)}; }

std::string WriteDocument(QVDocument& document) {
  MemoryWriteFile writer;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    writer.WriteObject(&document);
  }
  EXPECT_TRUE(writer.IsOk());
  return writer.Bytes();
}

std::unique_ptr<TestDocument> ReadDocument(const std::string& bytes, uint16_t version, int32_t* error) {
  MemoryReadFile reader(bytes);
  reader.AddFactory(new TestFactory(version));
  reader.OpenItem(0, 0);
  std::unique_ptr<QVSequenceableObject> object(reader.ReadObject());
  *error = reader.GetError();
  auto* document = dynamic_cast<TestDocument*>(object.get());
  if (document != nullptr) object.release();
  return std::unique_ptr<TestDocument>(document);
}

uint32_t TagAt(const QVDocument& document, int32_t index) {
  return reinterpret_cast<TestLink*>(document.Links().At(index))->tag;
}

TEST(QVDocument, WritesTheHeadAndOnlyTheLinksThatSurviveTheLinkPass) {
  int deleted = 0;
  TestDocument document;
  auto* dying = new TestLink(&deleted, 2);
  dying->dieOnUpdate = true;
  document.AddLink(new TestLink(&deleted, 1));
  document.AddLink(dying);
  document.AddLink(new TestLink(&deleted, 3));
  const std::string bytes = WriteDocument(document);
  // Reference 1, type (bit 15 cleared), version, the pruned count 2, then
  // the two links as new objects 2 and 3.
  EXPECT_EQ(bytes, Be32(1) + Be32(kDocType) + Be16(3) + Be32(2) + Be32(2) + Be32(kLinkType) + Be32(1) + Be32(3) +
                       Be32(kLinkType) + Be32(3));
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(document.Links().Count(), 2u);

  for (uint16_t version : {3, 4}) {
    int32_t error = -1;
    std::unique_ptr<TestDocument> back = ReadDocument(bytes, version, &error);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(back->StoredVersion(), 3);
    ASSERT_EQ(back->Links().Count(), 2u);
    EXPECT_EQ(TagAt(*back, 0), 1u);
    EXPECT_EQ(TagAt(*back, 1), 3u);
  }
}

TEST(QVDocument, ANewerVersionIsRefusedWithAnEmptyLinkList) {
  TestDocument document(4);
  document.AddLink(new TestLink(nullptr, 9));
  int32_t error = 0;
  std::unique_ptr<TestDocument> back = ReadDocument(WriteDocument(document), 3, &error);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(error, 1511);
  EXPECT_EQ(back->StoredVersion(), 4);
  EXPECT_EQ(back->Links().Count(), 0u);
}

TEST(QVDocument, ReadingEndsAtTheFirstFailedObjectWhateverTheCount) {
  const std::string head = Be32(1) + Be32(kDocType) + Be16(3);
  const std::string twoLinks = Be32(2) + Be32(kLinkType) + Be32(5) + Be32(3) + Be32(kLinkType) + Be32(6);
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t links;
    bool failed;
  };
  const Case cases[] = {
      // Negative as a 32-bit integer: nothing is read.
      {"count 0xFFFFFFFF", head + Be32(0xFFFFFFFF) + twoLinks, 0, false},
      // The two objects present are kept; the stream then runs out.
      {"count 0x7FFFFFFF", head + Be32(0x7FFFFFFF) + twoLinks, 2, true},
      // An unknown type after the first object.
      {"bad second object", head + Be32(2) + Be32(2) + Be32(kLinkType) + Be32(5) + Be32(3) + Be32(999), 1, true},
      {"count 0", head + Be32(0), 0, false},
  };
  for (const Case& c : cases) {
    int32_t error = 0;
    std::unique_ptr<TestDocument> back = ReadDocument(c.bytes, 3, &error);
    ASSERT_NE(back, nullptr) << c.what;
    EXPECT_EQ(back->Links().Count(), c.links) << c.what;
    EXPECT_EQ(error != 0, c.failed) << c.what;
    if (c.links > 0) {
      EXPECT_EQ(TagAt(*back, 0), 5u) << c.what;
    }
  }
}

TEST(QVDocument, TheTwentyFirstNotificationWithoutResetDoesNothing) {
  TestDocument document;
  auto* link = new TestLink;
  document.AddLink(link);
  for (int i = 0; i < 20; ++i) document.NotifyChanged();
  EXPECT_EQ(link->updates, 20);
  EXPECT_EQ(document.ChangeDepth(), 20);
  document.NotifyChanged();
  EXPECT_EQ(link->updates, 20);
  document.ResetChangeDepth();
  document.NotifyChanged();
  EXPECT_EQ(link->updates, 21);
  // A change reported by a window resets the depth and remembers the window.
  for (int i = 0; i < 25; ++i) document.NotifyChanged();
  auto* window = reinterpret_cast<QVModuleWindow*>(&document);  // only compared
  document.NotifyChangedFrom(window);
  EXPECT_EQ(document.ChangeDepth(), 0);
  EXPECT_EQ(document.UpdateHint(), window);
  EXPECT_EQ(link->updates, 41);
  EXPECT_EQ(link->steps, 41);
}

TEST(QVDocument, LinkListOperations) {
  int deleted = 0;
  TestDocument document;
  auto* a = new TestLink(&deleted, 1);
  auto* b = new TestLink(&deleted, 2);
  b->dependsOn = &document;
  document.AddLink(a);
  document.AddLink(b);
  document.AddLink(nullptr);
  EXPECT_EQ(document.FindLinkTo(&document), nullptr);  // no link clients
  document.RemoveLinksDependingOn(&document);
  EXPECT_EQ(deleted, 1);
  ASSERT_EQ(document.Links().Count(), 1u);
  EXPECT_EQ(TagAt(document, 0), 1u);
  document.ClearLinks();
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(document.Links().Count(), 0u);
}

TEST(QVDocumentRef, TheLastReferenceDeletesTheDocumentAndItsLinks) {
  int documents = 0;
  int links = 0;
  auto* document = new TestDocument(3, &documents);
  document->AddLink(new TestLink(&links));
  auto* other = new TestDocument(3, &documents);
  {
    QVDocumentRef first(document);
    QVDocumentRef copy(first);
    EXPECT_EQ(document->RefCount, 2);
    QVDocumentRef none;
    none.Assign(copy);
    EXPECT_EQ(document->RefCount, 3);
    none.Assign(copy);  // the same document: nothing
    EXPECT_EQ(document->RefCount, 3);
    copy.Assign(other);
    EXPECT_EQ(document->RefCount, 2);
    none.Release();
    first.Release();
    EXPECT_EQ(documents, 1);
    EXPECT_EQ(links, 1);
    EXPECT_EQ(first.Get(), nullptr);
  }
  // copy held the other document last.
  EXPECT_EQ(documents, 2);
}

}  // namespace
