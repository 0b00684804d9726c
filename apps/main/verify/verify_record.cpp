// The Verify record (main-memory type 78): the signature "Verify"/"Verify"
// 1.0, the record version 3, the mode, then one tagged line a line ('R' the
// input line, ']' a step line, each followed by its stored math object),
// ended by a 0 tag. The file commands open and save it through the Files
// screen.
#include <string>

#include "apps/main/text_strip_window.h"
#include "apps/main/verify/verify_module_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "algebra/core/entries/guarded_entries.h"
#include "framework/draw_bracket.h"
#include "framework/dialogs/files_screen.h"
#include "framework/controls/qv_drop_down_button.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/string_math_object.h"
#include "storage/flash/screens/mem_type_validator.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr char kSignatureName[] = "Verify";
constexpr uint8_t kRecordVersion = 3;
constexpr uint8_t kRecordEnd = 0;
constexpr uint8_t kModeCount = 3;
constexpr uint8_t kDefaultMode = 1;
constexpr uint16_t kFilesSaveAnswer = 1006;
enum : int32_t {
  kVerifyRecordErrorTitle = 340,
  kMessageInvalidDataType = 366,
  kMessageNotFound = 370,
  kMessageVerifyTitle = 1409,
};

QVFileSignature VerifySignature() { return QVFileSignature(kSignatureName, kSignatureName, 1, 0); }

}  // namespace

bool VERIFYModuleWindow::WriteLines(QVWriteFile& writer) {
  writer.WriteByte(kRecordVersion);
  writer.WriteByte(mode_);
  for (PegThing* line : lines_) {
    if (!writer.IsOk()) break;
    writer.WriteByte(line->type_code);
    if (!IsLine(line)) continue;
    LMORef content = TextContentForStore(InnerOf(line));
    WriteMathObject(content.Get(), writer);
  }
  writer.WriteByte(kRecordEnd);
  return writer.IsOk() != 0;
}

int VERIFYModuleWindow::ReadLines(QVReadFile& reader) {
  // Compared unsigned: a byte from 0x80 up is a newer record, not an old one.
  const uint8_t version = reader.ReadByte();
  if (!reader.IsOk() || version > kRecordVersion) return 1;
  RemoveAllLines();
  lineCount_ = 0;
  referenceText_.clear();
  const uint8_t mode = reader.ReadByte();
  // A mode the drop-down cannot show is read as the real mode.
  mode_ = mode < kModeCount ? mode : kDefaultMode;
  bool firstInput = true;
  while (reader.IsOk()) {
    const uint8_t tag = reader.ReadByte();
    if (tag == kRecordEnd || !reader.IsOk()) break;
    if (tag != kVerifyInputLineKind && tag != kVerifyStepLineKind) continue;
    LMORef content = ReadMathObject(reader);
    if (!reader.IsOk() || !content.IsSet()) {
      AddInputLine(ReadErrorContent());
      referenceText_.clear();
      if (StatusBar() != nullptr) StatusBar()->SetFieldText(1, shell::MessageTextOr(2627, "Exp:"));
      break;
    }
    if (tag == kVerifyInputLineKind) {
      AddInputLine(ContentAfterLoad(content));
      if (firstInput) {
        firstInput = false;
        referenceText_ = LineText(lines_.back());
        ShowReference();
      }
    } else {
      AddStepLine(content);
    }
  }
  return reader.IsOk() ? 0 : 1;
}

bool VERIFYModuleWindow::Save(const char* folder, const char* item) {
  if (item == nullptr || item[0] == '\0') return false;
  QVWriteMCSFile writer(item, folder, kVerifyItemType);
  const QVFileSignature signature = VerifySignature();
  // First pass: the size; then the item is made with it and written.
  signature.Write(writer);
  WriteLines(writer);
  writer.Open();
  if (!writer.IsWriterOpen() || !writer.IsOk()) return false;
  signature.Write(writer);
  const bool written = WriteLines(writer);
  writer.CloseItem();
  return written && writer.IsOk() != 0;
}

int32_t VERIFYModuleWindow::Load(const char* folder, const char* item) {
  QVReadMCSFile reader(item, folder, kVerifyItemType);
  if (!reader.ItemExists()) return kMessageNotFound;
  QVFileSignature signature = VerifySignature();
  signature.SetCheck(true);
  signature.Read(reader);
  if (!reader.IsOk()) return kMessageInvalidDataType;
  return ReadLines(reader) != 0 ? kMessageInvalidDataType : 0;
}

void VERIFYModuleWindow::RunFileDialog(int32_t kind) {
  QVString item("");
  QVString folder("");
  const int32_t result = RunFilesScreen(item, folder, kind, kVerifyItemType,
                                        new MemTypeValidator(kSignatureName, kSignatureName),
                                        static_cast<uint16_t>(kMessageVerifyTitle));
  if (result == kButtonOk) {
    if (item.ByteLength() == 0) return;
    shell::BusyBegin();
    if (shell::ConfirmClearAll() != kButtonOk) return;
    DrawBracket bracket(this);
    const int32_t failure = Load(folder.Text(), item.Text());
    if (failure != 0) {
      shell::ShowMessageBox(shell::MessageTextOr(kVerifyRecordErrorTitle, "ERROR!"), shell::MessageTextOr(failure, ""),
                            shell::kBoxStyleError);
      return;
    }
    LayoutLines();
    Resize(outer);
    Draw();
    if (modeButton_ != nullptr) modeButton_->SelectItem(mode_);
    FocusFirstLine();
  } else if (result == kFilesSaveAnswer) {
    shell::BusyBegin();
    DrawBracket bracket(this);
    // The lines are read back only when they were written: a failed save
    // keeps the window as it is.
    if (Save(folder.Text(), item.Text())) Load(folder.Text(), item.Text());
    LayoutLines();
    Resize(outer);
    Draw();
  }
}
