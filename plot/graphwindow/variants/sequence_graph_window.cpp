// The sequence graph window (window kind 3000): the sequence-type selector
// in its toolbar, and the Sequence application's windows opened from it.
#include "framework/framework_services.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "plot/graphwindow/generated/sequence_graph_window_menus.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "system/applications.h"

namespace {

constexpr uint16_t kSequenceToolStyle = 0x8000;
constexpr uint8_t kSequenceToolType = 12;
constexpr struct {
  uint16_t id;
  const char* label;
} kSequenceButtons[] = {{210, "EDIT"}, {1905, "VIEW"}, {3006, "TABL"}, {216, "SEQ"}};
// The order matters: the stored sequence type is used as an index into these entries, so type 2
// shows "an".
constexpr struct {
  uint16_t id;
  const char* label;
} kSequenceTypes[] = {{3104, "an+1"}, {3105, "an+2"}, {3106, "an"}, {3107, "bn"}, {3108, "cn"}};

}  // namespace

SequenceGraphWindow::SequenceGraphWindow(const PegRect& rect, QVMainFrame* frame) : GraphWindow(rect, frame, 0) {
  windowKind_ = kSequenceGraphVariant;
}

const PegMenuDescription* SequenceGraphWindow::GetMenuDescription() { return kSequenceGraphWindowMenusDescription; }

void SequenceGraphWindow::ShowStoredType() {
  if (selector_ == nullptr) return;
  const int32_t type = StatServices().sequenceType();
  // A stored type outside 0 to 4 falls back to the first entry: 7 would show "an+1".
  selector_->SelectItem(type >= 0 && type < 5 ? type : 0);
}

void SequenceGraphWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The first button's id tells that the toolbar is already filled, which keeps a repeated call
  // from building a second selector.
  if (toolbar == nullptr || toolbar->FindChildById(kSequenceButtons[0].id, false) != nullptr) return;
  auto* bar = dynamic_cast<QVWindow*>(toolbar);
  auto append = [&](PegBitmapButton* button) {
    if (bar != nullptr) bar->AppendButton(button, false);
    else toolbar->AddChild(button, false);
  };
  // The entries must be filled before the selector is built from them. Five of the six array
  // elements are set; the last keeps its initial value.
  for (size_t i = 0; i < 5; ++i) typeStates_[i] = {ToolbarLabelPicture(kSequenceTypes[i].label), kSequenceTypes[i].id};
  PegRect rect = GetToolbarButtonRect();
  selector_ = new QVDropDownButton(rect, typeStates_, 1, 1, 1, kSequenceToolStyle);
  append(selector_);
  // Possible only now: until selector_ is set, ShowStoredType returns without doing anything.
  ShowStoredType();
  for (const auto& b : kSequenceButtons)
    append(new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id, kSequenceToolStyle,
                               kSequenceToolType, true));
}

void SequenceGraphWindow::OnActivate() {
  GraphWindow::OnActivate();
  // The stored type may have changed while another window was active, so the selector is read from
  // it again.
  ShowStoredType();
}

int32_t SequenceGraphWindow::HandleMessage(const PegMessage& message) {
  for (uint16_t id : {uint16_t{3104}, uint16_t{3105}, uint16_t{3106}, uint16_t{3107}, uint16_t{3108}, uint16_t{3006},
                      uint16_t{210}, uint16_t{216}}) {
    if (!IsVariantCommand(message, id)) continue;
    // The command id doubles as the id of the window to open, for the five sequence types as well
    // as for the table, the editor and the Sequence application. View Window (1905) is not in the
    // list and goes to the base class.
    shell::CreateModuleWindow(id, nullptr, true, 0);
    return 0;
  }
  if (message.type == PegSignalType(1914, kSignalClicked)) {
    // The selector is brought back to the stored type before the base class handles the click,
    // whose result is not passed on.
    ShowStoredType();
    GraphWindow::HandleMessage(message);
    return 0;
  }
  return GraphWindow::HandleMessage(message);
}
