// Folder storage/messages: the calculator's message tables by language and
// the hooks for message texts and the message box. It calls nothing above
// the objects library.
//
// Message texts by id in the calculator languages. Every text the calculator
// shows in its own windows is addressed by a message id 0..3191; each
// language has one constant table of zero-terminated calculator-text strings
// (null where an id has no text in that language).
#pragma once

#include <cstdint>

constexpr int32_t kMessageTableSize = 3192;

// Language codes: 0 and 1 English, 2 French, 3 German, 4 Finnish, 5 Spanish.
// With kind 1 stores the code and returns 1; any other kind changes nothing
// and returns 0. The code starts as 0.
int SetMessageLanguage(int32_t languageCode, int32_t kind);

// With kind 1 and a language code 0..5: writes the id's entry (null when the
// id has no text, also for ids outside the table) and returns 1. Other
// language codes: writes an empty string and returns 0. Any other kind:
// writes nothing and returns 0.
int LookUpMessage(int32_t id, const char** text, int32_t kind);
