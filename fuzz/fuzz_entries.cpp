/*
 * Runs arbitrary bytes through the stream codec, the object reader, the state file loader and the
 * memory image loader. Input that a reader refuses ends quietly with 0; input it accepts must
 * survive being written and read again, or the process aborts. The codec and object checks stay in
 * memory, while the two file checks share one temporary folder with fixed file names, so they must
 * not run at the same time in one process.
 */
#include "fuzz/fuzz_entries.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/documents/qv_sized_documents.h"
#include "fuzz/state_file_repair.h"
#include "platform/files/files.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/memory_images.h"
#include "storage/stream/qv_stream_document.h"
#include "storage/files/state_file.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "testing/memory_file_system.h"
#include "testing/temp_folder.h"

void StartFuzzKernel() {
  // The static's initializer runs these steps once, in this order; later calls find it set and do
  // nothing.
  static const bool started = [] {
    shell::InstallSystemShell();
    McsInitArena();
    if (!shell::StartAlgebraKernel()) std::abort();
    return true;
  }();
  (void)started;
}

namespace {

const qvtesting::TempFolder& Folder() {
  static qvtesting::TempFolder folder;
  return folder;
}

std::string WriteInput(const uint8_t* data, size_t size) {
  std::string path = Folder().Path("input");
  // Each call overwrites the same file. A failed write aborts, since returning would pass over the
  // input as if the reader had refused it.
  if (!platform::WriteWholeFile(path, data, size)) std::abort();
  return path;
}

// A document with a value and a link to another node; a node met first as a
// link is owned by the linking node (and may not be owned again).
class FuzzNode : public QVStreamDocument {
 public:
  uint32_t TypeId() const override { return 300; }
  uint16_t Version() const override { return 1; }
  int Write(QVWriteFile& file) override {
    QVStreamDocument::Write(file);
    file.WriteU32(value);
    file.WriteObject(link);
    return 1;
  }
  int Read(QVReadFile& file) override {
    // Base part, value, link: the same order as Write, or the fields would be read from each
    // other's bytes.
    if (!QVStreamDocument::Read(file)) return 0;
    value = file.ReadU32();
    link = file.ReadObjectOf<FuzzNode>();
    // Takes ownership only of a node first met here. If A links to B and B links back to A, A owns
    // B, while B keeps a plain pointer; owning both ways would delete a node twice. A refused
    // claim also leaves just the plain pointer.
    if (link != nullptr && !file.LastObjectWasBackReference() && file.ClaimLastObject()) ownedLink.reset(link);
    return 1;
  }
  uint32_t value = 0;
  FuzzNode* link = nullptr;
  // Either empty or the same node as link.
  std::unique_ptr<FuzzNode> ownedLink;
};

class FuzzFactory : public QVObjectFactory {
 public:
  QVSequenceableObject* CreateObject(uint32_t type) override { return type == 300 ? new FuzzNode : nullptr; }
  uint32_t FactoryTypeCode() const override { return 9; }
};

// Reads one object, in a compressed stretch when the first byte says so.
// Unknown length-prefixed blocks are kept by the framework's QVLengthDocument.
std::unique_ptr<QVSequenceableObject> ReadFuzzGraph(const std::string& bytes, bool* ok) {
  InstallLengthDocumentKeeper();
  qvtesting::MemoryReadFile reader(bytes);
  reader.AddFactory(new FuzzFactory);
  // Consumes the mode that WriteFuzzGraph puts ahead of the object, so both must keep this order.
  reader.ReadCompressionMode();
  std::unique_ptr<QVSequenceableObject> root(reader.ReadObject());
  *ok = reader.IsOk() && root != nullptr;
  return root;
}

std::string WriteFuzzGraph(QVSequenceableObject* root, int mode) {
  qvtesting::MemoryWriteFile writer;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    writer.WriteCompressionMode(mode);
    writer.WriteObject(root);
    // Ends the compressed stretch inside the pass, so that its bytes count in both the measured
    // and the final size.
    writer.WriteCompressionMode(0);
  }
  if (!writer.IsOk() || writer.Memory().OpenedSize() != writer.Bytes().size()) std::abort();
  return writer.Bytes();
}

}  // namespace

int FuzzStreamCodec(const uint8_t* data, size_t size) {
  // The first byte steers the sizes below, so empty input has to leave here.
  if (size == 0) return 0;
  std::string input(reinterpret_cast<const char*>(data), size);
  // Decoding: read sizes from the first byte's bits.
  qvtesting::MemoryReadFile reader(input.substr(1));
  reader.SetCompressionMode(kCodecModeLz77);
  // Larger than the longest read, 2100 bytes.
  std::string out(3000, '\0');
  const uint32_t sizes[4] = {1, 37, 900, 2100};
  // Each pair of bits in the first byte picks a size, and the four pairs are used twice. For 0xE4
  // the picks are 0, 1, 2, 3, giving reads of 1, 37, 900 and 2100 bytes, then the same again
  // unless an error stops the loop.
  for (int i = 0; i < 8 && reader.IsOk(); ++i) reader.ReadBytes(out.data(), sizes[(data[0] >> (i % 4 * 2)) & 3]);
  // Encoding the input gives it back.
  qvtesting::MemoryWriteFile writer;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    writer.SetCompressionMode(kCodecModeLz77);
    // Pieces are 1 to 97 bytes long and the last is cut to what remains: a first byte of 100 gives
    // pieces of 4, so 10 bytes go out as 4, 4 and 2.
    for (size_t at = 0; at < input.size(); at += 1 + data[0] % 97)
      writer.WriteBytes(input.data() + at, static_cast<uint32_t>(std::min<size_t>(1 + data[0] % 97, input.size() - at)));
  }
  if (!writer.IsOk() || writer.Memory().OpenedSize() != writer.Bytes().size()) std::abort();
  qvtesting::MemoryReadFile back(writer.Bytes());
  back.SetCompressionMode(kCodecModeLz77);
  std::string again(input.size(), '\0');
  // Read back in one call although written in pieces, so the result may not depend on where the
  // writes were split.
  if (back.ReadBytes(again.data(), static_cast<uint32_t>(again.size())) != again.size() || again != input) std::abort();
  return 0;
}

int FuzzObjectStream(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  bool ok = false;
  std::unique_ptr<QVSequenceableObject> root = ReadFuzzGraph(input, &ok);
  if (!ok) return 0;
  // What was read writes and reads back to the same bytes.
  std::string written = WriteFuzzGraph(root.get(), 3);
  std::unique_ptr<QVSequenceableObject> again = ReadFuzzGraph(written, &ok);
  // Both forms use the same mode, so equal graphs must give equal bytes; the input itself may have
  // used another mode.
  if (!ok || WriteFuzzGraph(again.get(), 3) != written) std::abort();
  return 0;
}

int FuzzStateFile(const uint8_t* data, size_t size) {
  // The memory section's zlib stream and the closing checksum, which
  // mutations almost never keep, are repaired first.
  std::string input(reinterpret_cast<const char*>(data), size);
  // Changes only the local copy; the caller's bytes stay as they were.
  RepairStateFile(input);
  std::string path = WriteInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  FlashFileSystem fs;
  if (LoadStateFile(fs, path) != 1) return 0;
  // What loaded must save and load again.
  std::string copy = Folder().Path("copy.qvz");
  if (SaveStateFile(fs, copy) != 1) std::abort();
  // A separate file system, so files already loaded in the first cannot hide ones lost from the
  // copy. Only loading is checked, not equal contents.
  FlashFileSystem again;
  if (LoadStateFile(again, copy) != 1) std::abort();
  return 0;
}

int FuzzMemoryImage(const uint8_t* data, size_t size) {
  std::string path = WriteInput(data, size);
  FlashFileSystem fs;
  // The image is read over a new calculator state, set up first; doing this after the read would
  // replace what the image brought.
  NewCalculatorState(fs);
  if (ReadMemoryImageFile(fs, path) != 1) return 0;
  std::string copy = Folder().Path("copy.qvz");
  // The image is saved as a state file, so this checks that its contents fit that format too.
  if (SaveStateFile(fs, copy) != 1) std::abort();
  FlashFileSystem again;
  if (LoadStateFile(again, copy) != 1) std::abort();
  return 0;
}
