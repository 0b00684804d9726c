/*
 * Handles the dialog's rows as LinkEntry pointers that QVList stores as plain integers, hence the
 * casts on the way in and out. A row owns its name and, for a notebook folder, a nested list of
 * further rows. FreeEntries is what releases them.
 */
#include "apps/program/link/link_entries.h"

#include <vector>

#include "algebra/core/tree/name_compare.h"

LinkEntry* EntryAt(const QVList* list, uint32_t index) {
  if (list == nullptr || index >= list->Count()) return nullptr;
  return reinterpret_cast<LinkEntry*>(list->At(static_cast<int32_t>(index)));
}

LinkEntry* NewLinkEntry(const char* text, bool withFiles) {
  auto* entry = new LinkEntry;
  entry->name = new QVString(text);
  if (withFiles) entry->files = new QVList;
  return entry;
}

namespace {

template <typename Fn>
void ForEachEntry(QVList* list, Fn fn) {
  if (list == nullptr) return;
  for (uint32_t i = 0; i < list->Count(); ++i) fn(EntryAt(list, i));
}

}  // namespace

void SelectAllEntries(QVList* list) {
  ForEachEntry(list, [](LinkEntry* e) { e->selected = 1; });
}

void DeselectAllEntries(QVList* list) {
  ForEachEntry(list, [](LinkEntry* e) { e->selected = 0; });
}

void ClearEntryCursors(QVList* list) {
  ForEachEntry(list, [](LinkEntry* e) { e->cursor = 0; });
}

void FreeEntries(QVList* list) {
  if (list == nullptr) return;
  // Taking a row out before deleting it keeps freed pointers out of the list. Nested files are
  // freed by recursion; the outer list object itself stays with the caller, now empty.
  while (list->Count() != 0) {
    auto* entry = reinterpret_cast<LinkEntry*>(list->PopFront());
    if (entry == nullptr) continue;
    delete entry->name;
    if (entry->files != nullptr) FreeEntries(entry->files);
    delete entry->files;
    delete entry;
  }
}

void SetEntryName(LinkEntry* entry, const char* text) {
  if (entry == nullptr || text == nullptr) return;
  delete entry->name;
  entry->name = new QVString(text);
}

const char* ItemNameText(const LinkEntry* entry) {
  return entry != nullptr && entry->name != nullptr ? entry->name->Text() : "";
}

void InsertByName(QVList* list, LinkEntry* entry) {
  if (list == nullptr || entry == nullptr) return;
  const auto* name = reinterpret_cast<const uint8_t*>(ItemNameText(entry));
  // A copy of the row values allows the backward walk, and InsertAfter wants the neighbour's
  // value, not its index.
  std::vector<uintptr_t> rows;
  for (uint32_t i = 0; i < list->Count(); ++i) rows.push_back(list->At(static_cast<int32_t>(i)));
  for (size_t i = rows.size(); i-- > 0;) {
    const auto* other = reinterpret_cast<const uint8_t*>(ItemNameText(reinterpret_cast<LinkEntry*>(rows[i])));
    // The strict comparison puts a duplicate before its equals: a new "b" in a, b, c passes c and
    // the old b, and lands after a.
    if (CasCompareNames(other, name) < 0) {
      list->InsertAfter(rows[i], reinterpret_cast<uintptr_t>(entry));
      return;
    }
  }
  list->Prepend(reinterpret_cast<uintptr_t>(entry));
}
