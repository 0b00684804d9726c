/*
 * Gives each setting a getter and a setter that tie it to one fixed element of a named record. All
 * of them pass through Get and Set, which hand the record's name and the index to the storage
 * layer, so no value is cached here.
 */
#include "apps/graphtable/records/graph_settings_records.h"

#include "storage/memory/settings_records.h"

namespace graphtable {

namespace {

// The records and their fixed element counts.
struct SettingsRecord {
  const char* name;
  // Passed along on writes only; reads need just name and index. Indexes used below must stay
  // under it, as 4 does for the 5 elements of Sequence.
  uint32_t count;
};
constexpr SettingsRecord kGraph2D{"Graph2D", 2};
constexpr SettingsRecord kGraph3D{"Graph3D", 1};
constexpr SettingsRecord kSequence{"Sequence", 5};

int32_t Get(const SettingsRecord& record, uint32_t index) { return ReadSettingsRecordElement(record.name, index); }
void Set(const SettingsRecord& record, uint32_t index, int32_t value) {
  WriteSettingsRecordElement(record.name, record.count, index, value);
}

}  // namespace

int32_t GetGraphSheetIndex() { return Get(kGraph2D, 0); }
void SetGraphSheetIndex(int32_t sheet) { Set(kGraph2D, 0, sheet); }
int32_t GetDynamicGraphAuto() { return Get(kGraph2D, 1); }
void SetDynamicGraphAuto(int32_t automatic) { Set(kGraph2D, 1, automatic); }
int32_t GetGraph3DSheetIndex() { return Get(kGraph3D, 0); }
void SetGraph3DSheetIndex(int32_t sheet) { Set(kGraph3D, 0, sheet); }
int32_t GetSequenceEditorPage() { return Get(kSequence, 0); }
void SetSequenceEditorPage(int32_t page) { Set(kSequence, 0, page); }
int32_t GetSequenceDisplayChoice() { return Get(kSequence, 4); }
void SetSequenceDisplayChoice(int32_t choice) { Set(kSequence, 4, choice); }

}  // namespace graphtable
