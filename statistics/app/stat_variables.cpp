#include "statistics/app/stat_variables.h"

#include "numbers/obcd.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_records.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

StatTokenName StatResultName(uint16_t token) {
  return StatTokenName{{static_cast<char>(token >> 8), static_cast<char>(token & 0xFF), 0}};
}

void StatDeleteResultVariables() {
  for (const StatResultVariable& v : kStatResultVariables) StatVarDelete(v.token);
}

bool StatVarType(uint16_t token, uint8_t* itemType) {
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  const StatTokenName n = StatResultName(token);
  return McsFindItem(kStatSystemFolder, n.text, itemType, &record, &data, &size) == 0;
}

void StatVarDelete(uint16_t token) { McsDeleteItem(kStatSystemFolder, StatResultName(token).text); }

bool StatVarRead(uint16_t token, OBCD* value) {
  uint8_t type = 0;
  if (!StatVarType(token, &type)) {
    BcdSetError(14, value);
    return false;
  }
  if (type != kMcsTypeReal) {
    BcdSetError(32, value);
    return false;
  }
  if (McsReadNumberVariable(kStatSystemFolder, StatResultName(token).text, value) != 0) {
    BcdSetError(14, value);
    return false;
  }
  return true;
}

bool StatVarWrite(uint16_t token, const OBCD& value) {
  const StatTokenName n = StatResultName(token);
  const char* name = n.text;
  uint8_t type = 0;
  if (StatVarType(token, &type)) {
    if (type != kMcsTypeReal) return false;
    if (McsWriteItemData(kStatSystemFolder, name, 0, sizeof(OBCD), value.b) == 0) return true;
  }
  return McsCreateNumberVariable(kStatSystemFolder, name, &value) == 0;
}

uint32_t StatVarListLength(uint16_t token) {
  int32_t n = ListLength(kStatSystemFolder, StatResultName(token).text);
  return n > 0 ? static_cast<uint32_t>(n) : 0;
}

bool StatVarListRead(uint16_t token, uint32_t row, OBCD* value) {
  return ListReadReal(kStatSystemFolder, StatResultName(token).text, row, value) == 0;
}
