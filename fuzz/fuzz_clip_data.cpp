// The calculator clipboard's stored form ("ClipData") from any bytes: the
// reader never crashes, and a clipboard it reads writes bytes that read back
// (math objects may drop empty parts on the second reading, so the bytes are
// not compared).
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/clipboard/qv_clipboard.h"
#include "fuzz/fuzz_entries.h"
#include "mathobjects/linear_math_object.h"
#include "testing/memory_file_system.h"

namespace {

std::string WriteClipboard(const QVClipboard& clipboard) {
  qvtesting::MemoryWriteFile writer;
  clipboard.Write(writer);
  writer.Open();
  clipboard.Write(writer);
  if (!writer.IsOk()) std::abort();
  return writer.Bytes();
}

}  // namespace

int FuzzClipData(const uint8_t* data, size_t size) {
  InstallMathObjectServices();
  qvtesting::MemoryReadFile reader(std::string(reinterpret_cast<const char*>(data), size));
  std::unique_ptr<QVClipboard> first(QVClipboard::Read(reader));
  if (first == nullptr || !reader.IsOk()) return 0;
  const std::string bytes = WriteClipboard(*first);
  qvtesting::MemoryReadFile again(bytes);
  std::unique_ptr<QVClipboard> second(QVClipboard::Read(again));
  if (second == nullptr || !again.IsOk()) std::abort();
  WriteClipboard(*second);
  return 0;
}
