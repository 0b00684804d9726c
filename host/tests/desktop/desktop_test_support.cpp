// Every desktop window test runs with a home directory of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "testing/temp_folder.h"

namespace {

// Every test gets a home directory of its own: the program makes its home
// folder (and keeps its state file) in the user's documents, which are the
// home directory when no desktop folders are set.
class OwnHomeDirectory : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    folder_ = std::make_unique<qvtesting::TempFolder>();
    setenv("HOME", folder_->Path("").c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (saved_ != nullptr) setenv("HOME", saved_->c_str(), 1);
    folder_.reset();
  }
  static std::unique_ptr<std::string> saved_;

 private:
  std::unique_ptr<qvtesting::TempFolder> folder_;
};

std::unique_ptr<std::string> OwnHomeDirectory::saved_;

const bool kOwnHomeDirectories = [] {
  if (const char* home = std::getenv("HOME")) OwnHomeDirectory::saved_ = std::make_unique<std::string>(home);
  ::testing::UnitTest::GetInstance()->listeners().Append(new OwnHomeDirectory);
  return true;
}();

}  // namespace
