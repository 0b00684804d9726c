// Graph memories and graph-function items from any bytes (a state or
// exchange file brings them into main memory as they are). A graph memory
// is checked by GraphMemoryFits and recalled: the only answers are 0, 1, 4
// and 32, and what it recalls is found again. A function item is looked up
// by FindGraphFunctionByNumber: its texts, when given, end inside the item.
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/graphtable/graph_table_services.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_memory.h"
#include "fuzz/fuzz_entries.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"

namespace {

void StartGraphStore() {
  static bool started = false;
  if (started) return;
  started = true;
  shell::InstallSystemShell();
  InstallGraphWindowServices();
  graphtable::InstallGraphTableServices();
  McsInitArena();
  if (!shell::StartAlgebraKernel()) std::abort();
  shell::RecreateSystemDefaults();
  shell::ResetApplicationData("Graph");
}

// The bytes as an item (its size cut to a multiple of 4); false when none is left.
bool StoreBytes(const char* folder, const char* name, uint8_t type, const uint8_t* data, size_t size) {
  const uint32_t stored = static_cast<uint32_t>(size > 60000 ? 60000 : size) & ~3u;
  return stored != 0 && McsStoreItem(folder, name, type, stored, data) == 0;
}

// A found text must end inside the item it was read from.
void CheckText(const uint8_t* text) {
  if (text == nullptr) return;
  uint8_t* base = McsGetArenaBase();
  if (text < base) std::abort();
  QVString shown;
  graphtable::DetokeniseToQVString(&shown, text);
}

}  // namespace

std::string GraphMemoryFuzzSeed() {
  StartGraphStore();
  graphtable::GraphAttributes a;
  a.type = 3123;
  a.selected = 1;
  graphtable::StoreGraphFunction(1, a, "x^2-1", nullptr, nullptr);
  a.type = 3124;
  graphtable::StoreGraphFunction(2, a, "cos(t)", "sin(t)", nullptr);
  graphtable::StoreGraphMemory("main", "GSeed");
  uint8_t* data = nullptr;
  uint32_t size = 0;
  std::string seed;
  if (McsFindItem("main", "GSeed", nullptr, nullptr, &data, &size) == 0) seed.assign(reinterpret_cast<char*>(data), size);
  McsDeleteItem("main", "GSeed");
  graphtable::DeleteAllGraphFunctions();
  return seed;
}

int FuzzGraphMemory(const uint8_t* data, size_t size) {
  StartGraphStore();
  if (!StoreBytes("main", "GFuzz", graphtable::kGraphMemoryItemType, data, size)) return 0;
  graphtable::GraphMemoryFits("main", "GFuzz");
  const int32_t code = graphtable::RecallGraphMemory("main", "GFuzz");
  if (code != 0 && code != 1 && code != 4 && code != 32) std::abort();
  for (uint32_t n = 1; n <= graphtable::kGraphFunctionCount; ++n) {
    const uint8_t* text1 = nullptr;
    const uint8_t* text2 = nullptr;
    graphtable::GraphAttributes attributes;
    graphtable::FindGraphFunctionByNumber(n, &text1, &text2, &attributes);
    CheckText(text1);
    CheckText(text2);
  }
  graphtable::DeleteAllGraphFunctions();
  McsDeleteItem("main", "GFuzz");
  return 0;
}

int FuzzGraphFunctionItem(const uint8_t* data, size_t size) {
  StartGraphStore();
  if (!StoreBytes("system", "y1", 72, data, size)) return 0;
  const uint8_t* text1 = nullptr;
  const uint8_t* text2 = nullptr;
  graphtable::GraphAttributes attributes;
  uint8_t* item = nullptr;
  uint32_t itemSize = 0;
  McsFindItem("system", "y1", nullptr, nullptr, &item, &itemSize);
  if (graphtable::FindGraphFunctionByNumber(1, &text1, &text2, &attributes) != 0 && text1 != nullptr) {
    if (text1 < item || text1 >= item + itemSize || std::memchr(text1, 0, static_cast<size_t>(item + itemSize - text1)) == nullptr)
      std::abort();
    CheckText(text1);
  }
  graphtable::DeleteGraphFunction(1);
  return 0;
}
