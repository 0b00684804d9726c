// The calculator clipboard kept between runs in the main-memory item
// "ClipData" (written without compression).
#include <memory>
#include <new>

#include "framework/clipboard/qv_clipboard.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

bool SaveClipData(const PegClipboard* clipboard) {
  if (clipboard == nullptr) {
    McsDeleteItem(kClipDataFolder, kClipDataItem);
    return false;
  }
  // What could not be read stays stored as it was.
  if (dynamic_cast<const QVUnreadClipboard*>(clipboard) != nullptr) return true;
  // A kit text clipboard (a pending text) is stored as a text clipboard.
  const QVClipboard* own = dynamic_cast<const QVClipboard*>(clipboard);
  std::unique_ptr<QVClipboard> text;
  if (own == nullptr) {
    text.reset(new (std::nothrow) QVTextClipboard(clipboard->HasFormat(0) ? clipboard->GetText().c_str() : ""));
    if (!text) return false;
    own = text.get();
  }
  QVWriteMCSFile writer(kClipDataItem, kClipDataFolder, kClipDataItemType);
  writer.SetCompressionMode(0);
  own->Write(writer);
  writer.Open();
  if (!writer.IsWriterOpen()) return false;
  own->Write(writer);
  return writer.IsOk();
}

QVClipboard* LoadClipData() {
  if (McsFindItem(kClipDataFolder, kClipDataItem, nullptr, nullptr, nullptr, nullptr) != kMcsOk) return nullptr;
  QVReadMCSFile reader(kClipDataItem, kClipDataFolder, kClipDataItemType);
  if (!reader.IsOk()) return nullptr;
  QVClipboard* read = QVClipboard::Read(reader);
  if (read != nullptr && reader.IsOk()) return read;
  delete read;
  return new (std::nothrow) QVUnreadClipboard;
}
