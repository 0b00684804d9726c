// qvprobe tokens: tokenises one expression a line and prints its token string.
//
// Each input line is calculator text, with \xHH for any byte (and \\ for a
// backslash). Output, one line each: "code=0 tokens=HEX" on success, or
// "code=N pos=P" with the error code and the error position.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/tokeniser.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

int RunTokens(const std::vector<std::string>&) {
  std::vector<uint8_t> tokens(kTextTokenLimit);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::string text = ProbeUnescape(line);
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

QVPROBE_COMMAND(tokens, "tokens", "(reads expressions, one a line with \\xHH escapes -> code=0 tokens=HEX | code=N pos=P)",
                RunTokens);
