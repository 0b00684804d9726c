/*
 * Turns the lists chosen for an analysis of variance into one long value list with parallel level
 * lists, then runs the matching command on them. WizardListFromText resolves a shown list name to
 * a folder and a variable; RunWizardAnova sizes and creates the work lists, copies the elements
 * one by one and passes the command to RunWizardCommand. The work lists are shared storage under
 * fixed names, so each run deletes those of the run before.
 */
#include "apps/statistics/wizard/wizard_anova.h"

#include <cstring>
#include <vector>

#include "algebra/core/entries/image_numbers.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "apps/statistics/wizard/wizard_calculation.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_records.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kAnovaFolder = "library";
constexpr int32_t kAnovaNoList = 45;
constexpr int32_t kAnovaWrongType = 32;
constexpr int32_t kAnovaStatCalculation = 53;

// A list element read as a real: a real, or an expression image that is a
// real number.
int32_t AnovaElement(const std::string& folder, const std::string& name, uint32_t index, OBCD* value) {
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint8_t type = 0;
  if (McsGetListElement(folder.c_str(), name.c_str(), index, &size, &data, &type) != 0) {
    return kAnovaStatCalculation;
  }
  // The size is tested before the copy; a real element that is too short falls through and is
  // reported as a wrong type.
  if (type == kElementReal && size >= sizeof(OBCD)) {
    std::memcpy(value, data, sizeof(OBCD));
    return 0;
  }
  if (type != kElementImage) return kAnovaWrongType;
  // The converter takes the address of a writable pointer, so it works on a copy and not on the
  // stored element.
  std::vector<uint8_t> image(data, data + size);
  uint8_t* bytes = image.data();
  CasNumberRecord record;
  const uint32_t status = CasConvertImageNumber(&bytes, &record, 0);
  // The heap is reset before the status is tested, so the failing path is covered too; the number
  // is read from the local record.
  CasHeapReset();
  if (status != 0 || BcdTestZero(&record.im) != kBcdRelEqual) return kAnovaWrongType;
  *value = record.re;
  return 0;
}

int32_t AnovaWrite(const char* name, uint32_t index, const OBCD& value) {
  return McsWriteListElement(kAnovaFolder, name, sizeof(OBCD), index, kElementReal, value.b) == 0
             ? 0
             : kAnovaStatCalculation;
}

OBCD AnovaLevel(int level) {
  OBCD value;
  BcdFromInt32(level, &value);
  return value;
}

}  // namespace

bool WizardListFromText(const std::string& text, std::string* folder, std::string* name) {
  // System names are tried first, so they win over a variable of the same name in the current
  // folder.
  for (int n = 1; n <= 6; ++n) {
    if (text != ListNameText(SystemListName(n))) continue;
    *folder = kStatSystemFolder;
    *name = SystemListName(n);
    return true;
  }
  const size_t slash = text.find('\\');
  if (slash != std::string::npos) {
    *folder = text.substr(0, slash);
    *name = text.substr(slash + 1);
  } else {
    // The ninth byte stays zero, and the length is capped at 8 below, so a folder name of full
    // length is read correctly.
    char current[9] = {};
    uint8_t* entry = nullptr;
    uint8_t index = 0;
    if (McsGetCurrentFolder(current, &entry, &index) != 0) return false;
    *folder = std::string(current, strnlen(current, 8));
    *name = text;
  }
  return !name->empty() && name->size() <= 8 && !folder->empty() && folder->size() <= 8;
}

int32_t RunWizardAnova(const std::vector<WizardAnovaList>& lists, bool twoWay, StatCalcSetup* out) {
  const char* const names[] = {"AnovaA", "AnovaB", "AnovaD"};
  // Deletion comes before the checks, so a run that fails early still removes the old work lists.
  for (const char* name : names) McsDeleteItem(kAnovaFolder, name);
  if (lists.empty()) return kAnovaNoList;
  // The lengths are summed first because the work lists are created at their final size: lists of
  // 3 and 2 elements need 5.
  uint32_t total = 0;
  for (const WizardAnovaList& list : lists) {
    const int32_t length = ListLength(list.folder.c_str(), list.name.c_str());
    if (length < 0) return kAnovaStatCalculation;
    total += static_cast<uint32_t>(length);
  }
  for (const char* name : names) {
    // Comparing pointers is enough here, since name is taken from this same array.
    if (!twoWay && name == names[1]) continue;
    if (McsCreateList(kAnovaFolder, name, sizeof(OBCD), total, kElementReal) != 0) return kAnovaStatCalculation;
  }
  // This index runs on across the lists. With 3 and 2 elements at levels 1 and 2, AnovaA becomes
  // 1, 1, 1, 2, 2 beside the five values in AnovaD.
  uint32_t at = 0;
  for (const WizardAnovaList& list : lists) {
    const uint32_t length = static_cast<uint32_t>(ListLength(list.folder.c_str(), list.name.c_str()));
    for (uint32_t k = 0; k < length; ++k, ++at) {
      OBCD value;
      int32_t code = AnovaElement(list.folder, list.name, k, &value);
      if (code == 0) code = AnovaWrite("AnovaD", at, value);
      if (code == 0) code = AnovaWrite("AnovaA", at, AnovaLevel(list.levelA));
      if (code == 0 && twoWay) code = AnovaWrite("AnovaB", at, AnovaLevel(list.levelB));
      if (code != 0) return code;
    }
  }
  const std::string command = twoWay ? "TwoWayANOVA library\\AnovaA,library\\AnovaB,library\\AnovaD"
                                     : "OneWayANOVA library\\AnovaA,library\\AnovaD";
  return RunWizardCommand(command, out);
}
