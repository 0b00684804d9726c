/*
 * Refuses a chart record by putting the stream in error before returning false.
 */
#include "sheet/model/chart_record_standin.h"

#include "storage/stream/qv_read_file.h"

bool ReadSheetChartRecordStandin(QVReadFile& file) {
  file.SetFormatError();
  return false;
}
