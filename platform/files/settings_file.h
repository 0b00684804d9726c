// The program's settings files ("Settings.ini", "WindowSettings.ini"): text
// files of [Section] headings and Key=Value lines in the user's configuration
// folder. Integers are stored as decimal text. A file is read whole and
// written whole through a temporary file and a rename, so a failed write
// leaves the old file as it was.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The folder of this program's settings: $XDG_CONFIG_HOME/veltrane-calculator,
// or ~/.config/veltrane-calculator; created when missing. Empty when neither
// variable is set or the folder cannot be made.
std::string SettingsFolder();

class SettingsFile {
 public:
  // Reads name (for example "Settings.ini") from the settings folder; a
  // missing or unreadable file gives no values.
  bool Load(const std::string& path);
  // Writes every value back (sections and keys in the order first seen).
  bool Save(const std::string& path) const;

  bool Has(const std::string& section, const std::string& key) const;
  std::string GetString(const std::string& section, const std::string& key, const std::string& fallback) const;
  // A value that is not a whole decimal number in range gives fallback.
  int32_t GetInt(const std::string& section, const std::string& key, int32_t fallback) const;
  void SetString(const std::string& section, const std::string& key, const std::string& value);
  void SetInt(const std::string& section, const std::string& key, int32_t value);

 private:
  using Section = std::vector<std::pair<std::string, std::string>>;
  std::vector<std::pair<std::string, Section>> sections_;
  Section* Find(const std::string& section);
  const Section* Find(const std::string& section) const;
};

}  // namespace platform
