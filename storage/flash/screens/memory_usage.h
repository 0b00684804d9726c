// The System application's memory-usage lists (one row per main-memory
// category, one row per notebook file of the storage memory) and the
// clearing of the flash drive by the initialisation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/flash/notebook_names.h"

class ProgressPopupRef;

struct MemoryCategory {
  const char* name;
  const char* label;
  uint16_t labelMessage;
};
// The 25 main-memory categories in table order.
extern const MemoryCategory kMemoryCategories[25];

struct MemoryUsageRow {
  uint8_t marker = 0;  // 1 for the row that cannot be deleted
  uint8_t kind = 0;    // 0 main-memory category, 1 notebook file
  std::string name;
  int32_t index = -1;
  uint32_t size = 0;

  // Copies the name, computes the size (SetSize) and stores the index.
  void SetName(const std::string& text, int32_t rowIndex, uint32_t givenSize);
  void SetSize(uint32_t givenSize);
};

struct MemoryUsageList {
  std::vector<MemoryUsageRow> rows;
  uint32_t count = 0;
  uint32_t freeAmount = 0;  // bytes of main memory, or kilobytes of storage
  std::unique_ptr<WshfFileList> notebooks;

  MemoryUsageRow* Row(uint32_t i);
  void Release();
};

// The size of a category as the shell computes it from the category name;
// the System application installs its computation (the default answers 0).
using CategorySizeFn = uint32_t (*)(const char* category);
void SetCategorySizeHook(CategorySizeFn hook);

void BuildCategoryUsage(MemoryUsageList& list, bool withProgress);
void BuildNotebookUsage(MemoryUsageList& list, bool withProgress);
// Deletes the notebook file of list entry i (1-based, as the file list
// counts); true when it was deleted.
bool DeleteNotebookRow(MemoryUsageList& list, int32_t i);
void DeleteAllNotebooks(MemoryUsageList& list);

// Deletes every entry of the flash drive's root folder (read-only files
// too), keeping files ending in ".q2a" or ".lng" when asked; counts each
// entry into counter and moves the progress reference by counter / total.
int ClearFlashDrive(ProgressPopupRef* progress, uint32_t* counter, uint32_t total, bool keepAddins);
