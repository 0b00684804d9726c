// The documents of a notebook's application strips: small documents that
// each hold one main-memory reference (mcs_reference.h) and stand in the
// notebook for the document of the embedded application. All are version
// 20; their stored form is the document head followed by the reference's.
//
// MCSDataDocument       no reference until one is set        type 202
// MCSSysDocument        the settings ("system") image        202
// RUNCASDocument        a Main history with the settings     223
// MCSRefDocument        a plain reference (item type, id)    the id
// MCSRefAndSysDocument  plain, or plain and settings         the id
// MCSNotesDocument      a note (as MCSRefDocument)           the id
// MCSHelpTextDocument   a strip's help text, no type code    the id
// MCSWrapperDocument    a reference, and a document of an older notebook
//                       it may wrap                          the wrapped one's, else the id
#pragma once

#include <cstdint>
#include <string>

#include "apps/main/notebook/mcs_reference.h"
#include "framework/documents/qv_document.h"

constexpr uint16_t kDataDocumentVersion = 20;
// A note's item: a stored math object; an older notebook's text.
constexpr uint8_t kNoteItemType = 6;
constexpr uint8_t kOldNoteItemType = 71;

// The holder of a counted reference.
class QVMCSData {
 public:
  QVMCSData() = default;
  virtual ~QVMCSData();
  QVMCSData(const QVMCSData&) = delete;
  QVMCSData& operator=(const QVMCSData&) = delete;

  virtual void Read(QVReadFile& file);
  virtual void Write(QVWriteFile& file);
  // Lets go of the old reference and counts the new one; null keeps the old.
  void SetReference(QVMCSReference* reference);
  QVMCSReference* Reference() const { return reference_; }

 private:
  QVMCSReference* reference_ = nullptr;
};

class MCSDataDocument : public QVDocument {
 public:
  MCSDataDocument() = default;
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t TypeId() const override { return 202; }
  uint16_t Version() const override { return kDataDocumentVersion; }

  QVMCSReference* Reference() const { return data.Reference(); }

  QVMCSData data;

 protected:
  // The document head with its attached objects, then the reference under
  // the stored version.
  int ReadFamily(QVReadFile& file);
  int WriteFamily(QVWriteFile& file);
};

class MCSSysDocument : public MCSDataDocument {
 public:
  MCSSysDocument();
};

class RUNCASDocument : public MCSDataDocument {
 public:
  RUNCASDocument();
  uint32_t TypeId() const override { return 223; }
};

class MCSRefDocument : public MCSDataDocument {
 public:
  MCSRefDocument(uint8_t itemType, uint16_t id);
  uint32_t TypeId() const override;
};

class MCSRefAndSysDocument : public MCSDataDocument {
 public:
  MCSRefAndSysDocument(uint8_t itemType, uint16_t id, bool includeSystem);
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t TypeId() const override;

  uint8_t includeFlag;
  uint8_t minimumVersion = 5;
};

class MCSNotesDocument : public MCSRefDocument {
 public:
  using MCSRefDocument::MCSRefDocument;
};

class MCSHelpTextDocument : public MCSNotesDocument {
 public:
  MCSHelpTextDocument();
  // The version, no attached objects and the reference: no type code, the
  // strip reads it as its own block.
  int Write(QVWriteFile& file) override;
};

class MCSWrapperDocument : public MCSRefDocument {
 public:
  MCSWrapperDocument(uint8_t itemType, uint16_t id, QVDocument* wrapped);
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t TypeId() const override;

  QVDocument* Wrapped() const { return wrapped.Get(); }
  QVDocumentRef wrapped;
};

// The text of a note: the reference gets a name when it has none, and its
// item becomes a stored string math object (type 6). 0 or the store's code.
int32_t SetNoteText(QVMCSReference* reference, const char* text);
// The text of a note item (a stored math object of type 6, or an older
// text of type 71); empty when there is none.
std::string NoteText(const char* folder, const char* item);

// The notebook's object for a stream type code (the notebook document, the
// data documents); null for a code it does not know.
QVSequenceableObject* CreateWorksheafObject(uint32_t code);
