// The stored form of decimal arrays (the differential-equation documents'
// curves, the geometry's point plots), read from any bytes: never a crash
// or a block the heap could not give; a read that fails leaves the array
// empty, and what it reads writes bytes that read back to the same array.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_entries.h"
#include "plot/framework/graphs/obcd_array.h"
#include "testing/memory_file_system.h"

namespace {

std::string Written(const OBCDArray& a) {
  qvtesting::MemoryWriteFile writer;
  a.Write(writer);
  writer.Open();
  a.Write(writer);
  if (!writer.IsOk()) std::abort();
  return writer.Bytes();
}

}  // namespace

int FuzzObcdArray(const uint8_t* data, size_t size) {
  qvtesting::MemoryReadFile reader(std::string(reinterpret_cast<const char*>(data), size));
  OBCDArray a;
  a.Read(reader);
  if (!reader.IsOk()) {
    if (a.count != 0 || a.capacity != 0 || a.data != nullptr) std::abort();
    return 0;
  }
  if (a.count < 0 || a.count > a.capacity) std::abort();
  const std::string bytes = Written(a);
  qvtesting::MemoryReadFile again(bytes);
  OBCDArray b;
  b.Read(again);
  if (!again.IsOk() || Written(b) != bytes) std::abort();
  return 0;
}
