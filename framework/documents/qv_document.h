// Folder framework/documents: the applications' data objects — documents
// and the length-prefixed documents of the object stream, counted objects
// and references, linked objects and hot links, the framework's list,
// undo records, the makers of stream objects by type code and the state
// records kept in main memory. It calls the object stream, main memory, the
// clipboards (hot links carry their content) and the frame it tells of
// changes.
//
// QVDocument: the base of every application's data object. It is stored in
// the object stream (head, then its linked objects), shared by the module
// windows that show it through counted references (QVDocumentRef), keeps the
// list of its linked objects (hot-link servers and clients), and tells the
// application frame when it changed so that the views showing it refresh.
// A chain of change notifications across links stops after 20 steps.
#pragma once

#include <cstdint>

#include "framework/documents/qv_linkable_object.h"
#include "framework/documents/qv_list.h"
#include "storage/stream/qv_stream_document.h"

class QVMainFrame;
class QVModuleWindow;

class QVDocument : public QVStreamDocument {
 public:
  static constexpr int16_t kMaxChangeDepth = 20;

  // The frame is what the applications' documents pass; the base does not
  // keep it.
  explicit QVDocument(QVMainFrame* frame = nullptr);
  // Deletes every linked object, then the list.
  ~QVDocument() override;

  // Head, then the linked objects left after a link pass.
  int Write(QVWriteFile& file) override;
  // Head, then the linked objects; the first that fails ends the list.
  int Read(QVReadFile& file) override;
  virtual void NotifyChanged();
  virtual void NotifyChangedFrom(QVModuleWindow* hint);
  virtual void Reserved7() {}

  // The link pass: Update on every linked object, then the dead ones are
  // removed and deleted and the others get Reserved5.
  void ProcessLinks();
  void RemoveLinksDependingOn(const QVSequenceableObject* object);
  // The first link client whose partner's document is document, or null.
  QVLinkableObject* FindLinkTo(const QVDocument* document);
  void ClearLinks();
  void ResetChangeDepth() { changeDepth_ = 0; }

  // Takes ownership (null is ignored).
  void AddLink(QVLinkableObject* object);
  const QVList& Links() const { return links_; }
  int16_t ChangeDepth() const { return changeDepth_; }
  QVModuleWindow* UpdateHint() const { return updateHint_; }

  // Counted by QVDocumentRef.
  uint16_t RefCount = 0;

 private:
  QVList links_;
  int16_t changeDepth_ = 0;
  QVModuleWindow* updateHint_ = nullptr;
};

// A counted reference to a document; the last one deletes it.
class QVDocumentRef {
 public:
  QVDocumentRef() = default;
  explicit QVDocumentRef(QVDocument* document) { Init(document); }
  QVDocumentRef(const QVDocumentRef& other) { Init(other.document_); }
  QVDocumentRef& operator=(const QVDocumentRef& other) {
    Assign(other);
    return *this;
  }
  ~QVDocumentRef() { Release(); }

  // Holds document (null allowed) and counts it; the previous one is not
  // released.
  void Init(QVDocument* document);
  // Nothing for the same document; else releases the old one and counts the
  // new one.
  void Assign(const QVDocumentRef& other);
  void Assign(QVDocument* document);
  // Decrements, or deletes the document when the count is 1 or less.
  void Release();

  QVDocument* Get() const { return document_; }
  QVDocument* operator->() const { return document_; }
  bool operator==(const QVDocumentRef& other) const { return document_ == other.document_; }

 private:
  QVDocument* document_ = nullptr;
};

// The application frame's refresh of the views that show a document, and of
// the view beside the one that made a change. The documents call them
// through their change notifications; without a frame they do nothing.
void RefreshFrameViewsOfDocument(QVDocument* document);
void RefreshFrameOtherView(QVModuleWindow* window);
