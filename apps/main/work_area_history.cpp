// The work area's history: its lines kept as a main-memory item (type 6)
// in the object stream's big-endian form, written when the window closes or
// is asked to store and after each result, read back when it is created.
//
// Item layout: version byte 3; per line the window type 'R', the tab-arrow
// mode (16 bits), the answer flag, the decimal override and the content as
// a stored math object; the terminator 0.
#include <cstdio>

#include "algebra/core/entries/guarded_entries.h"
#include "apps/main/main_application.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/text_strip_window.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr uint8_t kHistoryItemType = 6;
constexpr uint8_t kHistoryVersion = 3;
constexpr uint8_t kHistoryEnd = 0;

}  // namespace

bool RUNCASModuleWindow::LoadHistory() {
  QVReadMCSFile reader(HistoryItem(), HistoryFolder(), kHistoryItemType);
  if (!reader.IsOk() || !reader.ItemExists()) return false;
  return ReadHistory(reader);
}

bool RUNCASModuleWindow::ReadHistory(QVReadFile& reader) {
  // The version is a byte from any file: compared unsigned, so that bytes
  // from 0x80 up are refused rather than taken as negative versions.
  const uint8_t version = reader.ReadByte();
  if (!reader.IsOk() || version > kHistoryVersion) return false;
  for (;;) {
    const uint8_t type = reader.ReadByte();
    if (type == kHistoryEnd || !reader.IsOk()) break;
    if (type != kTypeLineWindow) continue;
    const uint16_t mode = reader.ReadU16();
    reader.ReadByte();  // the answer flag: the mode alone makes a result line
    const uint8_t decimalOverride = reader.ReadByte();
    // The stored object is read within the item: a record cut short or
    // damaged leaves error 95 on the reader.
    LMORef content = ReadMathObject(reader);
    const uint8_t tabArrowMode = static_cast<uint8_t>(mode);
    if (reader.IsOk() && content.IsSet()) {
      if (!AddLine(ContentAfterLoad(content), tabArrowMode, decimalOverride)) historyKeptAsStored_ = true;
    } else {
      AddLine(ReadErrorContent(), tabArrowMode, 0);
      lines_.back()->MarkPlaceholder();
      historyKeptAsStored_ = true;
      break;
    }
  }
  tellKeptHistory_ = historyKeptAsStored_;
  return reader.IsOk() != 0;
}

bool RUNCASModuleWindow::SaveHistory() {
  // A history holding a line this window could not show stays as stored.
  if (historyKeptAsStored_) return true;
  QVWriteMCSFile writer(HistoryItem(), HistoryFolder(), kHistoryItemType);
  // First pass: the size; then the item is made with it and written.
  WriteHistory(writer);
  writer.Open();
  if (!writer.IsWriterOpen()) return false;
  const bool written = WriteHistory(writer);
  writer.CloseItem();
  return written;
}

bool RUNCASModuleWindow::WriteHistory(QVWriteFile& writer) {
  writer.WriteByte(kHistoryVersion);
  for (WorksheafMathWindowQV* line : lines_) {
    if (!writer.IsOk()) break;
    // The entry line an error box refused, as it was refused, is not kept:
    // the next run starts on an empty entry line instead of adding to it.
    if (line == lines_.back() && IsRefusedAsIs(line)) continue;
    writer.WriteByte(line->type_code);
    if (line->type_code != kTypeLineWindow) continue;
    line->WriteBody(writer);
  }
  writer.WriteByte(kHistoryEnd);
  return writer.IsOk() != 0;
}

bool DumpWorkAreaHistory(std::FILE* out) {
  RUNCASModuleWindow* area = ActiveWorkArea();
  if (area == nullptr) return false;
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  std::fprintf(out, "history");
  if (McsFindItem(area->HistoryFolder(), area->HistoryItem(), &type, nullptr, &data, &size) == 0 && data != nullptr) {
    std::fprintf(out, " ");
    for (uint32_t i = 0; i < size; ++i) std::fprintf(out, "%02X", data[i]);
  }
  std::fprintf(out, "\n");
  return true;
}
