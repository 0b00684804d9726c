// The slider records from any bytes (a state or exchange file brings them
// into main memory as they are): "SLD_GRA1".."SLD_GRA3", "SLD_GEO1" ..
// "SLD_GEO4" and "SLD_INFO" hold the input's bytes; every record is read
// (a record read without error is one a slider can use), and the slider
// window of a graph owner and of each Geometry owner is built from them,
// shown, stepped by its keys, drawn and closed.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "apps/graphtable/graph_table_services.h"
#include "apps/graphtable/records/graph_functions.h"
#include "fuzz/fuzz_entries.h"
#include "guikit/core/peg_message.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/sliders/float_slider_window.h"
#include "plot/sliders/slider_records.h"
#include "storage/memory/main_memory.h"
#include "numbers/obcd.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

constexpr const char* kRecordNames[7] = {"SLD_GRA1", "SLD_GRA2", "SLD_GRA3", "SLD_GEO1",
                                         "SLD_GEO2", "SLD_GEO3", "SLD_GEO4"};

void StartSliderStore() {
  static bool started = false;
  if (started) return;
  started = true;
  shell::InstallSystemShell();
  InstallGraphWindowServices();
  graphtable::InstallGraphTableServices();
  McsInitArena();
  if (!shell::StartAlgebraKernel()) std::abort();
  shell::RecreateSystemDefaults();
  // Every question (overwrite a variable?) is answered with Cancel.
  shell::SetBoxRunner([](const char*, const char*, uint16_t) { return uint32_t{kButtonCancel}; });
  graphtable::GraphAttributes a;
  a.type = 3123;
  a.selected = 1;
  graphtable::StoreGraphFunction(1, a, "a*x^2+b*x+c", nullptr, nullptr);
}

void Key(FloatSliderWindow& window, uint16_t code) {
  PegMessage key(kMsgKey, &window);
  key.SetKey(code);
  window.HandleKey(key);
}

}  // namespace

std::string SliderRecordsFuzzSeed() {
  StartSliderStore();
  std::string seed;
  for (const char* name : kRecordNames) {
    SliderRecord record;
    std::strncpy(record.name, name[4] == 'R' ? "a" : "Angle", 8);
    BcdFromInt32(2, &record.value);
    BcdFromInt32(-10, &record.minimum);
    BcdFromInt32(10, &record.maximum);
    BcdFromInt32(1, &record.step);
    record.colour = 0xB59F;
    uint8_t bytes[64];
    std::memcpy(bytes, &record, sizeof bytes);
    SwapSliderRecordWords(bytes);
    seed.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  const uint8_t info[12] = {0x00, 0x95, 0x01, 0x1E, 0x01, 0x3B, 0x01, 0x7F, 0x01, 0, 0, 0};
  seed.append(reinterpret_cast<const char*>(info), sizeof info);
  return seed;
}

int FuzzSliderRecords(const uint8_t* data, size_t size) {
  StartSliderStore();
  // Each item takes its share of the input, as short as the input leaves it.
  size_t at = 0;
  for (int i = 0; i < 8; ++i) {
    const char* name = i < 7 ? kRecordNames[i] : kSliderInfoName;
    McsDeleteItem(kSliderFolder, name);
    const size_t want = i < 7 ? 64 : 12;
    const size_t take = at < size ? std::min(want, size - at) : 0;
    if (take > 0) McsStoreItem(kSliderFolder, name, kSliderItemType, static_cast<uint32_t>(take), data + at);
    at += take;
  }
  for (const char* name : kRecordNames) {
    SliderRecord record;
    if (ReadSliderRecord(name, record) == 0 && !IsUsableSliderRecord(record)) std::abort();
  }
  SliderInfoRecord info;
  ReadSliderInfo(kSliderInfoName, info);
  qvtest::KitRun run;
  for (uint16_t kind : {uint16_t{0}, uint16_t{2}, uint16_t{3}, uint16_t{4}, uint16_t{5}}) {
    uint32_t error = 0;
    auto window = std::make_unique<FloatSliderWindow>(PegRect::Make(0, 100, 319, 400), nullptr, kind, 0, &error,
                                                      kind >= 2 ? "3" : "");
    if (error != 0) {
      if (window->RowCount() != 0) std::abort();
      continue;
    }
    window->SetShown(true);
    for (uint16_t code : {uint16_t{609}, uint16_t{608}, uint16_t{607}, uint16_t{606}, uint16_t{609}}) Key(*window, code);
    run.DrawAll();
    run.Flush();
    window->SetShown(false);
  }
  run.Flush();
  return 0;
}
