/*
 * Runs a document's linked objects and its change notices. A link pass drops dead links, both
 * before a write and on a change; in it a client may hand its value to a partner document, whose
 * own notice starts a pass there, and a counter in each document ends such a chain. Passes walk a
 * copy of the list because they delete entries on the way. Counted references decide when a
 * document is deleted, and its links go with it.
 */
#include "framework/documents/qv_document.h"

#include <vector>

namespace {

QVLinkableObject* AsLinkable(uintptr_t value) { return reinterpret_cast<QVLinkableObject*>(value); }

// The linked objects in list order, so that a pass can change the list.
std::vector<QVLinkableObject*> Snapshot(const QVList& list) {
  std::vector<QVLinkableObject*> objects;
  objects.reserve(list.Count());
  QVListIterator it(list);
  for (uintptr_t value = it.First(); value != 0; value = it.Next()) objects.push_back(AsLinkable(value));
  return objects;
}

}  // namespace

QVDocument::QVDocument(QVMainFrame*) {}

QVDocument::~QVDocument() { ClearLinks(); }

void QVDocument::AddLink(QVLinkableObject* object) {
  if (object != nullptr) links_.AppendPointer(object);
}

int QVDocument::Write(QVWriteFile& file) {
  WriteHead(file);
  // The pass comes before the count, so the number written matches the objects that are left.
  ProcessLinks();
  file.WriteU32(links_.Count());
  for (QVLinkableObject* object : Snapshot(links_)) file.WriteObject(object);
  return file.IsOk();
}

int QVDocument::Read(QVReadFile& file) {
  if (!ReadHead(file)) return 0;
  const uint32_t count = file.ReadU32();
  // A count that is negative as a 32-bit integer reads nothing. Each object
  // consumes bytes, so a huge count ends at the first failure, at the latest
  // where the stream runs out.
  if (static_cast<int32_t>(count) <= 0) return file.IsOk();
  for (uint32_t i = 0; i < count && file.IsOk(); ++i) {
    QVLinkableObject* object = file.ReadObjectOf<QVLinkableObject>();
    if (object == nullptr) {
      if (!file.IsOk()) break;
      continue;  // a null reference
    }
    // The list deletes its entries, so an object enters it only once it is claimed.
    if (!file.ClaimLastObject()) {
      file.SetFormatError();
      break;
    }
    links_.AppendPointer(object);
  }
  return file.IsOk();
}

void QVDocument::ProcessLinks() {
  // All updates finish first: one can mark an object earlier in the list dead, and the second loop
  // must see that.
  for (QVLinkableObject* object : Snapshot(links_)) object->Update();
  for (QVLinkableObject* object : Snapshot(links_)) {
    if (object->IsDead()) {
      links_.Remove(reinterpret_cast<uintptr_t>(object));
      delete object;
    } else {
      object->Reserved5();
    }
  }
}

void QVDocument::RemoveLinksDependingOn(const QVSequenceableObject* object) {
  for (QVLinkableObject* linked : Snapshot(links_)) {
    // Deleting a client empties its slot and marks its server dead. A server later in the list
    // then depends on the object only through its other client; if it does not, it stays until the
    // next pass.
    if (!linked->DependsOn(object)) continue;
    links_.Remove(reinterpret_cast<uintptr_t>(linked));
    delete linked;
  }
}

QVLinkableObject* QVDocument::FindLinkTo(const QVDocument* document) {
  for (QVLinkableObject* linked : Snapshot(links_)) {
    // A null document matches the first client that has no partner document.
    if (linked->IsLinkClient() && LinkClientPartnerDocument(linked) == document) return linked;
  }
  return nullptr;
}

void QVDocument::ClearLinks() {
  for (uintptr_t value = links_.PopFront(); value != 0; value = links_.PopFront()) delete AsLinkable(value);
}

void QVDocument::NotifyChanged() {
  // The depth is not lowered on return, so it counts calls since the last reset: 20 run, the next
  // does nothing.
  if (changeDepth_ >= kMaxChangeDepth) return;
  ++changeDepth_;
  ProcessLinks();
  RefreshFrameViewsOfDocument(this);
}

void QVDocument::NotifyChangedFrom(QVModuleWindow* hint) {
  changeDepth_ = 0;
  updateHint_ = hint;
  QVDocument* other = nullptr;
  const std::vector<QVLinkableObject*> clients = Snapshot(links_);
  for (QVLinkableObject* linked : clients) {
    if (linked->IsLinkClient()) {
      other = LinkClientPartnerDocument(linked);
      break;
    }
  }
  // A client with its changed bit set skips its link step, so the bits are cleared at both ends
  // before the pass.
  for (QVLinkableObject* linked : clients) {
    if (linked->IsLinkClient()) linked->SetUnlinked(false);
  }
  if (other != nullptr && other != this) {
    other->ResetChangeDepth();
    for (QVLinkableObject* linked : Snapshot(other->links_)) {
      if (linked->IsLinkClient()) linked->SetUnlinked(false);
    }
  }
  ProcessLinks();
  // A new snapshot is needed, as the pass may have deleted objects that clients still lists.
  for (QVLinkableObject* linked : Snapshot(links_)) {
    if (linked->IsLinkClient()) MarkLinkClientServerLinked(linked);
  }
  if (other != nullptr && other != this) {
    for (QVLinkableObject* linked : Snapshot(other->links_)) {
      if (linked->IsLinkClient()) MarkLinkClientServerLinked(linked);
    }
  }
  RefreshFrameOtherView(hint);
}

void QVDocumentRef::Init(QVDocument* document) {
  document_ = document;
  if (document_ != nullptr) ++document_->RefCount;
}

void QVDocumentRef::Assign(const QVDocumentRef& other) { Assign(other.document_); }

void QVDocumentRef::Assign(QVDocument* document) {
  // Without this test, releasing a last reference would delete the very document about to be
  // counted.
  if (document == document_) return;
  Release();
  Init(document);
}

void QVDocumentRef::Release() {
  QVDocument* document = document_;
  document_ = nullptr;
  if (document == nullptr) return;
  if (document->RefCount <= 1) {
    delete document;
  } else {
    --document->RefCount;
  }
}
