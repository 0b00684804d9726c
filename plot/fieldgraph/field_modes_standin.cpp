// Stand-in for the interaction modes of the field graph (select, pan,
// trace, value, point and modify, with their cursors): until they land the
// window's select mode answers its kind and uses no event, so keys reach
// the window's own handling.
#include "plot/fieldgraph/field_graph_window.h"

namespace {

class FieldSelectModeStandin : public TZWMode {
 public:
  explicit FieldSelectModeStandin(TZWindowWithPMode* window) : TZWMode(window) {}
  FieldSelectModeStandin(const FieldSelectModeStandin&) = default;
  int32_t Kind() override { return kFieldModeSelect; }
  TZWMode* Clone() override { return new FieldSelectModeStandin(*this); }
};

}  // namespace

TZWMode* NewFieldSelectMode(VFieldGraphWindow* window) { return new FieldSelectModeStandin(window); }
