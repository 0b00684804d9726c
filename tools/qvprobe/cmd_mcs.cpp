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
//
// Names are plain words; a bad line prints "error=..." and the run goes on.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "storage/main_memory.h"
#include "storage/message_tables.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

void RunLine(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  if (w.empty()) return;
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
