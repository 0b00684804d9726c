// The argument readers of the Statistics application's Program commands.
#include "apps/statistics/commands/stat_program_readers.h"

#include <cstring>

#include "apps/statistics/commands/stat_graph_keywords.h"
#include "statistics/commands/app_services.h"
#include "statistics/commands/argument_readers.h"
#include "statistics/hypothesis/work_variables.h"
#include "storage/memory/main_memory.h"

// Being a destructor, this runs on early error returns too, so a command needs only one scope
// object declared before it reads its lists.
StatTemporaryScope::~StatTemporaryScope() { McsDeleteItem(kStatWorkFolder, kStatTempList); }

// The result is reset before anything is read, so after an error code it holds empty names and
// frequencyOne false. Only the frequency kind changes the scanner's mode; x and y lists are read
// alike.
uint16_t ParseListArgument(StatListKind kind, const char** cursor, StatListArgument* out, uint8_t* flags) {
  *out = StatListArgument{};
  ProgNameBuffer name;
  const uint16_t mode = kind == StatListKind::kFrequency ? kStatListNameFrequency : kStatListNameRequired;
  const uint16_t code = ReadStatListName(mode, cursor, &name, flags);
  if (code != 0) return code;
  std::memcpy(out->folder, name.folder, sizeof out->folder);
  std::memcpy(out->name, name.name, sizeof out->name);
  // A frequency read that succeeds but leaves no name is a frequency of one. For x and y lists the
  // flag stays false.
  out->frequencyOne = kind == StatListKind::kFrequency && name.name[0] == 0;
  return 0;
}

// Tokens are compared high byte first: 0xE494 matches the bytes E4, 94. Without the casts, a
// signed char above 0x7F would turn negative and never match.
bool StatArgumentIsToken(const char* text, uint32_t length, uint16_t token) {
  return length == 2 && static_cast<uint8_t>(text[0]) == (token >> 8) &&
         static_cast<uint8_t>(text[1]) == (token & 0xFF);
}

uint16_t ParseStatOption(uint8_t option, const char** cursor, uint32_t* out, uint8_t* flags) {
  *out = 0;
  if (option == kStatOptionOnOff) {
    uint8_t on = 0;
    const uint16_t code = StatReadOnOff(cursor, flags, &on);
    *out = on;
    return code;
  }
  char text[16];
  uint32_t length = 0;
  if (uint16_t code = ProgReadRawArgument(cursor, text, sizeof text, &length, flags)) return code;
  if ((*flags & kProgArgPresent) == 0) return 0;
  // At most three digits follow the "y", so the number cannot pass 999 or overflow; "y12" runs 0,
  // 1, 12.
  if (length < 2 || length > 4 || text[0] != 'y' || text[1] == 't') return 2;
  uint32_t number = 0;
  for (uint32_t i = 1; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return 2;
    number = number * 10 + static_cast<uint32_t>(text[i] - '0');
  }
  *out = number;
  return 0;
}

// The default mark is set before the read, so it also stands when an error is returned.
uint16_t ParseMarkArgument(const char** cursor, uint32_t* mark, uint8_t* flags) {
  *mark = 1;
  char text[16];
  uint32_t length = 0;
  if (uint16_t code = ProgReadRawArgument(cursor, text, sizeof text, &length, flags)) return code;
  if ((*flags & kProgArgPresent) == 0) return 0;
  for (const StatGraphKeyword& keyword : kStatGraphMarks)
    if (StatArgumentIsToken(text, length, keyword.token)) {
      *mark = keyword.value;
      return 0;
    }
  return 2;
}
