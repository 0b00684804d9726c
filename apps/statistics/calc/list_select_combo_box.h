// The combo boxes through which the statistics dialogs choose a list
// variable: list1 to list6, then every other list of the list editor's
// columns (and the current list when no column holds it), optionally with
// the frequency item "1" at the head; the two subclasses put "Off" (and
// "On") in front of the lists.
#pragma once

#include <cstdint>
#include <string>

#include "apps/statistics/calc/calc_text_combo_box.h"

// Item ids: 1 to 6 list1 to list6, then one id per further list in column
// order, the current list, then "1". An excluded id is handed out without
// an item, so the other ids stay the same.
inline constexpr uint16_t kListSelectOffId = 5000;
inline constexpr uint16_t kListSelectOnId = 5001;

class ListSelectComboBox : public CalcTextComboBox {
 public:
  // excluded: a 0-terminated array of item ids, or null. ignored is a word
  // the callers pass and nothing reads.
  ListSelectComboBox(const PegRect& rect, int32_t position, bool withOne, uint16_t id, uint16_t ignored,
                     const uint16_t* excluded);
  ~ListSelectComboBox() override;

  // Builds the items and selects the given position, or the current list
  // (folder and name, both may be null) when it is among them.
  void Fill(int32_t position, bool withOne, const uint16_t* excluded, const char* currentFolder,
            const char* currentName, bool showFolders);
  // The selected item as a folder and a list name (a keyword name becomes
  // its token's two bytes; a part longer than 8 bytes the empty text); true
  // when the name is "1".
  bool GetSelectedList(char folder[9], char name[9]);
  uint16_t IdCount() const { return idCount_; }
  // The text of an item for a list other than list1 to list6.
  static std::string ItemText(const char* folder, const char* name, bool showFolders);

 protected:
  ListSelectComboBox(const PegRect& rect, uint16_t id);
  // Puts an item at the head of the list.
  void AddHeadItem(const char* text, uint16_t itemId);

 private:
  uint16_t idCount_ = 0;
};

// "Off", then the lists.
class ListOrOffSelectComboBox : public ListSelectComboBox {
 public:
  ListOrOffSelectComboBox(const PegRect& rect, uint16_t id);
  ~ListOrOffSelectComboBox() override;
};

// "Off", "On", then the lists.
class OnOffListSelectComboBox : public ListSelectComboBox {
 public:
  OnOffListSelectComboBox(const PegRect& rect, uint16_t id, bool showFolders, const uint16_t* excluded);
  ~OnOffListSelectComboBox() override;
};
