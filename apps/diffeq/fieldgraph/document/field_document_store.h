// The Differential Equation Graph's document in a main-memory item (type
// 78): with the signature ("DiffEqGraph"/"Graph", 1, 0) it is the
// application's state between runs ("VFSave" in "system"), without it a
// notebook strip's own item. A save writes into a spare item of the folder
// and renames it over the target once complete, so that a failed save
// leaves the old item; a load with the signature consumes the item only
// after a sound read (a damaged or newer item is kept where it was); one that
// main memory has no room to move aside (the move copies it) stays too, the user is told
// "Insufficient Memory", and the window's document is not saved over it.
#pragma once

#include <cstdint>

#include "apps/diffeq/fieldgraph/document/field_document.h"
#include "storage/stream/object_factory.h"

class QVReadFile;
class QVWriteFile;

inline constexpr uint8_t kFieldItemType = 78;
inline constexpr const char* kFieldSaveItem = "VFSave";
inline constexpr const char* kFieldLoadItem = "VFLoad";
inline constexpr const char* kFieldSaveFolder = "system";
inline constexpr uint32_t kFieldFactoryCode = 7;

// Makes a VFieldDocument for the codes 235 and 239.
class VFieldObjectFactory : public QVObjectFactory {
 public:
  QVSequenceableObject* CreateObject(uint32_t typeCode) override;
  uint32_t FactoryTypeCode() const override { return kFieldFactoryCode; }
};

// The signature (when asked) and the document as an object reference.
void WriteDocument(VFieldDocument& document, QVWriteFile& file, bool withSignature);
// The signature (when asked; a different one is error 51) and one
// document, or null. The caller owns the document.
VFieldDocument* ReadDocument(QVReadFile& file, bool withSignature);

// Writes the document into its item; 0 (and nothing done) when it names no
// item or folder or its item's kept document stays unread, else the
// writer's error code.
int32_t SaveDocumentToMainMemory(VFieldDocument& document);
// The document of the item the location names, with the location's names
// and signature flag; null when the item is missing or could not be read
// (the location's keptUnread set when main memory had no room for it).
VFieldDocument* LoadDocumentFromMainMemory(VFieldDocument& location);
