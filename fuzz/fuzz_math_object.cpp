// The stored form of math objects, read from any bytes: the reader never
// crashes and what it reads writes bytes that read back; the second write
// equals the first unless the second reading dropped empty parts (a row's
// empty left or right part gives way to the other).
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_entries.h"
#include "mathobjects/interchange/math_object_store.h"
#include "testing/memory_file_system.h"

namespace {

LMORef ReadStored(const std::string& bytes, bool* ok) {
  qvtesting::MemoryReadFile reader(bytes);
  LMORef tree = ReadMathObject(reader);
  *ok = reader.IsOk() && tree.IsSet();
  return tree;
}

std::string WriteStored(const LMORef& tree) {
  qvtesting::MemoryWriteFile writer;
  WriteMathObject(tree.Get(), writer);
  writer.Open();
  WriteMathObject(tree.Get(), writer);
  if (!writer.IsOk()) std::abort();
  return writer.Bytes();
}

uint32_t Objects(const LMORef& tree) {
  MathObjectCounts counts;
  tree->CountObjects(counts);
  return counts.objects;
}

}  // namespace

int FuzzMathObject(const uint8_t* data, size_t size) {
  bool ok = false;
  LMORef first = ReadStored(std::string(reinterpret_cast<const char*>(data), size), &ok);
  if (!ok) return 0;
  const std::string written = WriteStored(first);
  LMORef second = ReadStored(written, &ok);
  if (!ok) std::abort();
  if (WriteStored(second) != written && Objects(second) >= Objects(first)) std::abort();
  return 0;
}
