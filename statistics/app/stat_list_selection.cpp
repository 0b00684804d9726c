#include "statistics/app/stat_list_selection.h"

StatListSelection::StatListSelection() = default;

bool StatListSelection::Read(int32_t count) {
  count_ = 0;
  if (count < 0 || count > kStatSysDefaultCount) return false;
  for (int32_t k = 0; k < count; ++k)
    if (entries_[k].Load(static_cast<uint32_t>(k)) != 0) return false;
  graphSwitch_ = StatSysGetGraphSwitch();
  count_ = count;
  return true;
}

bool StatListSelection::Set() const {
  if (count_ == 0) return false;
  bool ok = true;
  for (int32_t k = 0; k < count_; ++k) ok = entries_[k].Save(static_cast<uint32_t>(k)) == 0 && ok;
  return StatSysSetGraphSwitch(graphSwitch_) && ok;
}
