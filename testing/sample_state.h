// A calculator state with something of every kind in it, for tests of the
// state file, memory images and byte order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FlashFileSystem;

namespace qvtesting {

// Gives the file system a fresh state (and makes its block current), then
// stores main-memory items of the types whose byte order is converted and
// storage folders and files with binary contents.
void FillSampleState(FlashFileSystem& fs);

// Every main-memory item as "folder/name type size" and every storage file
// as "folder\name type attributes size checksum", one a line.
std::vector<std::string> DescribeState(FlashFileSystem& fs);

// The whole data of an item of the file system's block ("" when absent).
std::string ItemBytes(FlashFileSystem& fs, const char* folder, const char* name);

}  // namespace qvtesting
