// The work area's stored form in a main-memory item of type 78: the
// signature, three markers, the row and zone counts, the zone records, the
// row types, the marks and the lines' linear texts; and the older form
// (no zones, no marks) that is still read.
#include <cstring>

#include "apps/more/solvaro/input_screening.h"
#include "apps/more/solvaro/solvaro_module.h"
#include "apps/more/solvaro/solvaro_work_area.h"
#include "framework/dialogs/files_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "storage/files/qv_file_system.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace solvaro {

namespace {

constexpr uint8_t kSolvaroItemType = 78;
constexpr uint32_t kMarkerA = 0x4479C;
constexpr uint32_t kMarkerB = 0xC1CC9;
constexpr uint32_t kFormVersion = 1;
// ReadCurrentForm tests this limit before it computes 4 * zones, so that product is at most 400
// and cannot overflow.
constexpr int kMaxZoneRecords = 100;
// The length is stored in one byte, so 255 is the most it can say; ReadText's 256-byte buffer
// leaves room for the terminator.
constexpr size_t kMaxLineBytes = 255;
constexpr const char* kTooManyRows = "Too many rows. Please use Clear All command before adding new rows";
constexpr const char* kIncompleteLine =
    "One of your equation lines is incomplete. Please complete it by filling in all the working boxes ( [] ), or "
    "remove it, before saving.";
constexpr const char* kLineTooLong =
    "One of your equation lines is longer than 255 characters. Please shorten it before saving.";

QVFileSignature CurrentSignature() { return QVFileSignature("Solvaro", "SOLVSAVE", 1, 0); }
QVFileSignature OldSignature() { return QVFileSignature("Solvaro", "Solvaro save file", 1, 0); }

// The length of a text cut to at most 255 bytes without splitting a
// two-byte character (lead bytes 0xEC to 0xEE).
size_t CutLength(const char* text) {
  // With 254 single bytes followed by a two-byte character, 254 + 2 is over 255, so the loop stops
  // and 254 is returned. A plain cut at 255 would store the lead byte without its second byte.
  size_t n = 0;
  const size_t total = std::strlen(text);
  while (n < total) {
    const auto c = static_cast<uint8_t>(text[n]);
    const size_t width = (c >= 0xEC && c <= 0xEE && n + 1 < total) ? 2 : 1;
    if (n + width > kMaxLineBytes) break;
    n += width;
  }
  return n;
}

// Reads one length-prefixed text (0 to 255 bytes); false when the item
// ends first.
bool ReadText(QVReadFile& file, char (&buffer)[256]) {
  // The length is checked before the text is read, so an item that is cut short fails with the
  // buffer untouched. A length of 0 is valid and gives an empty text.
  const uint8_t length = file.ReadByte();
  if (!file.IsOk() || !file.LengthFits(length)) return false;
  file.ReadBytes(buffer, length);
  buffer[length] = '\0';
  return file.IsOk() != 0;
}

}  // namespace

// ReadCurrentForm reads in exactly this order, so a change to one needs the same change to the
// other. Rows equation, equation, separator, equation, equation with two zones give the counts 5
// and 2, 8 bytes of zone records, the type bytes 0 0 1 0 0, four marks and four texts.
void WorkArea::Write(QVWriteFile& file) {
  CurrentSignature().Write(file);
  file.WriteU32(kMarkerA);
  file.WriteU32(kFormVersion);
  file.WriteU32(kMarkerB);
  file.WriteU32(static_cast<uint32_t>(RowCount()));
  file.WriteU32(static_cast<uint32_t>(ZoneCount()));
  for (const Zone& z : zones_) {
    file.WriteByte(static_cast<uint8_t>(z.check));
    file.WriteByte(static_cast<uint8_t>(z.number));
    file.WriteByte(static_cast<uint8_t>(z.complex));
    file.WriteByte(static_cast<uint8_t>(z.angle));
  }
  for (const auto& row : rows_) file.WriteByte(row->Type() == kRowSeparator ? 1 : 0);
  for (const auto& row : rows_)
    if (row->Type() == kRowEquation) file.WriteByte(static_cast<uint8_t>(row->Mark()));
  for (const auto& row : rows_) {
    if (row->Type() != kRowEquation) continue;
    const QVString text = row->LinearText();
    // In a save with a given name, a line over the limit is cut here without a message, since Save
    // checks the lengths only when it asks the user for a name.
    const size_t length = CutLength(text.Text());
    file.WriteByte(static_cast<uint8_t>(length));
    file.WriteBytes(text.Text(), static_cast<uint32_t>(length));
  }
}

// An item that ends early is no error here: lines already read keep their text and the rest stay
// empty. Separators have no text in the item, so nothing is read for them.
void WorkArea::ReadTexts(QVReadFile& file) {
  for (auto& row : rows_) {
    if (row->Type() != kRowEquation) continue;
    char buffer[256];
    if (!ReadText(file, buffer)) return;
    row->Editor()->PlaceCursorAtStart();
    if (buffer[0] != '\0') row->SetContent(QVString(buffer));
  }
}

bool WorkArea::ReadCurrentForm(QVReadFile& file) {
  const uint32_t rows = file.ReadU32();
  const uint32_t zones = file.ReadU32();
  if (!file.IsOk() || !file.LengthFits(rows) || zones > static_cast<uint32_t>(kMaxZoneRecords) ||
      !file.LengthFits(4 * zones))
    return false;
  std::vector<Zone> records;
  for (uint32_t k = 0; k < zones; ++k) {
    Zone z;
    z.check = file.ReadByte();
    z.number = file.ReadByte();
    z.complex = file.ReadByte();
    z.angle = file.ReadByte();
    records.push_back(z);
  }
  bool warned = false;
  for (uint32_t i = 0; i < rows && file.IsOk(); ++i) {
    const uint8_t type = file.ReadByte();
    if (!file.IsOk()) break;
    if (RowCount() >= kMaxRows) {
      if (!warned && type == 1) ShowSolvaroError(kTooManyRows);
      warned = warned || type == 1;
      continue;
    }
    InsertRow(type == 1 ? kRowSeparator : kRowEquation, -1);
  }
  if (!file.IsOk()) return false;
  for (auto& row : rows_) {
    if (row->Type() != kRowEquation) continue;
    const uint8_t mark = file.ReadByte();
    if (!file.IsOk()) return false;
    row->SetMark(mark);
  }
  ReadTexts(file);
  // One zone record per zone: the stored ones in order, new ones for any
  // that are missing.
  int separators = 0;
  for (auto& row : rows_) separators += row->Type() == kRowSeparator ? 1 : 0;
  // The separators decide how many records are kept. With one separator two are needed: a single
  // stored record gets a default second one, and of three stored records the third is dropped.
  records.resize(static_cast<size_t>(separators + 1));
  zones_ = records;
  // A work has to begin with an equation line; one with no rows, or with a separator first, counts
  // as unreadable.
  return RowCount() > 0 && RowAt(0)->Type() == kRowEquation;
}

bool WorkArea::ReadOldForm(QVReadFile& file) {
  file.ReadByte();
  file.ReadByte();
  const uint32_t rows = file.ReadU32();
  if (!file.IsOk() || !file.LengthFits(rows)) return false;
  for (uint32_t i = 0; i < rows && file.IsOk(); ++i) {
    const uint8_t type = file.ReadByte();
    if (file.IsOk() && RowCount() < kMaxRows) InsertRow(type == 1 ? kRowSeparator : kRowEquation, -1);
  }
  if (!file.IsOk()) return false;
  // The older form holds two texts for an equation line, in two full runs. The first run is read
  // only to get past it and must be complete; ReadTexts then fills the lines from the second.
  for (auto& row : rows_) {
    if (row->Type() != kRowEquation) continue;
    char unused[256];
    if (!ReadText(file, unused)) return false;
  }
  ReadTexts(file);
  int separators = 0;
  for (auto& row : rows_) separators += row->Type() == kRowSeparator ? 1 : 0;
  zones_.assign(static_cast<size_t>(separators + 1), Zone());
  return RowCount() > 0 && RowAt(0)->Type() == kRowEquation;
}

// Form 1 is the current form, 0 the older one. The file must stand at its start, because the
// signature is read first. A false return can leave rows already added, so the caller has to
// discard them.
bool WorkArea::Read(QVReadFile& file, int form) {
  QVFileSignature signature = form == 1 ? CurrentSignature() : OldSignature();
  signature.Read(file);
  if (!file.IsOk()) return false;
  if (form == 0) return ReadOldForm(file);
  const uint32_t a = file.ReadU32();
  const uint32_t version = file.ReadU32();
  const uint32_t b = file.ReadU32();
  if (!file.IsOk() || a != kMarkerA || version != kFormVersion || b != kMarkerB) return false;
  return ReadCurrentForm(file);
}

void WorkArea::TakeFrom(WorkArea& other) {
  RemoveAllRows();
  lastTook_ = nullptr;
  lastLost_ = nullptr;
  for (auto& row : other.rows_) {
    // The rows were made without a parent; their windows join this one's.
    auto fresh = std::make_unique<Row>(row->Type(), module_);
    if (row->Type() == kRowEquation) {
      const QVString text = row->LinearText();
      fresh->Editor()->PlaceCursorAtStart();
      if (text.ByteLength() > 0) fresh->SetContent(text);
      fresh->SetMark(row->Mark());
    }
    rows_.push_back(std::move(fresh));
  }
  zones_ = other.zones_;
  other.RemoveAllRows();
}

// Without a name, the lines are checked, the user picks the item and errors are shown. With a
// name, the work goes to the folder main without a box, and the caller learns of a failure from
// the result and from *error, which stays unset on the returns before the write.
bool WorkArea::Save(const char* name, int32_t* error) {
  QVString item(name != nullptr ? name : "");
  QVString folder("main");
  if (name == nullptr) {
    for (auto& row : rows_) {
      if (row->Type() == kRowEquation && HasEmptyArgument(row->LinearText(true).Text())) {
        ShowSolvaroError(kIncompleteLine);
        return false;
      }
    }
    for (auto& row : rows_) {
      if (row->Type() == kRowEquation && row->LinearText().ByteLength() > static_cast<int16_t>(kMaxLineBytes)) {
        ShowSolvaroError(kLineTooLong);
        return false;
      }
    }
    if (RunFilesScreen(item, folder, kFilesSave, kSolvaroItemType) != 1006 || item.ByteLength() == 0 ||
        folder.ByteLength() == 0)
      return false;
  }
  QVWriteMCSFile file(item.Text(), folder.Text(), kSolvaroItemType);
  Write(file);
  file.Open();
  const bool opened = file.IsWriterOpen();
  if (opened) {
    Write(file);
    file.CloseItem();
  }
  int32_t failed = file.GetError();
  // Without this, a writer that did not open and gave no error would make the save return true
  // with nothing stored.
  if (failed == 0 && !opened) {
    failed = kQVErrorMemoryFull;
    file.SetError(failed);
  }
  if (error != nullptr) *error = failed;
  if (failed == 0) return true;
  if (name == nullptr) file.ReportError();
  return false;
}

bool WorkArea::Load(const char* name) {
  QVString item(name != nullptr ? name : "");
  QVString folder("main");
  if (name == nullptr &&
      (RunFilesScreen(item, folder, kFilesOpen, kSolvaroItemType) != 1002 || item.ByteLength() == 0 ||
       folder.ByteLength() == 0))
    return false;
  // The stored work is read into a scratch work area; the work is replaced
  // only when it reads.
  WorkArea scratch;
  bool read = false;
  {
    QVReadMCSFile current(item.Text(), folder.Text(), kSolvaroItemType);
    if (!current.ItemExists()) return false;
    read = scratch.Read(current, 1);
  }
  // The first try can fail halfway, with rows and zones already in the scratch area. They are
  // dropped and a new reader is made, so the older form is read from its start into an empty area.
  if (!read) {
    scratch.RemoveAllRows();
    scratch.zones_.clear();
    QVReadMCSFile old(item.Text(), folder.Text(), kSolvaroItemType);
    read = scratch.Read(old, 0);
  }
  if (!read) {
    if (name == nullptr) ShowSolvaroError("The item could not be read as a Solvaro work.");
    return false;
  }
  TakeFrom(scratch);
  const int n = RowCount();
  // Two empty rows hold nothing to continue from, so the first is focused; otherwise the last row
  // is.
  if (n == 2 && RowAt(0)->LinearText().ByteLength() == 0 && RowAt(1)->LinearText().ByteLength() == 0) {
    Layout();
    Focus(0);
  } else {
    Layout();
    Focus(n - 1);
  }
  for (auto& row : rows_)
    if (row->Editor() != nullptr) row->Editor()->HideCursor();
  // The focused line shows its caret after its text: the keys typed next go
  // there (and a paste), so the user sees where.
  if (Row* focused = RowAt(FocusedIndex()); focused != nullptr && focused->Editor() != nullptr)
    focused->Editor()->PlaceCursorAtEnd();
  int zone = 0;
  if (ZoneOfRow(FocusedIndex(), zone)) {
    ShowZone(zone);
    ApplyZoneModes(zone);
  }
  return true;
}

}  // namespace solvaro
