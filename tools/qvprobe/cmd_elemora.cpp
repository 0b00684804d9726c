// `qvprobe elemora`: Elemora's element data, one query a line from standard
// input: `element Z`, `neighbours Z`, `grid Z`, `hit COLUMN ROW`,
// `order number|symbol|weight|name [LANGUAGE]`, `picture Z` and `status Z`
// (the forms are in tools/qvprobe/README.md). A bad line prints `error ...`.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "apps/more/elemora/element_data.h"
#include "mathml/unicode_converter.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

// Takes one word and accepts it only if strtol uses up the whole word and the value lies in
// min..max, both ends included. For "12x" the end pointer stops at x, so the word is refused. On
// false, out keeps its old value, but a word that was there has been consumed.
bool ReadNumber(std::istringstream& in, int min, int max, int& out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  // The range is tested on the long, before the cast to int. A number too big for long is clamped
  // by strtol to its limits, which still fall outside the small ranges passed in here.
  if (end == word.c_str() || *end != 0 || v < min || v > max) return false;
  out = static_cast<int>(v);
  return true;
}

std::string Shown(const std::string& text) { return Utf8FromCalcTextEscaped(text.c_str()); }

void PrintElement(int z) {
  const elemora::ElementRecord e = elemora::GetElement(z);
  // The temporary strings behind these c_str() pointers live until the whole printf statement
  // ends, so the calls must stay inside it. A null configuration prints as an empty field.
  std::printf("symbol=%s weight=%s display=%s class=%s family=%s config=%s name=%s\n", e.symbol, e.weight,
              elemora::WeightDisplayText(z).c_str(), Shown(elemora::ElementMessageText(e.class_id)).c_str(),
              Shown(elemora::ElementMessageText(e.family_id)).c_str(),
              e.configuration != nullptr ? Shown(e.configuration).c_str() : "",
              Shown(elemora::ElementMessageText(e.name_id)).c_str());
}

void PrintPicture(int z) {
  // The buffer counts 16-bit pixels, hence half the byte size; it starts out zeroed.
  std::vector<uint16_t> pixels(elemora::kPictureBytes / 2);
  const int result = elemora::LoadPicturePixels(elemora::GetElementPicture(z), pixels.data());
  // The bytes as the stream holds them: high byte first.
  std::vector<uint8_t> bytes;
  // Splitting by shifts makes the checksum the same on any host byte order: 0x1234 gives 12, then
  // 34.
  for (uint16_t p : pixels) {
    bytes.push_back(static_cast<uint8_t>(p >> 8));
    bytes.push_back(static_cast<uint8_t>(p & 0xFF));
  }
  // The checksum is taken even when loading failed, over whatever the buffer then holds; the "
  // failed" suffix and bytes=0 mark such a line.
  const uLong crc = crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()));
  std::printf("bytes=%zu crc32=%08lX%s\n", result == 0 ? bytes.size() : static_cast<size_t>(0), crc,
              result == 0 ? "" : " failed");
}

// Unreadable queries are answered on standard output and do not change the exit code; only extra
// arguments give 2.
int RunElemora(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe elemora < QUERIES\n");
    return 2;
  }
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::string op;
    if (!(in >> op)) continue;
    int z = 0;
    // The number check is part of the branch condition, so "element 119" matches no later branch
    // either and ends in the final else as a bad line.
    if (op == "element" && ReadNumber(in, 1, 118, z)) {
      PrintElement(z);
    } else if (op == "neighbours" && ReadNumber(in, 1, 118, z)) {
      std::printf("above=%u below=%u\n", elemora::ElementAbove(z), elemora::ElementBelow(z));
    } else if (op == "grid" && ReadNumber(in, 1, 118, z)) {
      const elemora::GridPosition at = elemora::GridPositionOf(z);
      std::printf("column=%d row=%d\n", at.column, at.row);
    } else if (op == "hit") {
      int column = 0, row = 0;
      // The bounds are wide and include negatives so that positions with no element can be asked
      // for too; those print "element=none".
      if (!ReadNumber(in, -1000, 1000, column) || !ReadNumber(in, -1000, 1000, row)) {
        std::printf("error bad line: %s\n", line.c_str());
        continue;
      }
      const uint16_t hit = elemora::HitGridAt(column, row);
      if (hit == elemora::kNoElement) {
        std::printf("element=none\n");
      } else {
        std::printf("element=%u\n", hit);
      }
    } else if (op == "order") {
      std::string key;
      in >> key;
      // Stands when the line names no language.
      int language = 1;
      std::string rest;
      if (in >> rest) {
        // The word gets a stream of its own so ReadNumber can check it. -1 lies outside 0..255 and
        // so marks a language that was given but unreadable, such as 300.
        std::istringstream number(rest);
        if (!ReadNumber(number, 0, 255, language)) language = -1;
      }
      // An unknown key also ends up as kNumber, so "order mass" looks like "order number" here;
      // the next test tells them apart by the text.
      const elemora::SortKey k = key == "symbol"   ? elemora::SortKey::kSymbol
                                 : key == "weight" ? elemora::SortKey::kWeight
                                 : key == "name"   ? elemora::SortKey::kName
                                                   : elemora::SortKey::kNumber;
      // This must come before the cast to uint32_t below, which would turn -1 into a huge language
      // number.
      if ((key != "number" && k == elemora::SortKey::kNumber) || language < 0) {
        std::printf("error bad line: %s\n", line.c_str());
        continue;
      }
      const uint16_t* order = elemora::SortOrder(k, static_cast<uint32_t>(language));
      for (int i = 0; i < elemora::kElementCount; ++i) std::printf(i == 0 ? "%u" : " %u", order[i]);
      std::printf("\n");
    } else if (op == "picture" && ReadNumber(in, 1, 118, z)) {
      PrintPicture(z);
    } else if (op == "status" && ReadNumber(in, 1, 118, z)) {
      std::printf("status %s\n", elemora::StatusText(z).c_str());
    } else {
      std::printf("error bad line: %s\n", line.c_str());
    }
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(elemora, "elemora", "< QUERIES (element data: element, neighbours, grid, hit, order, picture, status)",
                RunElemora);
