// A distribution's values for tests and benchmarks: the result and argument
// texts by label from a fixed map (an absent label gives the empty text),
// no list arguments and no last choice.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "apps/statistics/wizard/distribution.h"

namespace qvtesting {

class DistValueMap : public DistValueSource {
 public:
  explicit DistValueMap(std::map<std::string, std::string> v) : values_(std::move(v)) {}
  std::string ResultText(const std::string& label) const override { return Find(label); }
  std::string ArgumentText(const std::string& label) const override { return Find(label); }
  int LastChoice() const override { return 0; }
  bool ListArgument(const std::string&, std::string*, std::string*) const override { return false; }
  bool AnovaList(int, std::string*, std::string*) const override { return false; }

 private:
  std::string Find(const std::string& label) const {
    auto found = values_.find(label);
    return found != values_.end() ? found->second : std::string();
  }
  std::map<std::string, std::string> values_;
};

}  // namespace qvtesting
