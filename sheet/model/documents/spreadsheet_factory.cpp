/*
 * Creates a minimal sheet document for its stored type code, otherwise null.
 */
#include "sheet/model/documents/spreadsheet_factory.h"

#include "sheet/model/documents/sheet_document.h"

QVSequenceableObject* SpreadSheetFactory::CreateObject(uint32_t typeCode) {
  return typeCode == kStoredTypeCode ? new QVSpreadSheetDocument(1, 1) : nullptr;
}
