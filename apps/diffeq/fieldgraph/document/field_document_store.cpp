// Writing and reading the Differential Equation Graph's document, and
// keeping it in a main-memory item.
#include "apps/diffeq/fieldgraph/document/field_document_store.h"

#include <memory>
#include <string>

#include "framework/documents/kept_document_room.h"
#include "geometry/objects/gobject_factory.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr uint32_t kEquationEditorCode = 235;
constexpr uint32_t kGraphWindowCode = 239;

QVFileSignature Signature() { return QVFileSignature("DiffEqGraph", "Graph", 1, 0); }

// A name for the spare item of a save that no item of the folder has.
std::string SpareItemName(const std::string& folder) {
  for (char c = '0'; c <= '9'; ++c) {
    std::string name = std::string("VFTmp") + c;
    if (McsItemExists(folder.c_str(), name.c_str()) == 0) return name;
  }
  return std::string();
}

// The item back where the load found it.
void RestoreLoadedItem(const VFieldDocument& location) {
  if (location.folderName == kFieldSaveFolder)
    McsRenameItem(kFieldSaveFolder, kFieldLoadItem, location.itemName.c_str());
  else
    McsMoveItem(kFieldSaveFolder, kFieldLoadItem, location.folderName.c_str(), location.itemName.c_str());
}

}  // namespace

QVSequenceableObject* VFieldObjectFactory::CreateObject(uint32_t typeCode) {
  if (typeCode == kEquationEditorCode || typeCode == kGraphWindowCode) return new VFieldDocument();
  return nullptr;
}

void WriteDocument(VFieldDocument& document, QVWriteFile& file, bool withSignature) {
  if (withSignature) Signature().Write(file);
  file.WriteObject(&document);
}

VFieldDocument* ReadDocument(QVReadFile& file, bool withSignature) {
  if (withSignature) Signature().Read(file);
  if (!file.IsOk()) return nullptr;
  QVSequenceableObject* object = file.ReadObject();
  auto* document = dynamic_cast<VFieldDocument*>(object);
  if (document == nullptr) {
    if (!file.LastObjectWasBackReference()) delete object;
    return nullptr;
  }
  document->withSignature = withSignature ? 1 : 0;
  return document;
}

int32_t SaveDocumentToMainMemory(VFieldDocument& document) {
  if (document.keptUnread) {
    // What was made over a kept document left unread cannot be saved: the
    // exit warning says so.
    for (int32_t row = 0; row < document.GetRowCount(); ++row)
      if (!document.IsRowEmpty(row)) return kKeptDocumentUnsavedCode;
    return 0;
  }
  if (document.itemName.empty() || document.folderName.empty()) return 0;
  const std::string spare = SpareItemName(document.folderName);
  if (spare.empty()) return kQVErrorMemoryFull;
  const bool signature = document.withSignature != 0;
  QVWriteMCSFile file(spare.c_str(), document.folderName.c_str(), kFieldItemType);
  WriteDocument(document, file, signature);
  file.Open();
  if (file.IsWriterOpen()) {
    WriteDocument(document, file, signature);
    file.CloseItem();
  }
  int32_t error = file.GetError();
  if (error == 0 && !file.IsWriterOpen()) error = kQVErrorMemoryFull;
  if (error == 0) error = file.RenameTo(document.itemName.c_str(), document.folderName.c_str());
  if (error != 0) {
    // Only the spare item goes: the target keeps what it held.
    file.SetError(0);
    McsDeleteItem(document.folderName.c_str(), spare.c_str());
  }
  return error;
}

VFieldDocument* LoadDocumentFromMainMemory(VFieldDocument& location) {
  if (location.itemName.empty() || location.folderName.empty()) return nullptr;
  if (McsItemExists(location.folderName.c_str(), location.itemName.c_str()) == 0) return nullptr;
  const bool signature = location.withSignature != 0;
  std::string item = location.itemName, folder = location.folderName;
  if (signature) {
    McsDeleteItem(kFieldSaveFolder, kFieldLoadItem);
    const int32_t moved =
        folder == kFieldSaveFolder
            ? McsRenameItem(kFieldSaveFolder, item.c_str(), kFieldLoadItem)
            : McsMoveItem(folder.c_str(), item.c_str(), kFieldSaveFolder, kFieldLoadItem);
    if (moved != kMcsOk) {
      // The move copies the item: without room for the copy it stays.
      if (IsNoRoomCode(moved)) {
        location.keptUnread = true;
        QVReadMCSFile kept(item.c_str(), folder.c_str(), kFieldItemType);
        TellKeptDocumentNoRoom(kept);
      }
      return nullptr;
    }
    item = kFieldLoadItem;
    folder = kFieldSaveFolder;
  }
  std::unique_ptr<VFieldDocument> document;
  {
    QVReadMCSFile file(item.c_str(), folder.c_str(), kFieldItemType);
    file.AddFactory(new VFieldObjectFactory());
    file.AddFactory(new gobject_factory());
    if (file.IsOk() && file.ItemExists() != 0) document.reset(ReadDocument(file, signature));
    // Only a sound read counts: a damaged, newer or foreign item is kept.
    if (!file.IsOk()) document.reset();
  }
  // The item goes back where the load found it, read or not: a document
  // read stays kept until the one that replaces it is written at close,
  // so that leaving without saving (no room for the new one) keeps the
  // last one saved.
  if (signature) RestoreLoadedItem(location);
  if (document == nullptr) return nullptr;
  document->itemName = location.itemName;
  document->folderName = location.folderName;
  document->withSignature = location.withSignature;
  return document.release();
}
