// Folder apps/program/link: the Communication application — its module
// window, the "Select Data" dialog with its lines, the transmit pop-up and
// the operating-system update question. No link back end exists here: the
// dialog only records what a transfer would carry (main-memory marks and
// its own lists). It calls main memory, the flash drive, the Program
// folder lists, the framework and the kit.
//
// This file: the rows of the dialog's own lists (notebook folders with
// their files, application data) and the list operations on them.
#pragma once

#include <cstdint>

#include "framework/documents/qv_list.h"
#include "storage/objects/qv_string.h"

struct LinkEntry {
  uint8_t selected = 0;
  uint8_t cursor = 0;
  QVString* name = nullptr;
  QVList* files = nullptr;  // the files of a notebook folder, else null
};

// The entry at index of a list of entries (null past the end).
LinkEntry* EntryAt(const QVList* list, uint32_t index);
// A new row (not selected, no cursor) named text; with files, an empty
// files list.
LinkEntry* NewLinkEntry(const char* text, bool withFiles);

// Each does nothing for a null list.
void SelectAllEntries(QVList* list);
void DeselectAllEntries(QVList* list);
void ClearEntryCursors(QVList* list);
// Removes every row, freeing its name, its files and the row.
void FreeEntries(QVList* list);
// A null text changes nothing; else the name becomes a copy of it.
void SetEntryName(LinkEntry* entry, const char* text);

// The name text of a row, empty when it has none.
const char* ItemNameText(const LinkEntry* entry);
// Inserts the row keeping the list ordered by name: from the last row
// backwards it goes after the first whose name orders before it (the
// kernel's name collation); with none, at the front.
void InsertByName(QVList* list, LinkEntry* entry);
