// Hot-link servers and clients, their counted reference, stored form and
// factory.
#include "framework/documents/qv_hot_link.h"

#include <new>

#include "framework/clipboard/qv_clipboard.h"
#include "framework/documents/qv_document.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

void QVLinkableRef::Init(QVLinkableObject* object) {
  object_ = object;
  if (object_ != nullptr) ++object_->RefCount;
}

void QVLinkableRef::Assign(QVLinkableObject* object) {
  if (object == object_) return;
  // Counted before the release: the old object may hold the last other reference to the new one,
  // which would otherwise be deleted with it.
  if (object != nullptr) ++object->RefCount;
  Release();
  object_ = object;
}

void QVLinkableRef::Release() {
  QVLinkableObject* object = object_;
  // Cleared before the delete, so a destructor that reaches this reference finds null.
  object_ = nullptr;
  if (object == nullptr) return;
  if (object->RefCount > 1) {
    --object->RefCount;
  } else {
    delete object;
  }
}

// ---- server ---------------------------------------------------------------------------------

QVHotLinkServer::QVHotLinkServer(QVHotLinkClient* first) { AddClient(first); }

QVHotLinkServer::~QVHotLinkServer() {
  delete current_;
  delete previous_;
  for (QVHotLinkClient* client : {first_, second_}) {
    if (client == nullptr) continue;
    // The client outlives the server, so its pointer must go; the dead bit lets the client's
    // document delete it at its next pass.
    client->server_ = nullptr;
    client->MarkDead();
  }
}

int QVHotLinkServer::Write(QVWriteFile& file) {
  file.WriteU32(kHotLinkServerType);
  file.WriteObject(first_);
  file.WriteObject(second_);
  return file.IsOk();
}

int QVHotLinkServer::Read(QVReadFile& file) {
  // Both references are read before either is added, because adding a client publishes or applies
  // at once. A failed read thus adds none. If just the second is set, it takes the first slot and
  // publishes.
  QVHotLinkClient* first = file.ReadObjectOf<QVHotLinkClient>();
  if (!file.IsOk()) return 0;
  QVHotLinkClient* second = file.ReadObjectOf<QVHotLinkClient>();
  if (!file.IsOk()) return 0;
  if (first != nullptr) AddClient(first);
  if (second != nullptr) AddClient(second);
  return 1;
}

void QVHotLinkServer::MarkDead() {
  // QVHotLinkClient keeps the base MarkDead, which sets a bit, so the call does not come back
  // here.
  if (first_ != nullptr) first_->MarkDead();
  if (second_ != nullptr) second_->MarkDead();
  QVLinkableObject::MarkDead();
}

bool QVHotLinkServer::DependsOn(const QVSequenceableObject* object) const {
  return (first_ != nullptr && first_->DependsOn(object)) || (second_ != nullptr && second_->DependsOn(object));
}

void QVHotLinkServer::AddClient(QVHotLinkClient* client) {
  if (client == nullptr) return;
  const bool isFirst = first_ == nullptr;
  if (isFirst) {
    first_ = client;
  } else if (second_ == nullptr) {
    second_ = client;
  } else {
    return;
  }
  // Set before the exchange, since Publish and RunApplyLoop return at once for a client without a
  // server.
  client->server_ = this;
  if (isFirst) {
    client->Publish();
  } else {
    client->RunApplyLoop();
  }
  // Applying sets the linked object's changed bit; left set, it could make a later link step
  // publish the value back.
  if (QVLinkableObject* linked = client->Linked()) linked->SetUnlinked(false);
}

void QVHotLinkServer::RemoveClient(const QVHotLinkClient* client) {
  // Empties the slot without moving the other client up, and leaves the client's own server
  // pointer to the caller.
  if (first_ == client) {
    first_ = nullptr;
  } else if (second_ == client) {
    second_ = nullptr;
  }
}

void QVHotLinkServer::ShiftValue(QVClipboard* value) {
  // The server owns both values. With current 5 and previous 3, shifting in 7 deletes 3 and leaves
  // 7 and 5.
  delete previous_;
  previous_ = current_;
  current_ = value;
}

void QVHotLinkServer::RevertValue() {
  if (current_ == nullptr) return;
  // From current 7 and previous 5 this leaves 5 and nothing, so a second revert leaves no value at
  // all.
  delete current_;
  current_ = previous_;
  previous_ = nullptr;
}

QVHotLinkClient* QVHotLinkServer::OtherClient(const QVHotLinkClient* client) const {
  return client == first_ ? second_ : first_;
}

// ---- client ---------------------------------------------------------------------------------

QVHotLinkClient::QVHotLinkClient(QVDocument* document, QVLinkableObject* linked)
    : document_(document), linked_(linked) {}

QVHotLinkClient::~QVHotLinkClient() {
  if (server_ != nullptr) {
    QVHotLinkServer* server = server_;
    server_ = nullptr;
    // The slot is emptied first, so MarkDead reaches the other client and not the one being
    // destroyed.
    server->RemoveClient(this);
    server->MarkDead();
  }
}

int QVHotLinkClient::Write(QVWriteFile& file) {
  file.WriteU32(TypeCode());
  file.WriteObject(document_);
  file.WriteObject(linked_.Get());
  file.WriteObject(server_);
  return file.IsOk();
}

int QVHotLinkClient::Read(QVReadFile& file) {
  QVSequenceableObject* document = file.ReadObject();
  if (!file.IsOk()) {
    document_ = nullptr;
    return 0;
  }
  // An object of another class gives a null document without failing the read.
  document_ = dynamic_cast<QVDocument*>(document);
  // The linked object comes before the server, as reading a server adds its clients, and the
  // exchange that follows needs their linked objects.
  linked_.Assign(file.ReadObjectOf<QVLinkableObject>());
  if (!file.IsOk()) return 0;
  QVHotLinkServer* server = file.ReadObjectOf<QVHotLinkServer>();
  // A null reference keeps a server that AddClient has already set.
  if (server != nullptr) server_ = server;
  return file.IsOk();
}

void QVHotLinkClient::Update() {
  if (IsDead() || linked_.Get() == nullptr || !linked_.Get()->IsDead()) return;
  MarkDead();
  // Through the server the other client dies too; its own document deletes it at a later pass.
  if (server_ != nullptr) server_->MarkDead();
}

bool QVHotLinkClient::DependsOn(const QVSequenceableObject* object) const {
  // Without the null test, a null object would match a client that has no linked object.
  return object != nullptr && object == linked_.Get();
}

void QVHotLinkClient::Reserved5() {
  QVLinkableObject* linked = linked_.Get();
  // A set changed bit means this client has already sent or applied a value; skipping it keeps the
  // value from echoing between the ends.
  if (server_ == nullptr || linked == nullptr || IsChanged()) return;
  if (linked->IsChanged()) {
    Publish();
    return;
  }
  QVHotLinkClient* other = server_->OtherClient(this);
  if (other != nullptr && other->IsChanged()) {
    RunApplyLoop();
    // Set whatever the apply returned, kUnchanged and kRejected included.
    if (QVLinkableObject* still = linked_.Get()) still->SetUnlinked(true);
  }
}

void QVHotLinkClient::Publish() {
  QVLinkableObject* linked = linked_.Get();
  if (linked == nullptr || server_ == nullptr) return;
  if (linked->IsDead()) {
    MarkDead();
    server_->MarkDead();
    return;
  }
  if (IsInSync()) return;
  // The shift must precede the question to the other end, because IsInSync compares with the
  // server's current value. If the other end already holds it, the shift is taken back and nothing
  // is sent.
  server_->ShiftValue(MakeValue());
  QVHotLinkClient* other = server_->OtherClient(this);
  if (other != nullptr && other->IsInSync()) {
    server_->RevertValue();
    return;
  }
  // Marked before the other end applies: its document's notice may start a pass that returns to
  // this client, which must then skip its step.
  SetUnlinked(true);
  if (!server_->IsDead() && other != nullptr) other->RunApplyLoop();
}

void QVHotLinkClient::RunApplyLoop() {
  QVHotLinkClient* client = this;
  // Each rejection takes a value back, so the loop ends after at most two
  // rounds per stored value.
  while (client != nullptr && client->server_ != nullptr) {
    const int result = client->ApplyValue();
    if (result == kApplied) {
      // Both bits are set before the notice, whose link pass reads them. That pass may also delete
      // dead clients, so the loop returns without touching the client again.
      client->SetUnlinked(true);
      if (QVLinkableObject* linked = client->Linked()) linked->SetUnlinked(true);
      if (client->document_ != nullptr) client->document_->NotifyChanged();
      return;
    }
    if (result != kRejected) return;
    QVHotLinkServer* server = client->server_;
    // Suppose A sent 7 over an earlier 5 and B rejects it: 5 is current again and A applies it. If
    // A rejects 5 as well, no value is left and the loop ends.
    server->RevertValue();
    if (server->CurrentValue() == nullptr) return;
    client = server->OtherClient(client);
  }
}

QVDocument* QVHotLinkClient::PeerDocument() const {
  if (server_ == nullptr) return nullptr;
  QVHotLinkClient* other = server_->OtherClient(this);
  return other != nullptr ? other->document_ : nullptr;
}

void LinkObjects(QVHotLinkClient* first, QVHotLinkClient* second) {
  // On an early return nothing is linked, and neither document has taken a client.
  if (first == nullptr || second == nullptr) return;
  auto* server = new (std::nothrow) QVHotLinkServer(first);
  if (server == nullptr) return;
  server->AddClient(second);
  // The lists are filled after the first exchange, so the pass it may start does not meet the new
  // clients. The server enters one list only, since each list deletes its entries.
  if (QVDocument* document = first->Document()) {
    document->AddLink(first);
    document->AddLink(server);
  }
  if (QVDocument* document = second->Document()) document->AddLink(second);
}

QVLinkClientContent::~QVLinkClientContent() { delete client_; }

QVClipContent* QVLinkClientContent::Copy() const {
  // Each content deletes its own client, so a copy needs a clone; without a client the copy is
  // empty as well.
  QVHotLinkClient* clone = client_ != nullptr ? client_->Clone() : nullptr;
  return new (std::nothrow) QVLinkClientContent(clone);
}

QVHotLinkClient* QVLinkClientContent::Take() {
  QVHotLinkClient* client = client_;
  // Cleared so that the destructor does not delete what the caller now owns; a second call returns
  // null.
  client_ = nullptr;
  return client;
}

QVSequenceableObject* HotLinkFactory::CreateObject(uint32_t typeCode) {
  // The new server has no clients yet; its Read adds them.
  return typeCode == kHotLinkServerType ? new (std::nothrow) QVHotLinkServer : nullptr;
}

// ---- the document's view of a client ----------------------------------------------------------

QVDocument* LinkClientPartnerDocument(QVLinkableObject* client) {
  // The cast gives null for a null pointer or an object of another class, so both yield no
  // document.
  auto* link = dynamic_cast<QVHotLinkClient*>(client);
  return link != nullptr ? link->PeerDocument() : nullptr;
}

void MarkLinkClientServerLinked(QVLinkableObject* client) {
  auto* link = dynamic_cast<QVHotLinkClient*>(client);
  if (link != nullptr && link->Server() != nullptr) link->Server()->SetUnlinked(false);
}
