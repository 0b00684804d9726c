// `qvprobe mcs`: runs main-memory operations, one a line, on a fresh block.
//
//   store FOLDER NAME TYPE HEX     -> code=N
//   read FOLDER NAME               -> code=N type=T flags=F data=HEX
//   delete FOLDER NAME             -> code=N
//   rename FOLDER OLD NEW          -> code=N
//   move FOLDER NAME FOLDER NAME   -> code=N
//   mkdir NAME / rmdir NAME        -> code=N
//   check                          -> code=N index=I
//   free                           -> free=N
//   msg LANGUAGE ID                -> code=N text=HEX (or text=null)
//   testdata                       -> code=N folders=N (the Variable Manager's data set)
//
// Lists, matrices and numbers, element by element (TYPE 1, 2, 5, 6, 18;
// indices from 0; NUMBER as in `qvprobe bcd`):
//   mklist F N SIZE COUNT TYPE     -> code=N
//   linfo F N                      -> code=N count=C kinds=0xKK
//   lget F N I                     -> code=N type=T size=S data=HEX
//   lput F N I TYPE HEX            -> code=N (the element becomes HEX's bytes)
//   lins F N I SIZE TYPE           -> code=N
//   ldel F N I                     -> code=N
//   mkmatrix F N SIZE ROWS COLS TYPE -> code=N
//   mget F N ROW COL               -> code=N type=T size=S data=HEX
//   mput F N ROW COL TYPE HEX      -> code=N
//   numset F N NUMBER              -> code=N
//   numget F N                     -> code=N value=TEXT
//   lock F N                       -> code=N
//
// Names are plain words; a bad line prints "error=..." and the run goes on.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/storage/variables/test_data.h"
#include "numbers/obcd_text.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/messages/message_tables.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

uint32_t U(const std::string& word) { return static_cast<uint32_t>(std::strtoul(word.c_str(), nullptr, 10)); }

void PrintElement(int32_t code, uint8_t type, uint32_t size, const uint8_t* data) {
  std::printf("code=%d", code);
  if (code == 0) std::printf(" type=%d size=%u data=%s", type, size, ProbeHex(data, size).c_str());
  std::printf("\n");
}

// The element lines; false when the line is none of them.
bool RunElementLine(const std::vector<std::string>& w) {
  const std::string& op = w[0];
  const char* f = w.size() > 2 ? w[1].c_str() : "";
  const char* n = w.size() > 2 ? w[2].c_str() : "";
  auto t = [&](size_t i) { return static_cast<uint8_t>(U(w[i])); };
  std::vector<uint8_t> bytes;
  uint8_t type = 0;
  uint32_t size = 0;
  uint8_t* data = nullptr;
  if (op == "mklist" && w.size() == 6) {
    std::printf("code=%d\n", McsCreateList(f, n, U(w[3]), U(w[4]), t(5)));
  } else if (op == "linfo" && w.size() == 3) {
    uint16_t count = 0;
    uint8_t kinds = 0;
    int32_t code = McsGetListSize(f, n, nullptr, nullptr, nullptr, &count);
    if (code == 0) code = McsGetListElementTypes(f, n, &kinds);
    if (code == 0)
      std::printf("code=0 count=%u kinds=0x%02X\n", count, kinds);
    else
      std::printf("code=%d\n", code);
  } else if (op == "lget" && w.size() == 4) {
    int32_t code = McsGetListElement(f, n, U(w[3]), &size, &data, &type);
    PrintElement(code, type, size, data);
  } else if (op == "lput" && w.size() == 6) {
    if (!ProbeFromHex(w[5], &bytes)) return std::printf("error=bad hex\n"), true;
    std::printf("code=%d\n", McsWriteListElement(f, n, static_cast<uint32_t>(bytes.size()), U(w[3]), t(4),
                                                   bytes.data()));
  } else if (op == "lins" && w.size() == 6) {
    std::printf("code=%d\n", McsInsertListElement(f, n, U(w[4]), U(w[3]), t(5)));
  } else if (op == "ldel" && w.size() == 4) {
    std::printf("code=%d\n", McsDeleteListElement(f, n, U(w[3])));
  } else if (op == "mkmatrix" && w.size() == 7) {
    std::printf("code=%d\n", McsCreateMatrix(f, n, U(w[3]), U(w[4]), U(w[5]), t(6)));
  } else if (op == "mget" && w.size() == 5) {
    int32_t code = McsGetMatrixElement(f, n, U(w[3]), U(w[4]), &size, &data, &type);
    PrintElement(code, type, size, data);
  } else if (op == "mput" && w.size() == 7) {
    if (!ProbeFromHex(w[6], &bytes)) return std::printf("error=bad hex\n"), true;
    std::printf("code=%d\n", McsWriteMatrixElement(f, n, static_cast<uint32_t>(bytes.size()), U(w[3]), U(w[4]),
                                                     t(5), bytes.data()));
  } else if (op == "numset" && w.size() == 4) {
    OBCD value{};
    if (!BcdFromText(w[3], &value)) return std::printf("error=bad number\n"), true;
    std::printf("code=%d\n", McsCreateNumberVariable(f, n, &value));
  } else if (op == "numget" && w.size() == 3) {
    OBCD value{};
    int32_t code = McsReadNumberVariable(f, n, &value);
    char text[48] = "";
    if (code == 0) BcdToText(&value, text, sizeof text);
    std::printf("code=%d%s%s\n", code, code == 0 ? " value=" : "", text);
  } else if (op == "lock" && w.size() == 3) {
    std::printf("code=%d\n", McsLockItem(f, n));
  } else {
    return false;
  }
  return true;
}

void RunLine(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  if (w.empty()) return;
  if (RunElementLine(w)) return;
  const std::string& op = w[0];
  auto arg = [&](size_t i) { return w[i].c_str(); };
  if (op == "store" && w.size() == 5) {
    std::vector<uint8_t> data;
    if (!ProbeFromHex(w[4], &data)) return (void)std::printf("error=bad hex\n");
    int type = std::atoi(arg(3));
    std::printf("code=%d\n", McsStoreItem(arg(1), arg(2), static_cast<uint8_t>(type),
                                          static_cast<uint32_t>(data.size()), data.data()));
  } else if (op == "read" && w.size() == 3) {
    uint8_t type = 0, flags = 0;
    uint32_t size = 0;
    int32_t code = McsFindItem(arg(1), arg(2), &type, nullptr, nullptr, &size);
    std::vector<uint8_t> data(size);
    if (code == kMcsOk) code = McsReadItemData(arg(1), arg(2), 0, size, data.data());
    McsGetItemFlags(arg(1), arg(2), &flags);
    std::printf("code=%d type=%d flags=%d data=%s\n", code, type, flags,
                code == kMcsOk ? ProbeHex(data.data(), data.size()).c_str() : "");
  } else if (op == "delete" && w.size() == 3) {
    std::printf("code=%d\n", McsDeleteItem(arg(1), arg(2)));
  } else if (op == "rename" && w.size() == 4) {
    std::printf("code=%d\n", McsRenameItem(arg(1), arg(2), arg(3)));
  } else if (op == "move" && w.size() == 5) {
    std::printf("code=%d\n", McsMoveItem(arg(1), arg(2), arg(3), arg(4)));
  } else if (op == "mkdir" && w.size() == 2) {
    std::printf("code=%d\n", McsCreateFolder(arg(1), nullptr));
  } else if (op == "rmdir" && w.size() == 2) {
    std::printf("code=%d\n", McsDeleteFolder(arg(1)));
  } else if (op == "check" && w.size() == 1) {
    uint8_t index = 0;
    int32_t code = McsCheckArena(&index);
    std::printf("code=%d index=%d\n", code, index);
  } else if (op == "testdata" && w.size() == 1) {
    McsCreateFolder("main", nullptr);
    const int32_t code = BuildTestDataSet();
    uint32_t folders = 0;
    for (uint32_t index = 2; index <= 89; ++index) {
      uint8_t* entry = nullptr;
      if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) == kMcsOk && entry != nullptr && entry[0] != 0)
        ++folders;
    }
    std::printf("code=%d folders=%u\n", code, folders);
  } else if (op == "free" && w.size() == 1) {
    std::printf("free=%u\n", McsGetFreeBytes(nullptr));
  } else if (op == "msg" && w.size() == 3) {
    SetMessageLanguage(std::atoi(arg(1)), 1);
    const char* text = nullptr;
    int code = LookUpMessage(std::atoi(arg(2)), &text, 1);
    std::printf("code=%d text=%s\n", code,
                text ? ProbeHex(reinterpret_cast<const uint8_t*>(text), std::strlen(text)).c_str() : "null");
  } else {
    std::printf("error=unknown line\n");
  }
}

int RunMcs(const std::vector<std::string>&) {
  McsInitArena();
  for (std::string line; std::getline(std::cin, line);) RunLine(line);
  return 0;
}

}  // namespace

QVPROBE_COMMAND(mcs, "mcs", "(main-memory operations and message lookups, one a line)", RunMcs);
