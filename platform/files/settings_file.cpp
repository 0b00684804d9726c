/*
 * Finds or makes the folder for the program's settings, and keeps a settings file in memory as
 * ordered lists of sections and their key-value pairs. Load parses text into those lists through
 * SetString, the getters search them in order by exact name, and Save writes the whole text
 * through WriteWholeFile. Changes stay in memory until Save is called.
 */
#include "platform/files/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/files/files.h"
#include "platform/files/user_folders.h"

namespace platform {
namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool MakeSettingsFolder(const std::string& path) {
  // EEXIST may stand for a plain file of that name, so stat confirms a folder; a link to a folder
  // passes.
  if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

}  // namespace

// An empty or relative XDG_CONFIG_HOME counts as unset and HOME is used. An absolute one that
// cannot be made gives "" without falling back to HOME.
std::string SettingsFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    // A configuration home that does not exist yet is made, with the folders
    // above it, private as the desktop's own would be: without it nothing
    // the program remembers (the state file it falls back to after a
    // damaged one) would outlive the run.
    base = xdg;
    if (!MakeFolderPath(base, 0700)) return "";
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != 0) {
    base = std::string(home) + "/.config";
    if (!MakeSettingsFolder(base)) return "";
  } else {
    return "";
  }
  const std::string folder = base + "/veltrane-calculator";
  return MakeSettingsFolder(folder) ? folder : "";
}

// The pointer reaches into sections_ and may dangle once another section is added there.
SettingsFile::Section* SettingsFile::Find(const std::string& section) {
  for (auto& [name, values] : sections_)
    if (name == section) return &values;
  return nullptr;
}

const SettingsFile::Section* SettingsFile::Find(const std::string& section) const {
  for (const auto& [name, values] : sections_)
    if (name == section) return &values;
  return nullptr;
}

bool SettingsFile::Load(const std::string& path) {
  sections_.clear();
  std::string text;
  if (!ReadWholeFile(path, text)) return false;
  std::istringstream in(text);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = Trim(line.substr(1, line.size() - 2));
      // A heading alone stores nothing; its section appears with its first key. A heading without
      // a name, "[]", leaves section empty, so the lines under it are skipped.
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || section.empty()) continue;
    // The first '=' divides the line, so "a=b=c" gives key "a" and value "b=c". A repeated key
    // keeps its first position and takes the last value, and a repeated heading adds to the same
    // section.
    SetString(section, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
  }
  return true;
}

bool SettingsFile::Save(const std::string& path) const {
  std::string text;
  for (const auto& [name, values] : sections_) {
    text += "[" + name + "]\n";
    for (const auto& [key, value] : values) text += key + "=" + value + "\n";
    text += "\n";
  }
  return WriteWholeFile(path, text.data(), text.size());
}

bool SettingsFile::Has(const std::string& section, const std::string& key) const {
  if (const Section* s = Find(section))
    for (const auto& [k, v] : *s)
      if (k == key) return true;
  return false;
}

std::string SettingsFile::GetString(const std::string& section, const std::string& key,
                                    const std::string& fallback) const {
  if (const Section* s = Find(section))
    for (const auto& [k, v] : *s)
      if (k == key) return v;
  return fallback;
}

int32_t SettingsFile::GetInt(const std::string& section, const std::string& key, int32_t fallback) const {
  const std::string text = GetString(section, key, "");
  if (text.empty()) return fallback;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // strtol stops at the first character that is no digit, so "12x" leaves end at 'x' and gives
  // fallback. The range test is needed where long has 64 bits: 4294967296 converts without an
  // error there but does not fit the result.
  if (errno != 0 || end == nullptr || *end != 0 || v < INT32_MIN || v > INT32_MAX) return fallback;
  return static_cast<int32_t>(v);
}

void SettingsFile::SetString(const std::string& section, const std::string& key, const std::string& value) {
  // Line breaks would end the value early on the next read.
  std::string clean;
  // Each break becomes one space, so a value holding "\r\n" gets two.
  for (char c : value) clean += (c == '\n' || c == '\r') ? ' ' : c;
  Section* s = Find(section);
  if (s == nullptr) {
    sections_.emplace_back(section, Section{});
    s = &sections_.back().second;
  }
  for (auto& [k, v] : *s) {
    if (k == key) {
      // Replaced in place, which keeps the key's position in the saved file.
      v = clean;
      return;
    }
  }
  s->emplace_back(key, clean);
}

void SettingsFile::SetInt(const std::string& section, const std::string& key, int32_t value) {
  SetString(section, key, std::to_string(value));
}

}  // namespace platform
