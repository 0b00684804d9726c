// Hot links: two objects of two documents kept equal. A link is one
// QVHotLinkClient in each document, holding the object of its document
// that takes part, and one QVHotLinkServer joining the two clients and
// keeping the value that crossed the link last and the one before it, as
// calculator clipboards. A changed linked object publishes its value, the
// other end applies it; a value the other end rejects is taken back and the
// previous value re-applied to the sender. The documents drive the pass
// (QVDocument::ProcessLinks) and delete dead links.
#pragma once

#include <cstdint>

#include "framework/clipboard/qv_clipboard.h"
#include "framework/documents/qv_linkable_object.h"
#include "storage/stream/object_factory.h"

class QVClipboard;
class QVDocument;
class QVHotLinkClient;

constexpr uint32_t kHotLinkServerType = 508;
constexpr uint32_t kHotLinkFactoryCode = 3;

// A counted reference to a linkable object; the last holder deletes it.
class QVLinkableRef {
 public:
  QVLinkableRef() = default;
  explicit QVLinkableRef(QVLinkableObject* object) { Init(object); }
  QVLinkableRef(const QVLinkableRef& other) { Init(other.object_); }
  QVLinkableRef& operator=(const QVLinkableRef& other) {
    Assign(other.object_);
    return *this;
  }
  ~QVLinkableRef() { Release(); }

  // Holds object (null allowed) and counts it; the previous one is not released.
  void Init(QVLinkableObject* object);
  // Counts the new object and releases the old one, unless both are the same.
  void Assign(QVLinkableObject* object);
  // Decrements a count above 1; at 1 or 0 deletes the object.
  void Release();
  QVLinkableObject* Get() const { return object_; }

 private:
  QVLinkableObject* object_ = nullptr;
};

class QVHotLinkServer : public QVLinkableObject {
 public:
  QVHotLinkServer() = default;
  // Adds first as the first client (which publishes its value).
  explicit QVHotLinkServer(QVHotLinkClient* first);
  // Deletes both values; each client loses its server and dies.
  ~QVHotLinkServer() override;

  int Write(QVWriteFile& file) override;
  // Reads both client references and adds each one that is set.
  int Read(QVReadFile& file) override;
  void MarkDead() override;
  bool DependsOn(const QVSequenceableObject* object) const override;
  uint32_t TypeCode() const override { return kHotLinkServerType; }

  // The first free slot takes the client (a third is ignored); a first
  // client publishes, a second applies the value published.
  void AddClient(QVHotLinkClient* client);
  // Removes the client from its slot.
  void RemoveClient(const QVHotLinkClient* client);
  // The previous value goes; current becomes previous; value is current.
  void ShiftValue(QVClipboard* value);
  // With a current value: it goes and the previous value is current again.
  void RevertValue();
  QVHotLinkClient* OtherClient(const QVHotLinkClient* client) const;

  const QVClipboard* CurrentValue() const { return current_; }
  const QVClipboard* PreviousValue() const { return previous_; }
  QVHotLinkClient* FirstClient() const { return first_; }
  QVHotLinkClient* SecondClient() const { return second_; }

 private:
  QVClipboard* current_ = nullptr;
  QVClipboard* previous_ = nullptr;
  QVHotLinkClient* first_ = nullptr;
  QVHotLinkClient* second_ = nullptr;
};

class QVHotLinkClient : public QVLinkableObject {
 public:
  // Results of ApplyValue.
  enum : int { kApplied = 0, kRejected = 1, kUnchanged = 2 };

  QVHotLinkClient() = default;
  QVHotLinkClient(QVDocument* document, QVLinkableObject* linked);
  // Leaves its server (which dies) and releases the linked object.
  ~QVHotLinkClient() override;

  // Type code of the concrete class, document, linked object, server.
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  // A dead linked object kills the client and its server.
  void Update() override;
  bool DependsOn(const QVSequenceableObject* object) const override;
  // The link pass step: publishes a changed value or takes the other end's.
  void Reserved5() override;
  bool IsLinkClient() const override { return true; }

  // Sends the linked object's value over the link.
  virtual void Publish();
  // Applies the server's current value to the linked object.
  virtual int ApplyValue() = 0;
  // The linked object's value as a new clipboard.
  virtual QVClipboard* MakeValue() = 0;
  // True when the linked object holds the server's current value.
  virtual bool IsInSync() { return false; }
  // A new client of the same class, document and linked object, no server.
  virtual QVHotLinkClient* Clone() = 0;

  // The other client's document, or null.
  QVDocument* PeerDocument() const;
  QVDocument* Document() const { return document_; }
  QVLinkableObject* Linked() const { return linked_.Get(); }
  QVHotLinkServer* Server() const { return server_; }
  void SetServer(QVHotLinkServer* server) { server_ = server; }

 private:
  friend class QVHotLinkServer;
  // Applies the server's value to this end, handing a rejected value back.
  void RunApplyLoop();

  QVDocument* document_ = nullptr;
  QVLinkableRef linked_;
  QVHotLinkServer* server_ = nullptr;
};

// A link client carried by a clipboard (format 2) from the side that
// offers a link to the side that takes it; a copy carries a clone of the
// client (without server).
class QVLinkClientContent : public QVClipContent {
 public:
  explicit QVLinkClientContent(QVHotLinkClient* client) : client_(client) {}
  ~QVLinkClientContent() override;
  QVClipContent* Copy() const override;
  // The client, which the caller now owns.
  QVHotLinkClient* Take();
  QVHotLinkClient* Client() const { return client_; }

 private:
  QVHotLinkClient* client_;
};

// Links two clients: a server with the first (which publishes), the second
// added (which applies); the first client and the server join the first
// client's document's links, the second client its own document's.
void LinkObjects(QVHotLinkClient* first, QVHotLinkClient* second);

// Re-creates servers (type 508) when a file is read.
class HotLinkFactory : public QVObjectFactory {
 public:
  QVSequenceableObject* CreateObject(uint32_t typeCode) override;
  uint32_t FactoryTypeCode() const override { return kHotLinkFactoryCode; }
};
