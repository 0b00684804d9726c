// Finding a saved item in the running calculator and producing the header
// and data blocks of its exported-data file.
#pragma once

#include <cstdint>
#include <string>

namespace exchange {

// The blocks of the variable folder/name ('_MCS') or of the storage file
// folder\name ('_FLS'); false when there is no such item or it cannot be
// read. The variable "summary" of "system" is never exported.
bool FindReexportItem(const std::string& folder, const std::string& name, uint32_t tag, std::string& header,
                      std::string& data);

}  // namespace exchange
