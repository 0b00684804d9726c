// `qvprobe files`: the file lists' size column, one query a line from
// standard input: `size N` prints `size N TEXT|UNIT`, the column a line of N
// bytes shows (digits below 10000, kilobytes and megabytes with their
// message texts, "---" and "G" from 1073741824 on). A bad line prints
// `error bad line: TEXT`.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/file_list/qv_line_item.h"
#include "framework/install_framework_services.h"
#include "mathml/unicode_converter.h"
#include "system/install_shell.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

int RunFiles(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe files (queries on standard input)\n");
    return 2;
  }
  InstallFrameworkServices();
  shell::InstallSystemShell();
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::string verb, number, rest;
    in >> verb >> number;
    char* end = nullptr;
    const unsigned long long size = std::strtoull(number.c_str(), &end, 10);
    if (verb != "size" || number.empty() || *end != 0 || size > 0xFFFFFFFFull || (in >> rest)) {
      std::printf("error bad line: %s\n", line.c_str());
      continue;
    }
    QVLineItem item("x", 2, static_cast<uint32_t>(size), 0xA041, "x", 8, 0, 0);
    std::printf("size %llu %s|%s\n", size, Utf8FromCalcText(item.sizeText).c_str(),
                Utf8FromCalcText(item.unitText).c_str());
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(files, "files", "(size N: the file lists' size column)", RunFiles);
