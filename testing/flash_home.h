// A temporary home folder behind the flash drive for one test, with a fresh
// calculator state (storage memory and main memory) in the global file
// system. The home folder setting is cleared again when the object goes.
#pragma once

#include <string>

#include "testing/temp_folder.h"

namespace qvtesting {

class FlashHome {
 public:
  FlashHome();
  ~FlashHome();
  FlashHome(const FlashHome&) = delete;
  FlashHome& operator=(const FlashHome&) = delete;

  // The host path of a name relative to the home folder ("" the folder).
  std::string Host(const std::string& relative) const;
  // The temporary folder that holds the home folder (and room beside it).
  std::string Outside(const std::string& name) const;
  void Write(const std::string& relative, const std::string& contents) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  TempFolder folder_;
};

}  // namespace qvtesting
