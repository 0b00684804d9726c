// `qvprobe home`: the desktop program's home folder and free file names.
//
//   home                      prints "home PATH": the home folder, made (and
//                             stored as HomeFolder in the settings) when
//                             none is stored yet; "home" alone when it
//                             cannot be made
//   home unique PATH EXT      prints "unique PATH2": the first free name of
//                             PATH, PATH-1, PATH-2, ... with the extension
//                             EXT; "unique" alone when all to 9999 are taken
//
// Exit code 0.
#include <cstdio>
#include <string>
#include <vector>

#include "exchange/home_folder_services.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

void PrintWord(const char* word, const std::string& path) {
  if (path.empty()) {
    std::printf("%s\n", word);
  } else {
    std::printf("%s %s\n", word, path.c_str());
  }
}

int RunHome(const std::vector<std::string>& args) {
  if (args.empty()) {
    PrintWord("home", exchange::GetHomeFolder());
    return 0;
  }
  if (args.size() == 3 && args[0] == "unique") {
    PrintWord("unique", exchange::MakeUniquePath(args[1], args[2]));
    return 0;
  }
  std::fprintf(stderr, "usage: qvprobe home [unique PATH EXT]\n");
  return 2;
}

}  // namespace

QVPROBE_COMMAND(home, "home", "[unique PATH EXT] (the home folder, made at first use; a free file name)", RunHome);
