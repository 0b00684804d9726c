// Texts of the headless scripts and the probe: escapes, and the line that
// stores a program ("FOLDER NAME TYPE TEXT" as `qvprobe prog store` reads it).
#pragma once

#include <cstdint>
#include <string>

// "\\" is one backslash and "\xHH" the byte HH; everything else stays.
std::string ScriptUnescape(const std::string& line);

// Stores the program of text: calculator text in UTF-8 with the escapes
// above, lines separated by \x0d, optionally preceded by the parameter list
// between two "\p". The store's code (a missing closing "\p" gives 2).
int32_t StoreScriptProgram(const char* folder, const char* name, uint32_t type, const std::string& text,
                           uint32_t* errorPos);
