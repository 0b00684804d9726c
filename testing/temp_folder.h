// A fresh temporary folder for one test, removed with everything in it when
// the object goes.
#pragma once

#include <string>

namespace qvtesting {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The path of a file name inside the folder ("" gives the folder itself).
  std::string Path(const std::string& name) const;

 private:
  std::string root_;
};

}  // namespace qvtesting
