/*
 * Thin wrappers over the dlopen family that tolerate a null handle.
 */
#include "platform/dynamic_library.h"

#include <dlfcn.h>

namespace platform {

LibraryHandle LoadLibraryByName(const std::string& name) {
  return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindExport(LibraryHandle library, const std::string& symbol) {
  // glibc takes a null handle as RTLD_DEFAULT and would search the whole program.
  if (library == nullptr) return nullptr;
  return dlsym(library, symbol.c_str());
}

void ReleaseLibrary(LibraryHandle library) {
  if (library != nullptr) dlclose(library);
}

}  // namespace platform
