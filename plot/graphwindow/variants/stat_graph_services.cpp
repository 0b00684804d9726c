#include "plot/graphwindow/variants/stat_graph_services.h"

namespace {

constexpr uint16_t kButtonCancelled = 1003;

bool NothingPrepared(bool, StatGraphRecords* records) {
  *records = nullptr;
  return false;
}
bool NoSecondKind() { return false; }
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
  return StatGraphServices{NothingPrepared, NoSecondKind,   NothingDrawn,       Nothing,    DialogCancelled,
                           CalculationCancelled, NoResults, NoResultWindow,     Nothing,    NoFlag,
                           NoTable,         NothingFromTable, SequenceTypeZero, NothingPreparedQuietly};
}

StatGraphServices& Current() {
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
  Take(c.clearStatGraphData, s->clearStatGraphData);
  Take(c.setStatGraphFunctionFlag, s->setStatGraphFunctionFlag);
  Take(c.freeStatGraphTable, s->freeStatGraphTable);
  Take(c.prepareStatGraphsFromTable, s->prepareStatGraphsFromTable);
  Take(c.sequenceType, s->sequenceType);
  Take(c.prepareStatGraphsQuietly, s->prepareStatGraphsQuietly);
}

const StatGraphServices& StatServices() { return Current(); }
