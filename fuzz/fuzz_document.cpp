// The framework document's reader: a document with linked objects, read from
// any bytes. A count of any size costs no more than the bytes present; what
// was read writes and reads back to the same bytes.
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/documents/qv_document.h"
#include "fuzz/fuzz_entries.h"
#include "testing/memory_file_system.h"

namespace {

// The smallest linkable object: one number. Write puts the type code 311 first, but Read takes
// only the value, because the code has already been used to choose the class in CreateObject.
class FuzzLink : public QVLinkableObject {
 public:
  uint32_t TypeCode() const override { return 311; }
  int Write(QVWriteFile& file) override {
    file.WriteU32(311);
    file.WriteU32(value);
    return 1;
  }
  int Read(QVReadFile& file) override {
    value = file.ReadU32();
    return 1;
  }
  uint32_t value = 0;
};

// Adds only a type and a version, so the reading and writing under test are QVDocument's own.
class FuzzDocument : public QVDocument {
 public:
  uint32_t TypeId() const override { return 310; }
  uint16_t Version() const override { return 2; }
};

class FuzzDocumentFactory : public QVObjectFactory {
 public:
  QVSequenceableObject* CreateObject(uint32_t type) override {
    if (type == 310) return new FuzzDocument;
    if (type == 311) return new FuzzLink;
    return nullptr;
  }
  uint32_t FactoryTypeCode() const override { return 11; }
};

std::unique_ptr<QVSequenceableObject> ReadDocument(const std::string& bytes, bool* ok) {
  qvtesting::MemoryReadFile reader(bytes);
  reader.AddFactory(new FuzzDocumentFactory);
  // The root is handed back even when ok is false, so the caller's unique_ptr frees it. A lone
  // FuzzLink as root also leaves ok false.
  std::unique_ptr<QVSequenceableObject> root(reader.ReadObject());
  *ok = reader.IsOk() && dynamic_cast<FuzzDocument*>(root.get()) != nullptr;
  return root;
}

std::string WriteDocument(QVSequenceableObject* root) {
  qvtesting::MemoryWriteFile writer;
  // Written once before Open and once after; a length that differed between the passes would fail
  // the size check below.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    writer.WriteObject(root);
  }
  if (!writer.IsOk() || writer.Memory().OpenedSize() != writer.Bytes().size()) std::abort();
  return writer.Bytes();
}

}  // namespace

int FuzzDocumentLinks(const uint8_t* data, size_t size) {
  bool ok = false;
  std::unique_ptr<QVSequenceableObject> root =
      ReadDocument(std::string(reinterpret_cast<const char*>(data), size), &ok);
  if (!ok) return 0;
  const std::string written = WriteDocument(root.get());
  std::unique_ptr<QVSequenceableObject> again = ReadDocument(written, &ok);
  // Compared with the first written form, not with the input, which may hold bytes the reader
  // never used.
  if (!ok || WriteDocument(again.get()) != written) std::abort();
  return 0;
}
