#pragma once

// Main-memory items kept in the program's own memory while stores replace
// them, so that a group of stores that fails part-way can be undone.
// Keeping one needs no room in main memory (a copy or a rename there needs
// room for the whole item, which a nearly full memory lacks), so the
// previous items stay what the user has until their replacements are
// written.

#include <cstdint>
#include <string>
#include <vector>

class McsKeptItems {
 public:
  // Takes a copy of the item as it is now (or notes that there is none).
  void Keep(const char* folder, const char* name);
  // Puts every kept item back as it was, one that was absent deleted;
  // the first failing main-memory code, else 0.
  int32_t PutBack() const;

 private:
  struct Kept {
    std::string folder;
    std::string name;
    bool existed = false;
    uint8_t type = 0;
    uint8_t flags = 0;
    std::vector<uint8_t> bytes;
  };
  std::vector<Kept> items_;
};
