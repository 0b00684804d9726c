// The Graph Format's background picture: a picture item (item type 77) of
// main memory named by the list "StupPict" of "system" (element 0 its
// folder, element 1 its name, strings of 12 bytes). The graph window draws
// it behind the graphs while setup bytes 19 (shown) and 20 (chosen) are
// both 1; the Graph Format dialog's Background row chooses it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

struct PictureItemName {
  std::string folder;
  std::string name;
};

// The picture StupPict names; false when either element is missing, not a
// string or empty.
bool ReadBackgroundPicture(PictureItemName* picture);
// Writes StupPict (a new list with the two names) and sets bytes 19 and 20
// to 1; 0, or the store's code with the old list and bytes as they were.
int32_t ChooseBackgroundPicture(const PictureItemName& picture);
// The picture stays named but is no longer shown (byte 19 to 0).
void HideBackgroundPicture();
// True while a named picture is shown (bytes 19 and 20 both 1).
bool BackgroundPictureShown();

// The picture items the user can choose: those of "main", "library" and
// the folders the user made, folder by folder in the folder table's order,
// each folder's items in its order.
std::vector<PictureItemName> ListPictureItems();

}  // namespace shell
