/*
 * Stores the documents that stand in a notebook for its embedded applications, each built around
 * one counted main-memory reference. Reading and writing go through the document head first and
 * then through QVMCSData to the reference, which brings its item along. While the reference reads,
 * the file carries the document's stored version, because the reference chooses its record layout
 * by it. The note helpers turn text into a stored math object and back, and the factory maps
 * stream type codes, old ones included, to these classes.
 */
#include "apps/main/notebook/mcs_data_documents.h"

#include <vector>

#include "apps/main/notebook/linkable_math.h"
#include "apps/main/notebook/worksheaf_document.h"
#include "framework/documents/stream_object_makers.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr uint16_t kNotesDocumentId = 237;
constexpr uint16_t kHelpDocumentId = 240;
// The most of an older note's text that is taken.
constexpr uint32_t kOldNoteTextLimit = 8192;

}  // namespace

// ---- QVMCSData --------------------------------------------------------------------------------

QVMCSData::~QVMCSData() { QVMCSReference::Release(reference_); }

void QVMCSData::SetReference(QVMCSReference* reference) {
  // Setting the same reference again must stop here: Release could take its count to zero and
  // delete it before Retain is reached.
  if (reference == nullptr || reference == reference_) return;
  QVMCSReference::Release(reference_);
  reference_ = reference;
  reference_->Retain();
}

void QVMCSData::Read(QVReadFile& file) {
  if (reference_ != nullptr) reference_->Read(file);
}

void QVMCSData::Write(QVWriteFile& file) {
  if (reference_ != nullptr) {
    reference_->Write(file);
  } else {
    // A zero size is also what an empty reference writes, so a reader needs no separate case for a
    // missing one.
    file.WriteU32(0);
  }
}

// ---- The family form --------------------------------------------------------------------------

int MCSDataDocument::WriteFamily(QVWriteFile& file) {
  QVDocument::Write(file);
  if (file.IsOk()) data.Write(file);
  return file.IsOk();
}

int MCSDataDocument::ReadFamily(QVReadFile& file) {
  file.Reacquire();
  if (!QVDocument::Read(file)) return 0;
  // QVMCSReference::ReadStored looks at file.Version() to decide which bytes follow the size. The
  // previous version is put back afterwards, because the same file goes on to other objects.
  const uint16_t previous = file.SetVersion(StoredVersion());
  data.Read(file);
  file.SetVersion(previous);
  return file.IsOk();
}

int MCSDataDocument::Write(QVWriteFile& file) { return WriteFamily(file); }
int MCSDataDocument::Read(QVReadFile& file) { return ReadFamily(file); }

MCSSysDocument::MCSSysDocument() { data.SetReference(new QVMCSSystemReference); }

RUNCASDocument::RUNCASDocument() { data.SetReference(new QVMCSRunCasReference); }

MCSRefDocument::MCSRefDocument(uint8_t itemType, uint16_t id) { data.SetReference(new QVMCSReference(itemType, id)); }

uint32_t MCSRefDocument::TypeId() const { return Reference() != nullptr ? Reference()->id : 202; }

// ---- MCSRefAndSysDocument ---------------------------------------------------------------------

MCSRefAndSysDocument::MCSRefAndSysDocument(uint8_t itemType, uint16_t id, bool includeSystem)
    : includeFlag(includeSystem ? 1 : 0) {
  // The flag and the class of the reference are chosen together; Read relies on this when it casts
  // the reference.
  if (includeSystem) {
    data.SetReference(new QVMCSIncludeSystemReference(itemType, id));
  } else {
    data.SetReference(new QVMCSReference(itemType, id));
  }
}

uint32_t MCSRefAndSysDocument::TypeId() const { return Reference() != nullptr ? Reference()->id : 202; }

int MCSRefAndSysDocument::Write(QVWriteFile& file) {
  QVDocument::Write(file);
  if (!file.IsOk()) return 0;
  file.WriteByte(includeFlag);
  data.Write(file);
  return file.IsOk();
}

int MCSRefAndSysDocument::Read(QVReadFile& file) {
  file.Reacquire();
  if (!QVDocument::Read(file)) return 0;
  const uint16_t previous = file.SetVersion(StoredVersion());
  // Documents older than version 5 have no flag byte and count as plain. For example, a version 4
  // document of type 236 gives stored 0 against an includeFlag of 1, so only the plain part is
  // read.
  const uint8_t stored = StoredVersion() >= minimumVersion ? file.ReadByte() : 0;
  if (file.IsOk() && Reference() != nullptr) {
    if ((stored != 0) == (includeFlag != 0)) {
      data.Read(file);
    } else if (auto* both = dynamic_cast<QVMCSIncludeSystemReference*>(Reference())) {
      // Only the plain part was stored: the settings part stays empty.
      both->QVMCSReference::Read(file);
    } else {
      Reference()->Read(file);
      if (stored != 0 && file.IsOk()) {
        // A settings part this document does not keep: read and dropped
        // with the item it made.
        QVMCSSystemReference unwanted;
        unwanted.Read(file);
      }
    }
  }
  file.SetVersion(previous);
  return file.IsOk();
}

// ---- MCSHelpTextDocument ----------------------------------------------------------------------

MCSHelpTextDocument::MCSHelpTextDocument() : MCSNotesDocument(kNoteItemType, kHelpDocumentId) {}

int MCSHelpTextDocument::Write(QVWriteFile& file) {
  file.WriteU16(Version());
  file.WriteU32(0);
  data.Write(file);
  return file.IsOk();
}

// ---- MCSWrapperDocument -----------------------------------------------------------------------

MCSWrapperDocument::MCSWrapperDocument(uint8_t itemType, uint16_t id, QVDocument* document)
    : MCSRefDocument(itemType, id) {
  // Without a document the wrapper acts as a plain MCSRefDocument. With one, the type, Read and
  // Write all pass to the wrapped document, and the wrapper's own reference is not stored.
  if (document != nullptr) wrapped.Assign(document);
}

uint32_t MCSWrapperDocument::TypeId() const {
  return wrapped.Get() != nullptr ? wrapped->TypeId() : MCSRefDocument::TypeId();
}

int MCSWrapperDocument::Write(QVWriteFile& file) {
  return wrapped.Get() != nullptr ? wrapped->Write(file) : WriteFamily(file);
}

int MCSWrapperDocument::Read(QVReadFile& file) {
  return wrapped.Get() != nullptr ? wrapped->Read(file) : ReadFamily(file);
}

// ---- Notes ------------------------------------------------------------------------------------

int32_t SetNoteText(QVMCSReference* reference, const char* text) {
  if (reference == nullptr) return kMcsItemNotFound;
  if (reference->itemName.empty()) {
    if (int32_t code = reference->Open()) return code;
  }
  LMORef note(new StringMathObject(QVString(text != nullptr ? text : "")));
  // An older note has type 71, which is 64 + 7 and so has bit 6 set; such items are never stored
  // over, and the old item has to go before the new one is written.
  McsDeleteItem(reference->folderName.c_str(), reference->itemName.c_str());
  QVWriteMCSFile writer(reference->itemName.c_str(), reference->folderName.c_str(), kNoteItemType);
  WriteMathObject(note.Get(), writer);
  writer.Open();
  if (!writer.IsWriterOpen()) return kErrorMemoryFullCode;
  WriteMathObject(note.Get(), writer);
  const int32_t error = writer.GetError();
  writer.CloseItem();
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // The size must follow the new item: QVMCSReference::Write compares it with the item found and
  // writes an empty record when they differ.
  if (McsFindItem(reference->folderName.c_str(), reference->itemName.c_str(), nullptr, nullptr, &data, &size) ==
      kMcsOk)
    reference->size = size;
  return error;
}

std::string NoteText(const char* folder, const char* item) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (folder == nullptr || item == nullptr || item[0] == '\0' ||
      McsFindItem(folder, item, &type, nullptr, &data, &size) != kMcsOk || data == nullptr)
    return "";
  if (type == kOldNoteItemType) {
    // An older text is raw bytes that may lack a terminator, so its length is bounded first and
    // then cut at the first zero byte. An item of 10000 bytes without a zero gives 8192
    // characters; with one at offset 5 it gives 5.
    const uint32_t n = size < kOldNoteTextLimit ? size : kOldNoteTextLimit;
    std::string text(reinterpret_cast<const char*>(data), n);
    return text.substr(0, text.find('\0'));
  }
  QVReadMCSFile reader(item, folder, kNoteItemType);
  LMORef object = ReadMathObject(reader);
  if (!reader.IsOk() || !object.IsSet()) return "";
  QVString text;
  object->GetLinearText(text);
  return text.Text();
}

// ---- The notebook's factory -------------------------------------------------------------------

QVSequenceableObject* CreateWorksheafObject(uint32_t code) {
  // The caller receives a new object. Older codes lead to the current class, whose TypeId then
  // answers the current code: 224 and 225 become a document of type 237, and 203 answers 223.
  switch (code) {
    case kNotebookTypeCode: return new WorksheafDocument;
    case 202:
    case 212: return new MCSSysDocument;
    case 203:
    case 223: return new RUNCASDocument;
    // The old item type matters for records of version 2 and below, which store no type, so the
    // one given here stays.
    case 224:
    case 225: return new MCSNotesDocument(kOldNoteItemType, kNotesDocumentId);
    // The spreadsheet's own document does not exist here: the strip keeps
    // its item only.
    case 228:
    case 229: return new MCSWrapperDocument(78, 229, nullptr);
    case 230: return new MCSRefAndSysDocument(78, 230, false);
    case 231: return new MCSRefAndSysDocument(78, 231, false);
    case 232: return new MCSRefDocument(77, 232);
    case 235: return new MCSWrapperDocument(78, 235, nullptr);
    case 236: return new MCSRefAndSysDocument(9, 236, true);
    case 237: return new MCSNotesDocument(kNoteItemType, kNotesDocumentId);
    case 239: return new MCSWrapperDocument(78, 239, nullptr);
    case 240: return new MCSHelpTextDocument;
    case 244: return new MCSWrapperDocument(78, 244, nullptr);
    case kHotLinkMathClientType: return new QVHotLinkMathClient;
    case kLinkableMathStringType: return new LinkableMathString;
    // The classes other applications register (the drawing of a geometry
    // strip, its hot-link client).
    default: return MakeRegisteredStreamObject(code);
  }
}
