// Lookup in the generated message tables.
#include "storage/messages/message_tables.h"

#include <iterator>

#include "storage/generated/message_table_data.h"

// Ties the generated tables to the limit that LookUpMessage tests, so an accepted id cannot index
// past a table.
static_assert(message_data::kTableSize == kMessageTableSize);

namespace {
int32_t g_languageCode = 0;
}

int SetMessageLanguage(int32_t languageCode, int32_t kind) {
  if (kind != 1) return 0;
  // The code is stored unchecked; LookUpMessage tests its range at each call.
  g_languageCode = languageCode;
  return 1;
}

int LookUpMessage(int32_t id, const char** text, int32_t kind) {
  if (kind != 1) return 0;
  if (g_languageCode < 0 || g_languageCode >= static_cast<int32_t>(std::size(message_data::kByLanguageCode))) {
    *text = "";
    return 0;
  }
  const message_data::Table& table = *message_data::kByLanguageCode[g_languageCode];
  *text = (id >= 0 && id < kMessageTableSize) ? table[id] : nullptr;
  return 1;
}
