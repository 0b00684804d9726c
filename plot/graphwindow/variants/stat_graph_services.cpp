/*
 * Keeps the single table of statistics and sequence hooks that the graph windows call through
 * StatServices. It starts with defaults that do nothing or report failure, and the setters replace
 * either the whole table or one group of hooks. A null pointer is never stored, so callers need no
 * test before a call.
 */
#include "plot/graphwindow/variants/stat_graph_services.h"

namespace {

constexpr uint16_t kButtonCancelled = 1003;

bool NothingPrepared(bool, StatGraphRecords* records) {
  *records = nullptr;
  // The caller owns the records after a call, so they are set to null before false is returned and
  // freeing them stays harmless.
  return false;
}
bool NoSecondKind() { return false; }
// Zero would mean that the graphs were drawn, so the default answers 1.
uint32_t NothingDrawn(GraphPlotEngine&) { return 1; }
void Nothing() {}
uint16_t DialogCancelled(int32_t, int32_t) { return kButtonCancelled; }
uint16_t CalculationCancelled(int32_t, int32_t, int32_t) { return kButtonCancelled; }
bool NoResults() { return false; }
void NoResultWindow(QVModuleWindow*) {}
void NoFlag(uint8_t) {}
void NoTable(void*) {}
bool NothingFromTable(void*) { return false; }
int32_t SequenceTypeZero() { return 0; }
bool NothingPreparedQuietly(StatGraphRecords* records) { return NothingPrepared(true, records); }

StatGraphServices Defaults() {
  // The values are matched to the members by position, so this list must follow the order of the
  // struct. The members after the last one listed, the distribution drawings and the regression
  // dialog, take the empty functions given in the struct itself.
  return StatGraphServices{NothingPrepared, NoSecondKind,   NothingDrawn,       Nothing,    DialogCancelled,
                           CalculationCancelled, NoResults, NoResultWindow,     Nothing,    NoFlag,
                           NoTable,         NothingFromTable, SequenceTypeZero, NothingPreparedQuietly};
}

StatGraphServices& Current() {
  // Built on the first call, so a setter may run during static initialisation without depending on
  // the order of the source files.
  static StatGraphServices services = Defaults();
  return services;
}

template <typename T>
void Take(T& to, T from) {
  if (from != nullptr) to = from;
}

}  // namespace

void SetStatGraphServices(const StatGraphServices* s) {
  StatGraphServices& c = Current();
  // This resets the hooks of the three partial setters too. A partial install must therefore come
  // after this call, or it is lost unless s carries the same hooks.
  c = Defaults();
  if (s == nullptr) return;
  Take(c.prepareStatGraphs, s->prepareStatGraphs);
  Take(c.isSecondStatGraphKind, s->isSecondStatGraphKind);
  Take(c.drawStatGraphs, s->drawStatGraphs);
  Take(c.clearStatResultVariables, s->clearStatResultVariables);
  Take(c.setStatGraphs, s->setStatGraphs);
  Take(c.setCalculation, s->setCalculation);
  Take(c.collectStatResults, s->collectStatResults);
  Take(c.fillStatResultWindow, s->fillStatResultWindow);
  Take(c.showRegressionResultDialog, s->showRegressionResultDialog);
  Take(c.clearStatGraphData, s->clearStatGraphData);
  Take(c.setStatGraphFunctionFlag, s->setStatGraphFunctionFlag);
  Take(c.freeStatGraphTable, s->freeStatGraphTable);
  Take(c.prepareStatGraphsFromTable, s->prepareStatGraphsFromTable);
  Take(c.sequenceType, s->sequenceType);
  Take(c.prepareStatGraphsQuietly, s->prepareStatGraphsQuietly);
  Take(c.setDistGraphFunction, s->setDistGraphFunction);
  Take(c.addDistShadedRegion, s->addDistShadedRegion);
  Take(c.plotDistPoint, s->plotDistPoint);
  Take(c.drawDistPointGraph, s->drawDistPointGraph);
  Take(c.writeDistLabel, s->writeDistLabel);
  Take(c.sendDistWindowMessage, s->sendDistWindowMessage);
}

void SetStatResultWindowServices(bool (*collect)(), void (*fill)(QVModuleWindow* window)) {
  // Without a reset first, a null argument leaves the present hook in place, and one of the two
  // can be replaced alone.
  Take(Current().collectStatResults, collect);
  Take(Current().fillStatResultWindow, fill);
}

void SetStatResultDialogService(void (*show)(int16_t type, int32_t form)) {
  Take(Current().showRegressionResultDialog, show);
}

void SetStatDistServices(const StatGraphServices* s) {
  StatGraphServices& c = Current();
  const StatGraphServices defaults = Defaults();
  // For a null s the defaults themselves become the source, so the same steps below serve both
  // cases.
  const StatGraphServices& from = s != nullptr ? *s : defaults;
  // The six drawing hooks return to their defaults before the new ones are taken, so a null member
  // ends as the empty default. The rest of the table is not touched.
  c.setDistGraphFunction = defaults.setDistGraphFunction;
  c.addDistShadedRegion = defaults.addDistShadedRegion;
  c.plotDistPoint = defaults.plotDistPoint;
  c.drawDistPointGraph = defaults.drawDistPointGraph;
  c.writeDistLabel = defaults.writeDistLabel;
  c.sendDistWindowMessage = defaults.sendDistWindowMessage;
  Take(c.setDistGraphFunction, from.setDistGraphFunction);
  Take(c.addDistShadedRegion, from.addDistShadedRegion);
  Take(c.plotDistPoint, from.plotDistPoint);
  Take(c.drawDistPointGraph, from.drawDistPointGraph);
  Take(c.writeDistLabel, from.writeDistLabel);
  Take(c.sendDistWindowMessage, from.sendDistWindowMessage);
}

// The reference is to the live table, so a caller that keeps it sees later installs.
const StatGraphServices& StatServices() { return Current(); }
