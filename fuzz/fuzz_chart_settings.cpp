// The chart settings record of a stored sheet from any bytes: the read
// ends in an error or gives a record whose counts are at most 64 and whose
// stored form, written again, reads back to the same bytes.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_entries.h"
#include "numbers/obcd_values.h"
#include "sheet/model/charts/chart_settings.h"
#include "testing/memory_file_system.h"

namespace {

std::string Written(const CalcGraphSettings& s) {
  qvtesting::MemoryWriteFile writer;
  s.Write(writer);
  writer.Open();
  s.Write(writer);
  if (!writer.IsOk()) std::abort();
  return writer.Bytes();
}

}  // namespace

int FuzzChartSettings(const uint8_t* data, size_t size) {
  const uint16_t version = size > 0 && (data[0] & 1) != 0 ? 2 : 11;
  qvtesting::MemoryReadFile reader(std::string(reinterpret_cast<const char*>(data), size));
  reader.SetVersion(version);
  CalcGraphSettings read{SpreadGraphDefinition()};
  read.Read(reader);
  if (!reader.IsOk()) return 0;
  if (read.RegressionCount() > 64 || read.SeriesModeCount() > 64) std::abort();
  const std::string once = Written(read);
  qvtesting::MemoryReadFile again(once);
  again.SetVersion(11);
  CalcGraphSettings back{SpreadGraphDefinition()};
  back.Read(again);
  if (!again.IsOk() || Written(back) != once) std::abort();
  return 0;
}

std::string ChartSettingsFuzzSeed() {
  CalcGraphSettings s{SpreadGraphDefinition()};
  s.chartType = 12;
  s.SetRegressionCount(2);
  s.SetRegression(0, {1, 1, 0});
  s.SetRegression(1, {11, 2, 0});
  s.SetSeriesModeCount(1);
  s.SetSeriesMode(0, 2);
  s.binWidth = ObcdFromInt(5);
  return Written(s);
}
