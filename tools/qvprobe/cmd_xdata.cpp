// `qvprobe xdata`: checks and writes exchange files (.qxz).
//
//   xdata list FILE                      runs the import check over FILE and
//                                        prints its record:
//                                        "kind=mcs|fls folder=F name=N type=T size=S"
//                                        (type is the item's type byte, or "file"
//                                        for a storage file); exit 0. A file that
//                                        fails the check prints "error 32"; exit 1.
//   xdata export [--home DIR] STATE FOLDER NAME OUT
//                                        loads the state file STATE and writes
//                                        the main-memory item FOLDER/NAME as the
//                                        exchange file OUT, a path inside the
//                                        home folder DIR (the current folder by
//                                        default) written as the program's
//                                        exports are, through the flash drive:
//                                        a symbolic link leading out of it is
//                                        refused ("error 47", Locked or
//                                        Protected), a name it does not take
//                                        gives its code; exit 0, or "error N"
//                                        and exit 1.
//   xdata read FILE                      reads FILE as the desktop program opens
//                                        it and prints "tag=_MCS|_FLS folder=F
//                                        name=N type=TYPETEXT header=HEX
//                                        data=HEX", or "false" for a file the
//                                        reader refuses; exit 0.
//   xdata write FILE TAG FOLDER NAME HEADERHEX DATAHEX
//                                        writes the exported-data file FILE
//                                        (TAG _MCS or _FLS) and prints "true"
//                                        or "false"; exit 0.
//
// Names are printed as calculator text with bytes outside 32-126 and the
// backslash written as \xHH.
#include <cstdio>
#include <string>

#include "exchange/exported_data_file.h"
#include "platform/files/files.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/flash/flash_codes.h"
#include "storage/flash/flash_path.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/home_folder.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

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

int Export(const std::string& home, const std::string& state, const std::string& folder, const std::string& name,
           const std::string& out) {
  FlashFileSystem fs;
  NewCalculatorState(fs);
  if (LoadStateFile(fs, state) != 1) return Error(kExchangeBadData);
  MakeMemoryCurrent(fs);
  std::string bytes;
  if (int32_t code = MainMemoryItemRecord(folder, name, bytes)) return Error(code);
  // Confined to the home folder as the program's own exports are.
  SetHomeFolder(home);
  std::string drive = "\\\\fls0\\" + out;
  for (char& c : drive)
    if (c == '/') c = '\\';
  FlashPath flash;
  const int code = flash.WriteWholeFile(WidenText(drive).c_str(), bytes.data(), bytes.size());
  if (code == kFlashAccessDenied) return Error(kExchangeLocked);
  if (code != 0) return Error(FlashCodeToErrorCode(code, true));
  return 0;
}

// Upper-case hexadecimal digits, two a byte.
std::string Hex(const std::string& bytes) {
  std::string hex = ProbeHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  for (char& c : hex)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
  return hex;
}

int Read(const std::string& path) {
  exchange::ExportedDataRecord record;
  if (!exchange::ReadExportedDataFile(record, path)) {
    std::printf("false\n");
    return 0;
  }
  std::printf("tag=%s folder=%s name=%s type=%s header=%s data=%s\n",
              record.tag == kExchangeTagStorage ? "_FLS" : "_MCS", Shown(record.folder).c_str(),
              Shown(record.name).c_str(), exchange::GetRecordTypeText(record).c_str(), Hex(record.header).c_str(),
              Hex(record.data).c_str());
  return 0;
}

int Write(const std::vector<std::string>& args) {
  std::vector<uint8_t> header, data;
  const uint32_t tag = args[2] == "_MCS" ? kExchangeTagMainMemory : args[2] == "_FLS" ? kExchangeTagStorage : 0;
  if (tag == 0 || !ProbeFromHex(args[5], &header) || !ProbeFromHex(args[6], &data)) {
    std::fprintf(stderr, "usage: qvprobe xdata write FILE _MCS|_FLS FOLDER NAME HEADERHEX DATAHEX\n");
    return 2;
  }
  const bool written = exchange::WriteExportedDataFile(args[1], tag, args[3], args[4],
                                                       std::string(header.begin(), header.end()),
                                                       std::string(data.begin(), data.end()));
  std::printf("%s\n", written ? "true" : "false");
  return 0;
}

int RunXdata(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() == 5 && args[0] == "export") return Export(".", args[1], args[2], args[3], args[4]);
  if (args.size() == 7 && args[0] == "export" && args[1] == "--home")
    return Export(args[2], args[3], args[4], args[5], args[6]);
  if (args.size() == 2 && args[0] == "read") return Read(args[1]);
  if (args.size() == 7 && args[0] == "write") return Write(args);
  std::fprintf(stderr,
               "usage: qvprobe xdata list FILE | export [--home DIR] STATE FOLDER NAME OUT | read FILE"
               " | write FILE TAG FOLDER NAME HEADERHEX DATAHEX\n");
  return 2;
}

}  // namespace

QVPROBE_COMMAND(xdata, "xdata", "list FILE | export [--home DIR] STATE FOLDER NAME OUT | read FILE | write FILE TAG FOLDER NAME HEADERHEX DATAHEX", RunXdata);
