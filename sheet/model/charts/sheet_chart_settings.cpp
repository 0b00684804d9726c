// The sheet document's chart settings: its chart type, the definition
// handed to chart data, and the record read from the stored form.
#include <memory>

#include "sheet/model/charts/chart_settings.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/stream/qv_read_file.h"

uint32_t QVSpreadSheetDocument::ChartType() const {
  return chartSettings_ ? chartSettings_->chartType : 5;
}

SpreadGraphDefinition QVSpreadSheetDocument::ChartDefinition() {
  if (!chartSettings_) return SpreadGraphDefinition();
  SpreadGraphDefinition definition = chartSettings_->definition;
  definition.source.SetDocument(this);
  return definition;
}

void QVSpreadSheetDocument::ReadChartSettings(QVReadFile& file, const SheetRange& areaWords) {
  const SpreadGraphDefinition definition(nullptr, SheetRange{}, SheetRange{}, areaWords, seriesByRows_ ? 1 : 0);
  auto settings = std::make_unique<CalcGraphSettings>(definition);
  settings->Read(file);
  if (!file.IsOk()) return;
  settings->definition.dataRange.mode = areaWords.mode;
  settings->definition.dataRange.modeArgument = areaWords.modeArgument;
  chartSettings_.Assign(settings.release());
}
