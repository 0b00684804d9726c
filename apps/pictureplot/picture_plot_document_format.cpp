/*
 * Writes and reads the Picture Plot document as one fixed sequence: signature, sheet object and,
 * unless the plain form is asked for, the plot's settings and formulas. Nothing in the item names
 * a field, so writer and reader must keep the same order and widths. The plain form ends after the
 * sheet and carries the spreadsheet signature.
 */
#include "apps/pictureplot/picture_plot_document_format.h"

#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/spreadsheet_factory.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

QVFileSignature DocumentSignature(bool plain) {
  return plain ? QVFileSignature("Spreadsheet", "Sheet", 1, 0) : QVFileSignature("PicturePlot", "Sheet", 1, 0);
}

// The longest path text the length byte can give.
constexpr size_t kPathTextLimit = 255;

}  // namespace

// WriteDocument may run this twice, first to count the size and then to write, so both passes must
// give the same bytes for the same record. A path of 300 bytes is cut to 255.
void WritePictDocument(QVWriteFile& file, const PictDocumentRecord& record, bool plain) {
  DocumentSignature(plain).Write(file);
  file.WriteObject(record.sheet);
  if (plain) return;
  const size_t n = record.path.size() > kPathTextLimit ? kPathTextLimit : record.path.size();
  file.WriteByte(static_cast<uint8_t>(n));
  if (n != 0) file.WriteBytes(record.path.data(), static_cast<uint32_t>(n));
  file.WriteByte(record.geometry);
  file.WriteByte(record.plotted);
  file.WriteU16(record.colour);
  file.WriteOBCD(record.start);
  file.WriteOBCD(record.step);
  // The reader takes these four bytes and drops them; without them the view window would be read
  // from the wrong place.
  file.WriteU32(0);
  for (OBCD ViewWindowRecord::* field : kViewWindowFields) file.WriteOBCD(record.view.*field);
  for (const StoredFunction& f : record.functions) {
    // An empty formula is its zero length alone, with no attributes after it.
    file.WriteU32(static_cast<uint32_t>(f.text.size()));
    if (f.text.empty()) continue;
    file.WriteBytes(f.text.data(), static_cast<uint32_t>(f.text.size()));
    file.WriteBytes(f.attributes, sizeof f.attributes);
  }
}

// On success the caller takes over the sheet through the record; on failure the sheet is deleted
// and the caller's record stays untouched.
int32_t ReadPictDocument(QVReadFile& file, bool plain, PictDocumentRecord* record) {
  // The factory has to be known to the file before the sheet object is read.
  file.AddFactory(new SpreadSheetFactory);
  DocumentSignature(plain).Read(file);
  QVSpreadSheetDocument* sheet = nullptr;
  if (file.IsOk()) {
    file.Reacquire();
    sheet = file.ReadObjectOf<QVSpreadSheetDocument>();
    if (file.IsOk() && sheet == nullptr) file.SetFormatError();
  }
  // Everything after the sheet goes into a local record first: a damaged
  // tail hands nothing over.
  PictDocumentRecord read;
  if (!plain && file.IsOk()) {
    const uint8_t n = file.ReadByte();
    if (n != 0 && file.IsOk()) {
      // The length is checked against the item before the string is sized and filled.
      if (file.LengthFits(n) != 0) {
        read.path.resize(n);
        file.ReadBytes(read.path.data(), n);
      } else {
        file.SetFormatError();
      }
    }
    read.geometry = file.ReadByte();
    read.plotted = file.ReadByte();
    read.colour = file.ReadU16();
    file.ReadOBCD(&read.start);
    file.ReadOBCD(&read.step);
    file.ReadU32();
    for (OBCD ViewWindowRecord::* field : kViewWindowFields) file.ReadOBCD(&(read.view.*field));
    for (StoredFunction& f : read.functions) {
      if (!file.IsOk()) break;
      // A length near UINT32_MAX would wrap round once the attribute size is added, so that limit
      // is tested before the sum.
      const uint32_t length = file.ReadU32();
      if (length == 0 || !file.IsOk()) continue;
      // The text and its attributes must both lie inside the item.
      if (length > UINT32_MAX - sizeof f.attributes ||
          file.LengthFits(length + static_cast<uint32_t>(sizeof f.attributes)) == 0) {
        file.SetFormatError();
        break;
      }
      f.text.resize(length);
      file.ReadBytes(f.text.data(), length);
      file.ReadBytes(f.attributes, sizeof f.attributes);
      // The text is later passed on as a C string, which a zero byte inside would cut short.
      if (f.text.find('\0') != std::string::npos) file.SetFormatError();
    }
  }
  if (!file.IsOk()) {
    delete sheet;
    // A failure without a code becomes 1, since 0 means success.
    return file.GetError() != 0 ? file.GetError() : 1;
  }
  read.sheet = sheet;
  *record = read;
  return 0;
}
