/*
 * Turns script text into calculator bytes and hands programs to the store. Escapes are resolved
 * after the UTF-8 conversion, so a byte given as \xHH reaches the store unconverted.
 */
#include "host/script_text.h"

#include <cctype>

#include "apps/program/items/program_items.h"
#include "mathml/unicode_converter.h"

std::string ScriptUnescape(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    // Tested first, so \\x41 gives the four characters \x41 and not the byte 41.
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (line[i] == '\\' && i + 3 < line.size() && line[i + 1] == 'x' &&
               std::isxdigit(static_cast<unsigned char>(line[i + 2])) &&
               std::isxdigit(static_cast<unsigned char>(line[i + 3]))) {
      out += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += line[i];
    }
  }
  return out;
}

int32_t StoreScriptProgram(const char* folder, const char* name, uint32_t type, const std::string& text,
                           uint32_t* errorPos) {
  std::string rest = text;
  std::string params;
  if (rest.rfind("\\p", 0) == 0) {
    // With \pX\pX+1 the closing mark is at 3, the parameters are X and the body is X+1.
    const size_t close = rest.find("\\p", 2);
    // Nothing is stored and errorPos stays untouched.
    if (close == std::string::npos) return 2;
    params = ScriptUnescape(CalcTextFromUtf8(rest.substr(2, close - 2)));
    rest = rest.substr(close + 2);
  }
  const std::string body = ScriptUnescape(CalcTextFromUtf8(rest));
  return StoreProgText(folder, name, type, body.c_str(), params.c_str(), errorPos);
}
