// QVLinkableObject: the base of the objects a document keeps in its list of
// linked objects (the hot-link servers and clients, and the objects a client
// can link). The base does nothing in the link pass; its flags say whether
// the object is dead (removed at the next pass) and whether its value changed
// since the last pass.
//
// The hot-link classes (servers, clients and their counted reference) are
// in qv_hot_link.h; the client operations the document needs are declared
// at the end.
#pragma once

#include <cstdint>

#include "storage/objects/qv_sequenceable_object.h"

class QVDocument;

class QVLinkableObject : public QVSequenceableObject {
 public:
  static constexpr uint8_t kDead = 0x01;
  static constexpr uint8_t kChanged = 0x02;

  int Write(QVWriteFile&) override { return 1; }
  int Read(QVReadFile&) override { return 1; }
  virtual void MarkDead() { flags_ |= kDead; }
  // The first step of the link pass.
  virtual void Update() {}
  virtual bool DependsOn(const QVSequenceableObject*) const { return false; }
  // The second step of the link pass.
  virtual void Reserved5() {}
  virtual uint32_t TypeCode() const = 0;
  virtual bool IsLinkClient() const { return false; }

  bool IsDead() const { return (flags_ & kDead) != 0; }
  // Sets the changed bit when on, clears it otherwise; whether it changed.
  bool SetUnlinked(bool on) {
    const uint8_t before = flags_;
    flags_ = on ? (flags_ | kChanged) : (flags_ & ~kChanged);
    return flags_ != before;
  }
  bool IsChanged() const { return (flags_ & kChanged) != 0; }

  uint16_t RefCount = 0;

 private:
  uint8_t flags_ = 0;
};

// A link client's operations the document uses.
// The document at the other end of the client's link (through its server),
// or null.
QVDocument* LinkClientPartnerDocument(QVLinkableObject* client);
// Clears the changed bit of the client's server (marks it linked again).
void MarkLinkClientServerLinked(QVLinkableObject* client);
