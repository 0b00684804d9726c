// Loading a shared library at run time and looking up an exported function.
#pragma once

#include <string>

namespace platform {

// An opaque handle to a loaded library; nullptr when none.
using LibraryHandle = void*;

// Loads the library by file name through the system's ordinary search.
// Returns nullptr when it cannot be loaded.
LibraryHandle LoadLibraryByName(const std::string& name);

// Looks an exported symbol up; nullptr when the library does not export it.
void* FindExport(LibraryHandle library, const std::string& symbol);

// Releases a library loaded by LoadLibraryByName.
void ReleaseLibrary(LibraryHandle library);

}  // namespace platform
