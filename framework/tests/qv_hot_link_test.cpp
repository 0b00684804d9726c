// Hot links between two documents: publishing, applying, rejected values,
// dead ends, the counted reference and the server's stored form.
#include "framework/documents/qv_hot_link.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/clipboard/qv_clipboard.h"
#include "framework/documents/qv_document.h"
#include "storage/stream/qv_read_file.h"
#include "testing/memory_file_system.h"

namespace {

constexpr uint32_t kValueType = 930;
constexpr uint32_t kClientType = 931;

// A linked number; it counts its deletions.
class Value : public QVLinkableObject {
 public:
  explicit Value(int v, int* deleted = nullptr) : value(v), deleted_(deleted) {}
  ~Value() override {
    if (deleted_ != nullptr) ++*deleted_;
  }
  uint32_t TypeCode() const override { return kValueType; }
  int value;

 private:
  int* deleted_;
};

// A document that counts its change notifications.
class Doc : public QVDocument {
 public:
  uint32_t TypeId() const override { return 932; }
  uint16_t Version() const override { return 1; }
  void NotifyChanged() override {
    ++notified;
    QVDocument::NotifyChanged();
  }
  int notified = 0;
};

// A client of numbers carried as text; negative numbers are refused when
// rejectNegative is set.
class NumberClient : public QVHotLinkClient {
 public:
  NumberClient(QVDocument* document, Value* value, bool rejectNegative = false)
      : QVHotLinkClient(document, value), rejectNegative_(rejectNegative) {}
  uint32_t TypeCode() const override { return kClientType; }
  int ApplyValue() override {
    const int v = ServerValue();
    lastApply = v == Number() ? kUnchanged : rejectNegative_ && v < 0 ? kRejected : kApplied;
    if (lastApply == kApplied) static_cast<Value*>(Linked())->value = v;
    return lastApply;
  }
  QVClipboard* MakeValue() override { return new QVTextClipboard(std::to_string(Number()).c_str()); }
  bool IsInSync() override { return Server() != nullptr && Server()->CurrentValue() != nullptr && ServerValue() == Number(); }
  QVHotLinkClient* Clone() override { return new NumberClient(Document(), static_cast<Value*>(Linked())); }

  int Number() const { return static_cast<Value*>(Linked())->value; }
  int ServerValue() const { return std::atoi(Server()->CurrentValue()->GetText().c_str()); }
  int lastApply = -1;

 private:
  bool rejectNegative_;
};

TEST(HotLink, EqualValuesAreLeftAloneAndChangesCross) {
  Doc a, b;
  Value* x = new Value(5);
  Value* y = new Value(5);
  auto* first = new NumberClient(&a, x);
  auto* second = new NumberClient(&b, y);
  LinkObjects(first, second);
  EXPECT_EQ(second->lastApply, QVHotLinkClient::kUnchanged);
  EXPECT_EQ(a.notified + b.notified, 0);
  EXPECT_TRUE(first->IsChanged());  // its own publication
  EXPECT_FALSE(second->IsChanged());
  EXPECT_FALSE(x->IsChanged());
  EXPECT_FALSE(y->IsChanged());
  EXPECT_EQ(a.Links().Count(), 2u);
  EXPECT_EQ(b.Links().Count(), 1u);
  EXPECT_EQ(a.FindLinkTo(&b), first);
  EXPECT_EQ(second->PeerDocument(), &a);

  // An edit on the second end crosses to the first at the next pass.
  y->value = 8;
  y->SetUnlinked(true);
  b.NotifyChangedFrom(nullptr);
  EXPECT_EQ(x->value, 8);
  EXPECT_EQ(a.notified, 1);
  EXPECT_EQ(first->Server()->CurrentValue()->GetText(), "8");
  EXPECT_EQ(first->Server()->PreviousValue()->GetText(), "5");
}

TEST(HotLink, ARejectedValueGoesBackToTheSender) {
  Doc a, b;
  Value* x = new Value(1);
  Value* y = new Value(2);
  auto* first = new NumberClient(&a, x);
  auto* second = new NumberClient(&b, y, true);
  LinkObjects(first, second);
  EXPECT_EQ(y->value, 1);
  EXPECT_EQ(b.notified, 1);

  x->value = -5;
  x->SetUnlinked(true);
  a.NotifyChangedFrom(nullptr);
  EXPECT_EQ(second->lastApply, QVHotLinkClient::kRejected);
  EXPECT_EQ(x->value, 1);  // the previous value re-applied
  EXPECT_EQ(y->value, 1);
  EXPECT_EQ(first->Server()->CurrentValue()->GetText(), "1");
  EXPECT_EQ(first->Server()->PreviousValue(), nullptr);

  // Rejected with no previous value: the server is left without a value.
  Doc c, d;
  auto* lone = new NumberClient(&c, new Value(-1));
  auto* refusing = new NumberClient(&d, new Value(3), true);
  LinkObjects(lone, refusing);
  EXPECT_EQ(refusing->lastApply, QVHotLinkClient::kRejected);
  EXPECT_EQ(lone->Server()->CurrentValue(), nullptr);
  EXPECT_EQ(refusing->Number(), 3);
}

TEST(HotLink, ADeadLinkedObjectKillsBothEndsAtTheNextPass) {
  int deleted = 0;
  Doc a, b;
  Value* x = new Value(4, &deleted);
  Value* y = new Value(4, &deleted);
  LinkObjects(new NumberClient(&a, x), new NumberClient(&b, y));
  y->MarkDead();
  b.ProcessLinks();
  EXPECT_EQ(b.Links().Count(), 0u);
  EXPECT_EQ(deleted, 1);  // the client held the last reference
  a.ProcessLinks();
  EXPECT_EQ(a.Links().Count(), 0u);
  EXPECT_EQ(deleted, 2);
}

TEST(HotLink, CountedReferencesDeleteWithTheLastHolder) {
  int deleted = 0;
  Value* v = new Value(0, &deleted);
  {
    QVLinkableRef one(v);
    {
      QVLinkableRef two(one);
      two = one;  // the same object: no count changes
      EXPECT_EQ(v->RefCount, 2);
    }
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(v->RefCount, 1);
  }
  EXPECT_EQ(deleted, 1);
  QVLinkableRef other(new Value(1, &deleted));
  other.Assign(new Value(2, &deleted));
  EXPECT_EQ(deleted, 2);
}

TEST(HotLink, ServerStoredFormAndFactory) {
  Doc a;
  auto* client = new NumberClient(&a, new Value(6));
  QVHotLinkServer server(client);
  qvtesting::MemoryWriteFile writer;
  writer.Open();
  server.Write(writer);
  const std::string bytes = writer.Bytes();
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0\x01\xFC", 4));  // type 508
  HotLinkFactory factory;
  EXPECT_EQ(factory.FactoryTypeCode(), 3u);
  QVSequenceableObject* made = factory.CreateObject(kHotLinkServerType);
  ASSERT_NE(dynamic_cast<QVHotLinkServer*>(made), nullptr);
  delete made;
  EXPECT_EQ(factory.CreateObject(kClientType), nullptr);
  // A third client is ignored; deleting the server kills its clients.
  auto* extra = new NumberClient(&a, new Value(6));
  auto* second = new NumberClient(&a, new Value(6));
  server.AddClient(second);
  server.AddClient(extra);
  EXPECT_EQ(extra->Server(), nullptr);
  delete extra;
  delete second;  // leaving its server kills it and the first client
  EXPECT_TRUE(server.IsDead());
  EXPECT_TRUE(client->IsDead());
  delete client;
}

}  // namespace
