// qvprobe tokens: tokenises one expression a line and prints its token string.
//
// Each input line is calculator text, with \xHH for any byte (and \\ for a
// backslash). Output, one line each: "code=0 tokens=HEX" on success, or
// "code=N pos=P" with the error code and the error position.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "algebra/core/keyword_table.h"
#include "algebra/core/tokeniser.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

std::string Unescape(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (line[i] == '\\' && i + 3 < line.size() && line[i + 1] == 'x' && isxdigit(line[i + 2]) &&
               isxdigit(line[i + 3])) {
      out += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += line[i];
    }
  }
  return out;
}

int RunTokens(const std::vector<std::string>&) {
  std::vector<uint8_t> tokens(kTextTokenLimit);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::string text = Unescape(line);
    uint32_t length = 0, position = 0;
    int32_t code = TokeniseText(text.c_str(), tokens.data(), &length, &position);
    if (code != 0) {
      std::printf("code=%d pos=%u\n", code, position);
      continue;
    }
    std::printf("code=0 tokens=");
    for (uint32_t i = 0; i < length; ++i) std::printf("%02X", tokens[i]);
    std::printf("\n");
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(tokens, "tokens", "tokens: one expression a line (\\xHH escapes) -> code=0 tokens=HEX | code=N pos=P",
                RunTokens);
