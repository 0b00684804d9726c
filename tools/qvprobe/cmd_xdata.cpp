// `qvprobe xdata`: checks and writes exchange files (.qxz).
//
//   xdata list FILE                      runs the import check over FILE and
//                                        prints its record:
//                                        "kind=mcs|fls folder=F name=N type=T size=S"
//                                        (type is the item's type byte, or "file"
//                                        for a storage file); exit 0. A file that
//                                        fails the check prints "error 32"; exit 1.
//   xdata export STATE FOLDER NAME OUT   loads the state file STATE and writes
//                                        the main-memory item FOLDER/NAME as the
//                                        exchange file OUT; exit 0, or "error N"
//                                        and exit 1.
//
// Names are printed as calculator text with bytes outside 32-126 and the
// backslash written as \xHH.
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "storage/flash/exchange_file.h"
#include "storage/flash/exchange_record.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

std::string Shown(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 32 || c > 126 || c == '\\') {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int Error(int code) {
  std::printf("error %d\n", code);
  return 1;
}

int List(const std::string& path) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes, kExchangeMaxFileBytes)) return Error(kExchangeBadData);
  ExchangeRecord record;
  if (int32_t code = CheckExchangeRecord(bytes, record)) return Error(code);
  std::string type = record.storageFile ? "file" : std::to_string(MainMemoryHeaderType(record));
  std::printf("kind=%s folder=%s name=%s type=%s size=%u\n", record.storageFile ? "fls" : "mcs",
              Shown(record.folder).c_str(), Shown(record.item).c_str(), type.c_str(), record.dataLength);
  return 0;
}

int Export(const std::string& state, const std::string& folder, const std::string& name, const std::string& out) {
  FlashFileSystem fs;
  NewCalculatorState(fs);
  if (LoadStateFile(fs, state) != 1) return Error(kExchangeBadData);
  MakeMemoryCurrent(fs);
  std::string bytes;
  if (int32_t code = MainMemoryItemRecord(folder, name, bytes)) return Error(code);
  if (!platform::WriteWholeFile(out, bytes.data(), bytes.size())) return Error(kExchangeNoStorage);
  return 0;
}

int RunXdata(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() == 5 && args[0] == "export") return Export(args[1], args[2], args[3], args[4]);
  std::fprintf(stderr, "usage: qvprobe xdata list FILE | export STATE FOLDER NAME OUT\n");
  return 2;
}

}  // namespace

QVPROBE_COMMAND(xdata, "xdata", "list FILE | export STATE FOLDER NAME OUT", RunXdata);
