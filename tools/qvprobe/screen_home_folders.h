// `qvprobe screen --home DIR` without a state file: DIR stands in for the
// storage memory's folders as well. Each sub-folder NAME.SHF of DIR is read
// into the storage memory before the run, and after it every storage folder
// that holds files is written back as DIR/NAME/FILE (so the notebook's work
// file of an exit is DIR/main.SHF/Worksheaf Save.WSX).
#pragma once

#include <string>

// Reads DIR's *.SHF sub-folders into the storage memory; false with the
// reason in error when one cannot be read.
bool LoadHomeStorageFolders(const std::string& dir, std::string* error);
// Writes the storage folders that hold files into DIR (each file replaced
// only once all of it is written); false with the reason in error.
bool SaveHomeStorageFolders(const std::string& dir, std::string* error);
