/*
 * Routes each message of the calculus graph view either to its own handling, to the hook table its
 * kind filled in, or to the graph window underneath. The constructor installs the hooks first and
 * creates the graph tool afterwards, and the destructor drops the tool before it calls the release
 * hook. The cursor pad is painted into a bitmap layer of its own, with a timer that takes the
 * pressed look off again. Most follow-up drawing is posted as a refresh message, so the kind's
 * refresh hook decides what is put back on the picture.
 */
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/graph/cursor_pad_artwork.h"
#include "framework/draw_bracket.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_bitmap.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "storage/hooks/break_suppress.h"
#include "storage/objects/qv_string.h"

namespace diffcalc {

namespace {

// The pad has this layer to itself, so OnResize and OnPadTimer can clear it without touching the
// curves.
constexpr int kPadLayer = GraphBitmapWindow::kLayerE;
constexpr uint16_t kPadKeys[] = {13, 606, 607, 608, 609};

// The commands that go to the kind's command hook.
constexpr uint16_t kHookCommands[] = {1026, 1027, 1028, 1030, 1302, 1308, 1309, 1311, 1905, 1914, 3005, 3008,
                                      3012, 3035, 3037, 3038, 3118, 3303, 3304, 3305, 3306, 3307, 3308, 3309,
                                      3310, 3311, 3313, 3314, 3315, 3316};

// The cast gives null for a graph window that is not a calculus module, so FindModule can be asked
// about whichever window the engine works on.
IADiffCalcGraphModule* ModuleOf(GraphWindow* window) { return dynamic_cast<IADiffCalcGraphModule*>(window); }

::IADiffCalcGraphModule* FindModule(GraphWindow* window) { return ModuleOf(window); }

// The picture into the layer with its top-left corner at (column, row); the
// transparent pixels are left out.
void BlitIntoLayer(uint8_t* layer, const PegBitmap* picture, int32_t column, int32_t row) {
  if (layer == nullptr || picture == nullptr) return;
  const uint16_t* pixels = picture->Pixels16();
  for (int32_t y = 0; y < picture->height; ++y)
    for (int32_t x = 0; x < picture->width; ++x) {
      // The pixels lie row after row without padding: in a picture 22 wide, the pixel at x 3, y 2
      // is number 2 * 22 + 3 = 47.
      const uint16_t colour = pixels[y * picture->width + x];
      if (colour != kPadTransparent) WriteLayerPixel(column + x, row + y, layer, colour);
    }
}

}  // namespace

// The pad is a grid of three by three cells of 22 pixels, 66 in all, with the buttons in a cross:
// 606 at (22, 0), 608 at (0, 22), 609 at (44, 22), 607 at (22, 44). Key 13 takes the default, the
// middle cell at (22, 22).
PegPoint CursorPadButtonOffset(uint16_t key) {
  switch (key) {
    case 606: return {kPadButton, 0};
    case 607: return {kPadButton, 2 * kPadButton};
    case 608: return {0, kPadButton};
    case 609: return {2 * kPadButton, kPadButton};
    default: return {kPadButton, kPadButton};
  }
}

// The hooks are applied while graphTool_ is still null, so the code that applies a kind cannot use
// Tool() yet.
IADiffCalcGraphModule::IADiffCalcGraphModule(const PegRect& rect, IADiffCalcDocument* document, QVMainFrame* frame,
                                             uint8_t kind, uint8_t notifyPartnerOnFocus, uint8_t graphWindowFlag)
    : GraphWindow(rect, frame, graphWindowFlag),
      frame_(frame),
      notifyPartnerOnFocus_(notifyPartnerOnFocus),
      kind_(kind) {
  type_code = kGraphModuleKind;
  windowKind_ = kGraphModuleKind;
  // The calculus's graph views take no text dropped from another window.
  takesDrops_ = 0;
  if (document != nullptr) document_ = document;
  SetDiffCalcGraphModuleHook(FindModule);
  if (kind_ == 0) ApplyPlainKind(this);
  else ApplyPageKind(this);
  // DrawCursorPad draws only in Trace or in the temporary state over it, so the two kinds with a
  // pad have to start in Trace.
  if (kind_ == 2 || kind_ == 3) SetStateCode(kGraphTrace);
  // Without memory for the tool the view opens without its graphs.
  graphTool_.reset(new (std::nothrow) IADiffCalcGraphTool);
  // The engine must be set before ResetTraceStep, which reads the view window through it and
  // returns -1 without one.
  if (graphTool_ != nullptr) {
    graphTool_->SetEngine(Engine());
    graphTool_->SetBitmapWindow(BitmapWindow());
    graphTool_->ResetTraceStep();
  }
  panPrompt_ = 0;
  QVString text;
  // The function text is read once and kept, so FunctionText() gives the same answer for as long
  // as the view exists, even if the variable is stored anew.
  ReadTextVariable(kSystemFolder, kFunctionVariable, text);
  functionText_ = text.Text();
}

// closing_ is set first, so a resize or a parent's resize arriving during the teardown starts no
// new drawing. The release hook runs last and already finds Tool() null.
IADiffCalcGraphModule::~IADiffCalcGraphModule() {
  closing_ = 1;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kPadTimerId);
  graphTool_.reset();
  if (hooks_.release != nullptr) hooks_.release(this);
}

void IADiffCalcGraphModule::AddPoint(const OBCD& x, const OBCD& value, uint32_t) {
  pointList_.emplace_back(x, value);
}

// The first toolbar that exists wins. With none the result is null, which callers must test, as
// ReportBoxFinished and DumpGraphModule do.
GraphToolState* IADiffCalcGraphModule::ToolState() {
  if (tangentToolbar != nullptr) return &tangentToolbar->tools;
  if (derivativeToolbar != nullptr) return &derivativeToolbar->tools;
  if (derivativeTraceToolbar != nullptr) return &derivativeTraceToolbar->tools;
  return nullptr;
}

void IADiffCalcGraphModule::FillToolbar() {
  if (hooks_.toolbarFill != nullptr) hooks_.toolbarFill(this);
}

// The base class sets up its toolbar first, and the kind's hook then works on the result.
void IADiffCalcGraphModule::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  if (hooks_.toolbarSetup != nullptr) hooks_.toolbarSetup(this);
}

const PegMenuDescription* IADiffCalcGraphModule::GetMenuDescription() {
  return hooks_.menu != nullptr ? hooks_.menu(this) : nullptr;
}

void IADiffCalcGraphModule::UpdateMenus() {
  if (hooks_.menuUpdate != nullptr) hooks_.menuUpdate(this);
}

// The number decides first, then the signal: 1026 counts only when clicked, while 3303 counts when
// clicked or with signal 11. Whatever is refused here goes on to the graph window in
// HandleMessage.
bool IADiffCalcGraphModule::IsHookCommand(const PegMessage& message) const {
  if (message.type < 128) return false;
  const uint16_t command = CommandOf(message);
  const uint8_t signal = SignalOf(message);
  for (uint16_t c : kHookCommands) {
    if (c != command) continue;
    if (signal == kSignalClicked) return true;
    // The radio items of Move/Fix Point E and Show/Hide Tangent also come
    // as their signal 11 (the menu's check mark moved to them).
    return signal == 11 && (command == 3303 || command == 3304 || command == 3307 || command == 3308);
  }
  return false;
}

void IADiffCalcGraphModule::ReportBoxFinished() {
  // The Box tool ends with its box: its "Box" prompt leaves the view too.
  RemoveValueFields();
  GraphToolState* tools = ToolState();
  if (tools == nullptr) return;
  // The finished command is handed to the controller directly and not queued, so the tool has
  // changed by the time this returns.
  PegMessage finished(PegSignalType(kGraphToolBoxCommand, kSignalClicked), nullptr, this);
  finished.SetWord(0, kBoxFinished);
  OnGraphToolCommand(*tools, finished, this);
}

void IADiffCalcGraphModule::Redraw() {
  DrawBracket bracket(this);
  Invalidate();
  Draw();
}

// Lets the graph window lay itself out, then brings back what the kind draws over the picture.
// Once the view is closing the message is dropped.
int32_t IADiffCalcGraphModule::OnResize(const PegMessage& message) {
  if (closing_ != 0) return 0;
  int32_t result = 0;
  {
    // The inner block ends the suppression as soon as the graph window is done, so the drawing
    // below runs without it.
    BreakSuppressScope suppress;
    result = GraphWindow::HandleMessage(message);
  }
  GraphBitmapWindow* bitmap = BitmapWindow();
  // The pad's place depends on the window's size, so the old one is wiped before it is drawn at
  // the new place.
  if ((kind_ == 1 || kind_ == 2) && bitmap != nullptr) bitmap->ClearLayer(kPadLayer);
  if (kind_ == 1 && graphTool_ != nullptr) graphTool_->SelectLayer(true);
  const bool fixedFace = platform::WindowMode() == platform::kWindowModeSkinned;
  // With the fixed face the marks and the pad are drawn at once; otherwise a refresh is posted and
  // the kind's hook draws them when it arrives.
  if (fixedFace) {
    if (kind_ == 1) DrawTangentMarks(this);
    if (kind_ == 2) DrawCursorPad(kPadNoKey);
  } else if (kind_ == 1 || kind_ == 2) {
    PostGraphRefresh(this);
  } else if (kind_ == 3) {
    if ((status & 0x3) == 0x3) SendGraphRefresh(this);
    else PostGraphRefresh(this);
  }
  return result;
}

// The order of the tests matters: the redraw command is swallowed before anything else sees it,
// and the refresh and clear commands are settled before the hook list and the graph window get
// their turn.
int32_t IADiffCalcGraphModule::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kCmdReDraw, kSignalClicked)) return 0;
  switch (type) {
    case kMsgTimer:
      // Timer messages stop here whatever their number; only the pad's own timer has an effect.
      if (message.iData == kPadTimerId) OnPadTimer();
      return 0;
    case kMsgResize:
      return OnResize(message);
    case kMsgGainFocus: {
      const int32_t result = GraphWindow::HandleMessage(message);
      if (focusSeen_ == 0) {
        // The flag is set before the partner is told, and also when no notice is wanted, so later
        // focus changes never send it again.
        focusSeen_ = 1;
        if (notifyPartnerOnFocus_ != 0) {
          QVModuleWindow* partner = frame_ != nullptr ? frame_->GetOtherWindow(this) : nullptr;
          // The range test relies on the page windows' type codes lying together between these two
          // constants.
          const bool pagePartner = partner != nullptr && partner->type_code >= kTraceModuleKind &&
                                   partner->type_code <= kTangentModuleKind;
          PegMessage notify(PegSignalType(kPartnerNotifyId, kSignalClicked));
          notify.iData = kPartnerNotifyId;
          if (pagePartner) {
            PostToOtherWindow(notify, this, kPartnerNotifyId);
          } else {
            // No page window answers yet: the view refreshes itself.
            PostGraphRefresh(this);
          }
        }
      }
      return result;
    }
    case kMsgParentResized:
      if (closing_ == 0) PostGraphRefresh(this);
      return 0;
    case kMsgKey:
      return hooks_.key != nullptr ? hooks_.key(this, message) : 0;
    case kMsgPointerMove:
    case kMsgPointerDown:
    case kMsgPointerUp:
    case kMsgPointer2Down:
    case kMsgPointer2Up:
    case kMsgPointerLeave:
    case kMsgPointer2Move: {
      // The state is read before the hook runs because the hook may change it; afterwards it would
      // no longer show that a box was being drawn.
      const int32_t before = StateCode();
      const int32_t result = hooks_.pointer != nullptr ? hooks_.pointer(this, message) : 0;
      // The pen lifted from the box being drawn ends the zoom box.
      if (before == kGraphTemporary && (type == kMsgPointerUp || type == kMsgPointerLeave)) ReportBoxFinished();
      return result;
    }
    case 74:
      if (kind_ == 3) return 0;
      if (kind_ == 2) return DerivativeRedrawMessage(this);
      return GraphWindow::HandleMessage(message);
    case kEndPageMessage:
      // The page number is reset before the partner is closed. A module made without a document
      // only closes the partner.
      if (document_ != nullptr) document_->SetPage(0);
      CloseGraphPartner();
      return 0;
    default:
      break;
  }
  if (type == PegSignalType(kGraphRefreshId, kSignalClicked)) {
    if (hooks_.refresh != nullptr) hooks_.refresh(this, message);
    return 0;
  }
  if (type == PegSignalType(kCmdCls, kSignalClicked) && kind_ != 0 && closing_ == 0) {
    // The window's clear and redraw (queued when it is activated after a
    // change of the definitions) leave it in its plain state, Pan: the
    // page's view keeps the mode it was in (Trace, or a zoom box chosen or
    // being drawn) and is refreshed, which puts its cursor and points back.
    const int32_t before = StateCode();
    const int32_t result = GraphWindow::HandleMessage(message);
    SetStateCode(before);
    PostGraphRefresh(this);
    return result;
  }
  // For kind 0 the command hook itself leads back to the graph window, so the list makes no
  // difference there.
  if (IsHookCommand(message)) return hooks_.command != nullptr ? hooks_.command(this, message) : 0;
  return GraphWindow::HandleMessage(message);
}

// The pad stands 3 pixels from the right edge, so right 319 gives x = 319 - 66 - 3 = 250. With top
// 24 the first y is 12 - 36 = -24; a window that is not tall and ends at 223 then uses 200 / 2 + 3
// = 103 instead, while a tall one keeps -24.
PegPoint IADiffCalcGraphModule::CursorPadOrigin(const PegRect& rect, bool tall, int32_t) {
  PegPoint origin;
  origin.x = static_cast<int16_t>(rect.right - kPadSize - kPadMargin);
  int32_t y = rect.top / 2 - 36;
  if (!tall && y < 0) y = (rect.bottom - rect.top + 1) / 2 + kPadMargin;
  origin.y = static_cast<int16_t>(y);
  return origin;
}

// On a landscape screen y is limited to the graph pane, in window coordinates. With the window's
// top at 24 and a pane from 24 to 183, the limits are 3 and 183 - 3 - 66 + 1 - 24 = 91, so y 103
// becomes 91. The upper limit is applied last and wins when the pane is too low for both.
PegPoint IADiffCalcGraphModule::PadOrigin() {
  PegPoint origin = CursorPadOrigin(outer, IsFullHeight(), platform::LcdWidth());
  GraphBitmapWindow* pane = BitmapWindow();
  if (!platform::IsLandscapeScreen() || pane == nullptr) return origin;
  const int32_t lowest = pane->outer.bottom - kPadMargin - kPadSize + 1 - outer.top;
  const int32_t highest = pane->outer.top + kPadMargin - outer.top;
  origin.y = static_cast<int16_t>(std::max(highest, std::min<int32_t>(origin.y, lowest)));
  return origin;
}

void IADiffCalcGraphModule::DrawCursorPad(uint16_t pressedKey) {
  const int32_t state = StateCode();
  if (state != kGraphTrace && !(state == kGraphTemporary && savedState_ == kGraphTrace)) return;
  GraphBitmapWindow* bitmap = BitmapWindow();
  uint8_t* layer = bitmap != nullptr ? bitmap->LayerBytes(kPadLayer) : nullptr;
  if (layer == nullptr) return;
  // The key is noted only after the state and layer tests, so PadPressedKey() tells what was last
  // drawn and not what was last asked for.
  padPressed_ = pressedKey;
  const PegPoint origin = PadOrigin();
  // From the window's points to the layer's pixels.
  const int32_t layerTop = bitmap->outer.top + 1 - (IsFullHeight() ? 0 : GraphLayerRowOffset());
  const int32_t column = origin.x - bitmap->outer.left;
  const int32_t row = outer.top + origin.y - layerTop;
  {
    DrawBracket bracket(this);
    // The background goes in first because the five buttons are laid over it.
    BlitIntoLayer(layer, CursorPadBackground(), column, row);
    for (uint16_t key : kPadKeys) {
      const PegPoint at = CursorPadButtonOffset(key);
      BlitIntoLayer(layer, CursorPadButton(key, key == pressedKey), column + at.x, row + at.y);
    }
    bitmap->SetShown(GraphBitmapWindow::kShownE, true);
    bitmap->Draw();
  }
  // The test is against 0 and not kPadNoKey, so drawing the pad with no key pressed starts the
  // timer as well. OnPadTimer depends on this when it stops the timer.
  if (pressedKey != 0) {
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->SetTimer(this, kPadTimerId, kPadTimerTicks, 0);
  }
}

void IADiffCalcGraphModule::OnPadTimer() {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (PegGetPresentationManager() != nullptr && PegGetScreen() != nullptr) {
    DrawBracket bracket(this);
    if (GraphBitmapWindow* bitmap = BitmapWindow()) bitmap->ClearLayer(kPadLayer);
    DrawCursorPad(kPadNoKey);
    Invalidate();
    Draw();
  }
  // The timer is stopped last because DrawCursorPad above has just started it again; stopped
  // earlier, it would fire and redraw the pad every 9 ticks. It is also stopped when there is no
  // screen to draw on.
  if (queue != nullptr) queue->KillTimer(this, kPadTimerId);
}

int32_t IADiffCalcGraphModule::PassKeepingFunction(PegMessage message) { return GraphWindow::HandleMessage(message); }

int32_t IADiffCalcGraphModule::PassKeepingFunctionNoBreak(PegMessage message) {
  BreakSuppressScope suppress;
  return GraphWindow::HandleMessage(message);
}

// The partner handles the message inside this call, so its values are dealt with before the caller
// goes on.
void IADiffCalcGraphModule::NotifyPartnerPointsChanged(QVModuleWindow* partner) {
  if (partner == nullptr) return;
  PegMessage changed(PegSignalType(kValuesChangedId, kSignalClicked));
  changed.iData = kValuesChangedId;
  partner->HandleMessage(changed);
}

// ---- kind 0 ----

void ApplyPlainKind(IADiffCalcGraphModule* module) {
  IADiffCalcGraphModule::Hooks& hooks = module->KindHooks();
  // Clearing the table first leaves menuUpdate, release, toolbarSetup and refresh null, which the
  // module treats as nothing to do.
  hooks = {};
  hooks.menu = [](IADiffCalcGraphModule* m) { return m->GraphMenuDescription(); };
  hooks.toolbarFill = [](IADiffCalcGraphModule* m) { m->GraphFillToolbar(); };
  // One function serves commands, pointer and keys, since the graph window tells them apart by
  // message type.
  auto pass = [](IADiffCalcGraphModule* m, const PegMessage& message) {
    return static_cast<int16_t>(m->GraphHandle(message));
  };
  hooks.command = pass;
  hooks.pointer = pass;
  hooks.key = pass;
}

// A kind outside 1 to 3 gets the plain hooks, so the table is filled in every case.
void ApplyPageKind(IADiffCalcGraphModule* module) {
  if (module->Kind() == 1) ApplyTangentKind(module);
  else if (module->Kind() == 2) ApplyDerivativeKind(module);
  else if (module->Kind() == 3) ApplyDerivativeTraceKind(module);
  else ApplyPlainKind(module);
}

// ---- dump ----

void DumpGraphModule(IADiffCalcGraphModule& module, std::FILE* out) {
  GraphPlotEngine* engine = module.Engine();
  // Without an engine the count is 0, so the loop below never touches the null pointer.
  const int32_t count = engine != nullptr ? engine->GraphCount() : 0;
  std::fprintf(out, "dcgraph kind=%u state=%d graphs=%d closing=%u\n", module.Kind(), module.StateCode(), count,
               module.Closing());
  for (int32_t i = 0; i < count; ++i) {
    const PlotGraphRecord* graph = engine->Graph(i);
    const std::string label = module.Tool() != nullptr ? module.Tool()->GraphLabel(i) : std::string();
    std::fprintf(out, "entry %d %s 0x%04X\n", i, Utf8FromCalcTextEscaped(label.c_str()).c_str(), graph->colour);
  }
  if (const GraphToolState* tools = module.ToolState()) {
    const int32_t current = tools->graphTools != nullptr ? tools->graphTools->CurrentIndex() : -1;
    std::fprintf(out, "toolbar tool=%d remembered=%u box=%u\n", current, tools->rememberedTool, tools->boxPending);
  }
  if (module.Kind() == 1) DumpTangentPoints(module, out);
  if (module.Kind() == 2) DumpDerivativePoints(module, out);
  if (module.Kind() == 3) DumpDerivativeTrace(module, out);
  if (module.Kind() == 2 || module.Kind() == 3) std::fprintf(out, "pad pressed=%u\n", module.PadPressedKey());
}

}  // namespace diffcalc
