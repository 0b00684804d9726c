/*
 * Runs the 3D graph window: it keeps a list of surface definitions, has them computed and drawn
 * into a picture's bitmap, and turns messages into actions on them. Pen and key messages reach the
 * picture child first, which hands them up to the window's HandleMessage. That method sends them
 * on by mode_, by the focus state in acceptsDrop_ and by command id. Most actions start with
 * EndInteraction, which returns mode_ and currentFunction_ to 0. The per-surface arrays share one
 * index and keep at least one entry, because several methods read entry 0 without checking for an
 * empty list.
 */
#include "apps/graphtable/graph3d/graph3d_commands.h"
#include "apps/graphtable/graph3d/graph3d_window.h"

#include <cstring>

#include "algebra/core/entries/points/graph_analysis.h"
#include "apps/graphtable/dialogs/obcd_prompt.h"
#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/graph3d/generated/graph3d_menus.h"
#include "apps/graphtable/graph3d/surface_definitions.h"
#include "apps/graphtable/graph3d/surface_editor_window.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "framework/framework_services.h"
#include "framework/clipboard/qv_bitmap.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/windows/peg_progress_window.h"
#include "numbers/obcd.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_dropped_text.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "plot/table/dialogs/store_dialog.h"
#include "plot/table/graph_status_bar.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/input_popup.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace graphtable {

// Shared by the windows of this class: a new window starts from these angles, and they are updated
// after a successful evaluation, though not for kReDraw.
int32_t DDDGraphWindow::lastGraphTheta = 0;
int32_t DDDGraphWindow::lastGraphPhi = 0;

namespace {

constexpr uint16_t kInputLineId = 1365;
constexpr uint16_t kInputLineStyle = 8450;
constexpr int16_t kInputLineHeight = 23;


// A ring walked by NextDropColour. The first entry is also the starting colour and the fallback.
constexpr uint16_t kDropColours[5] = {0x633F, 0xF986, 0x0660, 0xF99B, 0x0000};

// A signal type is a base plus 16 times the control id plus the signal code. An offset of 0x151
// (337) gives id 21 and signal 1. The base is subtracted without a range check, so call
// IsClickedSignal first.
uint16_t GraphSignalId(uint16_t type) { return static_cast<uint16_t>((type - kMsgFirstSignal) >> 4); }
bool IsClickedSignal(uint16_t type) { return type >= kMsgFirstSignal && ((type - kMsgFirstSignal) & 15) == kSignalClicked; }

// A QVWindow toolbar takes the button through its own AppendButton; another kind gets a plain
// child. The toolbar must not be null, which FillToolbar checks beforehand.
void AppendGraphTool(PegThing* toolbar, PegThing* button) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) {
    bar->AppendButton(button, false);
  } else {
    toolbar->AddChild(button, false);
  }
}

std::string Detokenised(const uint8_t* tokens) {
  if (tokens == nullptr) return std::string();
  QVString text;
  DetokeniseToQVString(&text, tokens);
  return text.Text();
}

// Copies up to the first zero byte, so the tokens must be zero-terminated. The copy lets the
// window keep a definition without holding on to the record's memory.
std::string TokenString(const uint8_t* tokens) {
  return tokens != nullptr ? std::string(reinterpret_cast<const char*>(tokens)) : std::string();
}

}  // namespace

// ---- the picture ------------------------------------------------------------------------------

Picture3DWindow::Picture3DWindow(const PegRect& rect) : PegWindow(rect, 0) {
  // The picture takes the focus, as a graph's bitmap window does: it holds
  // the graph window's keys (cursor keys turn the picture, + and - zoom,
  // EXE steps through the surfaces) and hands them to it.
  if (PegScreen* screen = PegGetScreen()) bitmap_ = screen->CreateBitmap(kPictureWidth, kPictureHeight);
  // Two 0xFF bytes make one 0xFFFF pixel, which is white. StorePicture counts exactly this value
  // as background.
  if (bitmap_ != nullptr && bitmap_->data != nullptr)
    std::memset(bitmap_->data, 0xFF, static_cast<size_t>(kPictureWidth) * kPictureHeight * 2);
}

Picture3DWindow::~Picture3DWindow() {
  if (PegScreen* screen = PegGetScreen(); screen != nullptr && bitmap_ != nullptr) screen->DestroyBitmap(bitmap_);
}

// Only records the cursor; nothing changes on the screen until the next Draw.
void Picture3DWindow::SetCursor(bool show, int32_t x, int32_t y) {
  cursorShown_ = show ? 1 : 0;
  cursorX_ = x;
  cursorY_ = y;
}

int32_t Picture3DWindow::HandleMessage(const PegMessage& message) {
  // Pen messages and keys belong to the graph window (rotation, drops,
  // sketches, its key dispatch).
  if ((message.type == kMsgPointerDown || message.type == kMsgPointerMove || message.type == kMsgPointerUp ||
       message.type == kMsgKey) &&
      parent != nullptr)
    return parent->HandleMessage(message);
  return PegWindow::HandleMessage(message);
}

void Picture3DWindow::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  // Paint order matters: white ground, bitmap, cursor, then the child prompts on top. The cursor
  // goes to the screen and not into the bitmap, so moving it needs no repair of the drawing and
  // StorePicture does not save it.
  screen->Rectangle(this, outer, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  if (bitmap_ != nullptr) screen->Bitmap(this, PegPoint{outer.left, outer.top}, bitmap_, false, kRopCopy);
  if (cursorShown_ != 0) {
    // The cursor is kept in bitmap pixels and shifted here to the picture's place on the screen.
    // The cross reaches 6 pixels to each side of that centre.
    const int16_t x = I16(outer.left + cursorX_), y = I16(outer.top + cursorY_);
    const PegColor ink{0xF99B, 0xF99B, 0};
    screen->Line(this, I16(x - 6), y, I16(x + 6), y, ink, 2);
    screen->Line(this, x, I16(y - 6), x, I16(y + 6), ink, 2);
  }
  DrawChildren();
  screen->EndDraw();
}

// ---- the window -------------------------------------------------------------------------------

DDDGraphWindow::DDDGraphWindow(const PegRect& rect, QVMainFrame* frame) : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kGraph3DWindowKind;
  // Drops a change flag raised before this window existed, so the first activation does not post a
  // refresh for it.
  shell::TestAndClearChangeFlag(kGraph3DWindowKind);
  ComputePlotBounds();
  PegRect area = client;
  // The picture and the input line split the client area without overlap. With client.bottom at
  // 400 the picture ends at 377 and the line takes rows 378 to 400, which is 23 rows.
  area.bottom = I16(area.bottom - kInputLineHeight);
  picture_ = new Picture3DWindow(area);
  AddChild(picture_, false);
  PegRect line = client;
  line.top = I16(line.bottom - kInputLineHeight + 1);
  inputLine_ = new QVResizableLineEdit(line, "", kInputLineId, kInputLineStyle);
  AddChild(inputLine_, false);
  // Compares the window's height with a threshold taken from the display. On a display 507 pixels
  // high the limit is 200 + 69 = 269 rows. LayoutChildren repeats the same formula, so change both
  // together.
  tallLayout_ = (outer.bottom - outer.top + 1) >= (platform::LcdHeight() - 107) / 2 + 69 ? 1 : 0;
  phi_ = lastGraphPhi;
  theta_ = lastGraphTheta;
  // One blank entry exists even though functionCount_ is still 0, so that reads of entry 0 are
  // valid before a graph is drawn.
  ResizeArrays(1);
  fillColours_[0] = 0x633F;
  lineColours_[0] = 0;
  nextDropColour_ = 0x633F;
}

DDDGraphWindow::~DDDGraphWindow() {
  // Frees the trace record and takes the trace display away while the child windows still exist.
  EndInteraction();
  RemoveProgressWindow();
}

// Despite the name nothing is kept: assign overwrites each entry with its default. Callers must
// fill the entries afterwards and set functionCount_ and currentFunction_ themselves. A count of 0
// would break the reads of entry 0, so callers pass at least 1.
void DDDGraphWindow::ResizeArrays(uint32_t count) {
  firstTexts_.assign(count, std::string());
  secondTexts_.assign(count, std::string());
  thirdTexts_.assign(count, std::string());
  displayTexts_.assign(count, std::string());
  functionKinds_.assign(count, 0);
  fillColours_.assign(count, 0x633F);
  lineColours_.assign(count, 0);
}

void DDDGraphWindow::SetFunctionList(const std::vector<std::string>& first, const std::vector<std::string>& second,
                                     const std::vector<std::string>& third, const std::vector<uint32_t>& kinds,
                                     const std::vector<uint16_t>& fill, const std::vector<uint16_t>& line) {
  // The first list sets the count, and shorter companion lists are padded with defaults. An empty
  // list still leaves one blank entry, with functionCount_ at 0. Nothing is evaluated here.
  const uint32_t count = static_cast<uint32_t>(first.size());
  ResizeArrays(count > 0 ? count : 1);
  for (uint32_t i = 0; i < count; ++i) {
    firstTexts_[i] = first[i];
    secondTexts_[i] = i < second.size() ? second[i] : std::string();
    thirdTexts_[i] = i < third.size() ? third[i] : std::string();
    functionKinds_[i] = i < kinds.size() ? kinds[i] : 0;
    fillColours_[i] = i < fill.size() ? fill[i] : 0x633F;
    lineColours_[i] = i < line.size() ? line[i] : 0;
    // The label has no sheet number, so RecomputeGraph later treats entry 0 like a dropped
    // definition and does not read the sheet, except for kDraw3D.
    displayTexts_[i] = "z=" + Detokenised(reinterpret_cast<const uint8_t*>(first[i].c_str()));
  }
  functionCount_ = count;
  currentFunction_ = 0;
}

// Bounds come from the display size and not from the window. Masking the low bit moves the left
// and top edges so that width and height are even: a display 320 wide gives left 2, right 310 and
// width 308, and one 321 wide gives left 1, right 311 and width 310.
void DDDGraphWindow::ComputePlotBounds() {
  const int32_t w = platform::LcdWidth(), h = platform::LcdHeight();
  plotRight_ = static_cast<uint16_t>(w - 10);
  plotBottom_ = static_cast<uint16_t>(h - 128);
  plotLeft_ = static_cast<uint16_t>(w - ((w - 11) & ~1) - 10);
  plotTop_ = static_cast<uint16_t>(h - ((h - 128) & ~1) - 128);
  plotWidth_ = static_cast<uint16_t>(plotRight_ - plotLeft_);
  plotHeight_ = static_cast<uint16_t>(plotBottom_ - plotTop_);
}

void DDDGraphWindow::LayoutChildren() {
  PegRect area = client;
  area.bottom = I16(area.bottom - kInputLineHeight);
  if (picture_ != nullptr) picture_->Resize(area);
  PegRect line = client;
  line.top = I16(line.bottom - kInputLineHeight + 1);
  if (inputLine_ != nullptr) inputLine_->Resize(line);
  tallLayout_ = (outer.bottom - outer.top + 1) >= (platform::LcdHeight() - 107) / 2 + 69 ? 1 : 0;
  if (picture_ == nullptr) return;
  const PegRect b = picture_->outer;
  const int16_t mid = I16((b.left + b.right) / 2);
  // Distance of each prompt's lower edge from the picture's bottom. Prompts 0 and 1 share the
  // bottom row, 2 and 3 the row above, and 4 and 5 the top one. Prompt 5 spans the full width over
  // the place of prompt 4. With b.bottom at 377 the rows are 361-377, 344-360 and 326-342.
  static constexpr int16_t kUp[6] = {0, 0, 17, 17, 35, 35};
  const int16_t lefts[6] = {I16(b.left + 1), I16(mid + 14), I16(b.left + 1), I16(mid + 14), I16(b.left + 1), b.left};
  const int16_t rights[6] = {I16(mid - 13), b.right, I16(mid - 13), b.right, mid, b.right};
  for (int i = 0; i < 6; ++i) {
    if (valuePrompts_[i] == nullptr) continue;
    valuePrompts_[i]->Resize(
        PegRect::Make(lefts[i], I16(b.bottom - 16 - kUp[i]), rights[i], I16(b.bottom - kUp[i])));
  }
  // The cursor has to be placed again once the picture has its new rectangle.
  PlaceTraceCursor();
}

void DDDGraphWindow::Resize(const PegRect& rect) {
  // The base class goes first, because LayoutChildren works from the client and outer rectangles
  // of the new size.
  QVModuleWindow::Resize(rect);
  ComputePlotBounds();
  LayoutChildren();
}

void DDDGraphWindow::OnActivate() {
  QVModuleWindow::OnActivate();
  if (auto* bar = dynamic_cast<GraphStatusBar*>(StatusBar())) bar->UpdateFields();
  // The refresh is posted and not called, so the recomputation starts from the message loop and
  // not in the middle of activation. It comes back through HandleMessage to RecomputeGraph.
  if (shell::TestAndClearChangeFlag(kGraph3DWindowKind) != 0) PostCommandSignal(cmd3d::kRefresh, this);
}

void DDDGraphWindow::OnActivationLost() {
  QVModuleWindow::OnActivationLost();
  // Clears the flag on leaving, so that only changes made while the window is inactive cause a
  // refresh on return.
  shell::TestAndClearChangeFlag(kGraph3DWindowKind);
}

PegStatusBar* DDDGraphWindow::CreateStatusBar() { return new GraphStatusBar(0); }

void DDDGraphWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // Finding the editor button means the toolbar is already filled, so a second call adds nothing.
  if (toolbar == nullptr || toolbar->FindChildById(cmd3d::kEditor, false) != nullptr) return;
  static constexpr struct {
    uint16_t id;
    const char* label;
  } kButtons[] = {{cmd3d::kEditor, "EDIT"}, {cmd3d::kView3D, "VIEW"}, {cmd3d::kTrace, "TRCE"},
                  {cmd3d::kZoomIn, "IN"},   {cmd3d::kZoomOut, "OUT"}, {cmd3d::kMain, "MAIN"}};
  for (const auto& b : kButtons)
    AppendGraphTool(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id, kToolButtonStyle,
                                        kToolButtonType, true));
  AppendGraphTool(toolbar, new PegBitmapButton(PegRect::Make(100, 0, 120, 14), ToolbarLabelPicture("AXES"), cmd3d::kAxes,
                                      kToolButtonStyle, kToolButtonType, true));
}

const PegMenuDescription* DDDGraphWindow::GetMenuDescription() { return kGraph3DMenusDescription; }

PegThing* DDDGraphWindow::GetFocusTarget() {
  // The field the user left (the input line) keeps the focus; otherwise the
  // keys go to the picture whenever the window is given the focus (opened,
  // a dialog or a box over it answered, a definition dropped).
  PegThing* kept = RememberedFocus();
  // A remembered child counts only while it is still inside this window and visible; otherwise the
  // keys would go to something the user cannot see.
  if (kept != nullptr && kept != this && kept != picture_ && IsAncestorOf(kept) && kept->IsVisible()) return kept;
  return picture_;
}

std::string DDDGraphWindow::InputText() const {
  return inputLine_ != nullptr && inputLine_->DataGet() != nullptr ? std::string(inputLine_->DataGet())
                                                                    : std::string();
}

void DDDGraphWindow::ShowInputText(const std::string& text) {
  if (inputLine_ == nullptr) return;
  inputLine_->SetText(text.c_str());
  inputLine_->Invalidate();
  // Draws at once only when the window is visible, so the text can also be set before the window
  // is shown.
  if (IsVisible()) inputLine_->Draw();
}

// The common way back to the idle state, called before most commands and on destruction. It also
// selects surface 0 and shows its text, so a caller that needs another surface must select it
// afterwards.
void DDDGraphWindow::EndInteraction() {
  RemoveTraceDisplay();
  delete traceRecord_;
  traceRecord_ = nullptr;
  // Modes 16 and 17 are the text sketch, waiting for the pen and following it.
  if (mode_ == 16 || mode_ == 17) sketchText_.clear();
  // Only the read-out bit is cleared; the other display flags outlive the interaction.
  displayFlags_ = static_cast<uint16_t>(displayFlags_ & ~cmd3d::kFlagReadouts);
  mode_ = 0;
  currentFunction_ = 0;
  ShowInputText(displayTexts_.empty() ? std::string() : displayTexts_[0]);
}

// Whitens the bitmap only. The screen keeps the old picture until the caller redraws.
void DDDGraphWindow::ClearDrawing() {
  PegBitmap* bitmap = picture_ != nullptr ? picture_->Bitmap() : nullptr;
  if (bitmap != nullptr && bitmap->data != nullptr)
    std::memset(bitmap->data, 0xFF, static_cast<size_t>(bitmap->width) * bitmap->height * 2);
  patchesDrawn_ = 0;
}

void DDDGraphWindow::ShowModeLabel(const char* text) {
  // Parametric surfaces use slot 5, the full-width top row, and others slot 3, the right half of
  // the middle row.
  const int index = FunctionKind(currentFunction_) == kSurfaceKindParametric ? 5 : 3;
  if (valuePrompts_[index] == nullptr) {
    // The 10 by 10 rectangle is a placeholder; LayoutChildren below gives the prompt its real
    // place.
    valuePrompts_[index] = new OBCDPrompt(PegRect::Make(0, 0, 10, 10), text, 0, 32);
    if (picture_ != nullptr) picture_->AddChild(valuePrompts_[index], false);
    LayoutChildren();
  } else {
    valuePrompts_[index]->SetText(text);
  }
}

void DDDGraphWindow::NextDropColour() {
  for (int i = 0; i < 5; ++i) {
    if (nextDropColour_ == kDropColours[i]) {
      // The last colour wraps to the first: index 4 gives (4 + 1) % 5 = 0. A value that is not in
      // the ring starts it again at 0x633F.
      nextDropColour_ = kDropColours[(i + 1) % 5];
      return;
    }
  }
  nextDropColour_ = 0x633F;
}

void DDDGraphWindow::StoreViewAngles() {
  ViewWindow3DValues values;
  // The whole record is loaded before the two angles are replaced, so the other view settings are
  // written back unchanged.
  Load3DViewWindow(values);
  BcdFromInt16(static_cast<int16_t>(theta_), &values.angleTheta);
  BcdFromInt16(static_cast<int16_t>(phi_), &values.anglePhi);
  Store3DViewWindow(values);
}

// A blank entry left by ResizeArrays counts as no definition, so trace, z-Cal and the rotation
// commands do nothing on an empty window.
bool DDDGraphWindow::CurrentHasDefinition() const {
  return currentFunction_ < firstTexts_.size() && !firstTexts_[currentFunction_].empty();
}

// Empties entry 0 along with the grid and the picture. With its display text gone, the next
// kRefresh or kReDraw reads the sheet again and does not retry a dropped definition that failed.
void DDDGraphWindow::FailedGraph() {
  gridPoints_.clear();
  if (!firstTexts_.empty()) firstTexts_[0].clear();
  if (!displayTexts_.empty()) displayTexts_[0].clear();
  ShowInputText(std::string());
  ClearDrawing();
  Invalidate();
  Draw();
}

void DDDGraphWindow::RecomputeGraph(uint16_t command) {
  // Also sets currentFunction_ to 0, which the dropped-definition path below relies on.
  EndInteraction();
  // A new draw returns to the default scale; refresh and redraw keep the user's zoom.
  if (command == cmd3d::kDraw3D) scale_ = 32;
  const std::string& shown = displayTexts_[0];
  // The display text tells the source of the graph. A dropped definition reads "z=..." with '=' at
  // index 1, while sheet surfaces read "z1=..." or "Xst4=...". kDraw3D skips this test, so it
  // reads the sheet in either case.
  if (command != cmd3d::kDraw3D && shown.size() >= 2 && shown[1] == '=' && functionCount_ > 0) {
    // A dropped definition ("z=..."): only it is computed again.
    if (EvaluateFunction() != 0) {
      FailedGraph();
      return;
    }
    if (command == cmd3d::kRefresh) lastGraphTheta = theta_, lastGraphPhi = phi_;
    return;
  }
  const uint32_t sheet = static_cast<uint32_t>(GetGraph3DSheetIndex());
  uint32_t count = 0;
  // The first pass only counts. ResizeArrays wipes the entries, so the size must be known before
  // the second pass fills them.
  for (uint32_t k = 1; k <= kGraphSheetLines; ++k) {
    SurfaceAttributes a;
    if (Find3DFunction(kGraphSheetLines * sheet + k, nullptr, nullptr, nullptr, &a) && a.selected != 0) ++count;
  }
  functionCount_ = count;
  // With nothing selected the arrays stay as they are, because size 0 would leave no entry for
  // FailedGraph and the text display.
  if (count != 0) ResizeArrays(count);
  currentFunction_ = 0;
  for (uint32_t k = 1; k <= kGraphSheetLines && count != 0; ++k) {
    const uint32_t number = kGraphSheetLines * sheet + k;
    const uint8_t* parts[3] = {nullptr, nullptr, nullptr};
    SurfaceAttributes a;
    if (!Find3DFunction(number, &parts[0], &parts[1], &parts[2], &a) || a.selected == 0) continue;
    const uint32_t i = currentFunction_;
    const bool parametric = a.kind == kSurfaceKindParametric;
    firstTexts_[i] = TokenString(parts[0]);
    // Only parametric surfaces have second and third components. Their label still shows just the
    // first one.
    secondTexts_[i] = parametric ? TokenString(parts[1]) : std::string();
    thirdTexts_[i] = parametric ? TokenString(parts[2]) : std::string();
    functionKinds_[i] = parametric ? kSurfaceKindParametric : 0;
    displayTexts_[i] = std::string(parametric ? "Xst" : "z") + std::to_string(number) + "=" + Detokenised(parts[0]);
    fillColours_[i] = a.colour;
    lineColours_[i] = a.colour2;
    if (EvaluateFunction() != 0) {
      FailedGraph();
      return;
    }
    if (command != cmd3d::kReDraw) lastGraphTheta = theta_, lastGraphPhi = phi_;
    currentFunction_ = i + 1;
  }
  if (count == 0) {
    currentFunction_ = 0;
    FailedGraph();
    // Only an explicit draw command reports that nothing is selected; a refresh clears the picture
    // without a message.
    if (command == cmd3d::kDraw3D) shell::ShowErrorBox(49, 0);
    return;
  }
  currentFunction_ = 0;
}

void DDDGraphWindow::DropDefinition() {
  std::string text;
  // Leaves before anything is changed, so a drop without text keeps the present graph. From here
  // on, a failure clears it through FailedGraph.
  if (!GetDroppedGraphText(&text) || text.empty()) return;
  shell::BusyBegin();
  EndInteraction();
  bool ok = false;
  uint32_t error = 0;
  QVString tokens;
  TokeniseToQVString(&tokens, QVString(text.c_str()), &error);
  if (error != 0) {
    shell::ShowErrorBox(static_cast<int32_t>(error), 0);
  } else {
    if (text.find('=') != std::string::npos) {
      // An equation: the kernel's expression for z.
      if (const char* solved = CasSolveGraphRelation(tokens.Text(), 1)) {
        text = solved;
        uint32_t ignored = 0;
        TokeniseToQVString(&tokens, QVString(text.c_str()), &ignored);
      }
    }
    // The drop replaces the whole list, so surfaces taken from the sheet are gone from the window
    // until it reads the sheet again.
    ResizeArrays(1);
    firstTexts_[0] = tokens.Text();
    displayTexts_[0] = "z=" + text;
    functionKinds_[0] = 0;
    functionCount_ = 1;
    currentFunction_ = 0;
    fillColours_[0] = static_cast<uint16_t>(nextDropColour_);
    lineColours_[0] = 0;
    // The colour advances before evaluation, so a definition that fails has used up its turn as
    // well.
    NextDropColour();
    if (EvaluateFunction() == 0) {
      lastGraphTheta = theta_, lastGraphPhi = phi_;
      ok = true;
    }
  }
  if (!ok) FailedGraph();
  // The graph is already up to date, so a pending change flag must not cause another computation
  // at the next activation.
  shell::TestAndClearChangeFlag(kGraph3DWindowKind);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(this);
}

void DDDGraphWindow::TextSketch() {
  EndInteraction();
  // Room for 100 characters and the terminating zero.
  char buffer[101] = {};
  if (shell::RunInputPopup(shell::MessageTextOr(893, "Input Text"), "", buffer, 100, 0) != kButtonOk) return;
  sketchText_ = buffer;
  // Waits for the pen: HandlePointer moves to mode 17 on pen down and returns to mode 0 after the
  // text is placed.
  mode_ = 16;
  ShowModeLabel(shell::MessageTextOr(150, "Text"));
}

void DDDGraphWindow::StorePicture() {
  EndInteraction();
  char folder[9] = {};
  char name[9] = {};
  ModalRunner runner;
  // The dialog gets the folder and name buffers to fill in, so both must outlive the run. Each
  // holds 8 characters and a terminating zero.
  runner.Attach(new StoreDialog(shell::MessageTextOr(89, "Store Data"), folder, name, kBitmapItemType, 0));
  const uint16_t result = runner.Run();
  runner.Dispose();
  if (result != kButtonOk) return;
  // The picture item is a one-bit plane: a pixel that is not white is set.
  QVBitmap plane;
  PegBitmap* bitmap = picture_ != nullptr ? picture_->Bitmap() : nullptr;
  if (bitmap == nullptr || !plane.Create(bitmap->width, bitmap->height)) {
    shell::ShowErrorBox(4, 0);
    return;
  }
  // Pixels are addressed as y * width + x, which takes rows to follow each other without padding.
  // Colours are lost: 0xF986 and 0x0000 both become a set bit.
  const uint16_t* pixels = bitmap->Pixels16();
  for (int32_t y = 0; y < bitmap->height; ++y)
    for (int32_t x = 0; x < bitmap->width; ++x)
      plane.SetPixel(x, y, pixels[static_cast<size_t>(y) * bitmap->width + x] != 0xFFFF);
  if (!plane.SaveToItem(name, folder)) shell::ShowErrorBox(4, 0);
}

void DDDGraphWindow::RecallPicture() {
  EndInteraction();
  char folder[9] = {};
  char name[9] = {};
  ModalRunner runner;
  runner.Attach(new StoreDialog(shell::MessageTextOr(87, "Recall Data"), folder, name, kBitmapItemType, 1, 0));
  const uint16_t result = runner.Run();
  runner.Dispose();
  if (result != kButtonOk) return;
  QVBitmap plane;
  PegBitmap* bitmap = picture_ != nullptr ? picture_->Bitmap() : nullptr;
  if (bitmap == nullptr || !plane.LoadFromItem(name, folder)) return;
  // Drawn from the top-left corner: the set bits in black.
  uint16_t* pixels = bitmap->Pixels16();
  // Stops at the smaller of the two sizes. Clear bits leave the pixel alone, so the recalled
  // picture is laid over the present drawing and does not replace it.
  for (int32_t y = 0; y < bitmap->height && y < plane.Height(); ++y)
    for (int32_t x = 0; x < bitmap->width && x < plane.Width(); ++x)
      if (plane.GetPixel(x, y)) pixels[static_cast<size_t>(y) * bitmap->width + x] = 0x0000;
  picture_->Invalidate();
  picture_->Draw();
}

void DDDGraphWindow::ClearAllGraph() {
  // Runs before the question, so a trace or sketch ends even when the user then declines.
  EndInteraction();
  if (shell::ConfirmClearAll() != kButtonOk) return;
  ViewWindow3DValues values;
  Load3DViewWindow(values);
  Default3DViewWindow(values, shell::GetSetupFlag(2));
  Store3DViewWindow(values);
  gridPoints_.clear();
  // The count goes to 0 while the arrays keep one blank entry, the same state as in a new window.
  functionCount_ = 0;
  ResizeArrays(1);
  ShowInputText(std::string());
  ClearDrawing();
  Invalidate();
  Draw();
}

void DDDGraphWindow::RemoveProgressWindow() {
  if (progressWindow_ == nullptr) return;
  // Detached before deletion, so the parent keeps no pointer to a deleted child. Clearing the
  // pointer afterwards makes a second call do nothing.
  if (progressWindow_->parent != nullptr) progressWindow_->parent->RemoveChild(progressWindow_, false);
  delete progressWindow_;
  progressWindow_ = nullptr;
}

void DDDGraphWindow::HandlePointer(const PegMessage& message) {
  // With the focus and no mode active, the pen turns the graph. In other cases only a text sketch
  // reacts, and a move before the first pen down is ignored because mode_ is still 16.
  if (acceptsDrop_ == 0 && mode_ == 0) {
    RotateByDrag(message);
    return;
  }
  if (picture_ == nullptr) return;
  const PegPoint pen = PegUnpackPoint(message.Point());
  if (message.type == kMsgPointerDown && mode_ == 16) mode_ = 17;
  if (mode_ != 17 || sketchText_.empty()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const PegFont* font = PegGetFont(6) != nullptr ? PegGetFont(6) : PegGetDefaultFont();
  const int16_t height = screen->TextHeight(sketchText_.c_str(), font);
  const uint16_t colour = 0x0000;
  if (message.type == kMsgPointerDown || message.type == kMsgPointerMove) {
    // The text follows the pen over the picture without it.
    picture_->Invalidate();
    picture_->Draw();
    screen->BeginDraw(picture_);
    // The text's top is one text height above the pen, which keeps the text visible while it is
    // dragged. This preview goes to the screen only.
    screen->DrawText(picture_, PegPackPoint(pen.x, I16(pen.y - height)), sketchText_.c_str(),
                     PegColor{colour, 0xFFFF, 0}, font);
    screen->EndDraw();
  } else if (message.type == kMsgPointerUp) {
    // On release the text is drawn into the bitmap itself, so it survives redraws and is included
    // by StorePicture.
    PegBitmap* bitmap = picture_->Bitmap();
    const int16_t top = tallLayout_ != 0 ? picture_->outer.top : I16(picture_->outer.top - 107);
    if (bitmap != nullptr) {
      screen->BeginDrawToBitmap(picture_, bitmap);
      screen->DrawTextRaw(PegPoint{I16(pen.x - picture_->outer.left), I16(pen.y - top - height)},
                          sketchText_.c_str(), PegColor{colour, 0xFFFF, 0}, font, -1,
                          PegRect::Make(0, 0, I16(bitmap->width - 1), I16(bitmap->height - 1)));
      screen->EndDrawToBitmap(picture_);
    }
    picture_->Invalidate();
    picture_->Draw();
    EndInteraction();
  }
}

void DDDGraphWindow::HandleKey(uint16_t key) {
  // Trace takes the keys first, including 13 and 27, which have other uses below. A result of 2
  // from TraceKey ends the trace.
  if (mode_ == 5) {
    if (TraceKey(key) == 2) EndInteraction();
    Invalidate();
    Draw();
    return;
  }
  // During value entry, keys such as 13 and 27 are refused by IsValueInputKey and fall through to
  // the cases below, so 27 still cancels.
  if (mode_ == 31 && IsValueInputKey(key)) {
    ValueEntry(key, false);
    return;
  }
  if (key == 27) {
    EndInteraction();
    Invalidate();
    Draw();
  } else if (key == 13) {
    // Steps in a circle: with three surfaces the index goes 0, 1, 2, 0. The test for 0 avoids a
    // division by zero when the list is empty.
    currentFunction_ = functionCount_ > 0 ? (currentFunction_ + 1) % functionCount_ : 0;
    ShowInputText(DisplayText(currentFunction_));
    DrawSurfaces();
  } else if (key >= 606 && key <= 609 && mode_ == 0 && CurrentHasDefinition()) {
    RotateByKey(key);
  }
}

int32_t DDDGraphWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgShow:
      // Whitens the bitmap at the first show only; later shows keep the drawing.
      if (clearOnShow_ != 0) {
        ClearDrawing();
        clearOnShow_ = 0;
      }
      break;
    case kMsgPointerMove:
    case kMsgPointerDown:
      HandlePointer(message);
      break;
    case kMsgPointerUp:
      // Without the focus, a pen release here is taken as a drop from elsewhere. With it, the
      // release ends a drag or places a sketch. The two focus cases below keep this flag.
      if (acceptsDrop_ == 1) {
        DropDefinition();
      } else {
        HandlePointer(message);
      }
      break;
    case kMsgGainFocus:
      acceptsDrop_ = 0;
      break;
    case kMsgLoseFocus:
      acceptsDrop_ = 1;
      break;
    case kMsgKey: {
      const uint16_t key = static_cast<uint16_t>(message.iData);
      // Shortcuts hold only in mode 0. In value entry the same characters go to HandleKey, so '+',
      // '-' or x can be part of the typed value.
      if (key == '+' && mode_ == 0) {
        Zoom(true);
      } else if (key == '-' && mode_ == 0) {
        Zoom(false);
      } else if (key == '=') {
        // '=' is used up in any mode and does not reach HandleKey, though it changes the axes only
        // when idle.
        if (mode_ == 0) CycleAxesDisplay();
      } else if ((key == 'x' || key == 0xEDB8) && mode_ == 0) {
        PresetView(cmd3d::kViewX);
      } else if ((key == 'y' || key == 0xEDB9) && mode_ == 0) {
        PresetView(cmd3d::kViewX + 1);
      } else if ((key == 'z' || key == 0xEDBA) && mode_ == 0) {
        PresetView(cmd3d::kViewZ);
      } else {
        HandleKey(key);
      }
      return 0;
    }
    case 3881:
      EndInteraction();
      break;
    case kMsgCommand:
      if (message.iData == 1907 || message.iData == 1909 || message.iData == 1910 || message.iData == 1911 ||
          message.iData == 1904 || message.iData == cmd3d::kViewWindow) {
        // 1904 asks for a refresh without touching the status bar. An inactive window posts
        // nothing here and depends on the change flag read in OnActivate.
        if ((message.iData >= 1907 && message.iData <= 1911) && StatusBar() != nullptr) {
          if (auto* bar = dynamic_cast<GraphStatusBar*>(StatusBar())) bar->UpdateFields();
        }
        QVMainFrame* frame = GetMainFrame();
        if (frame != nullptr && frame->ActiveWindow() == this)
          PostCommandSignal(cmd3d::kRefresh, this);
        return 0;
      }
      break;
    default:
      break;
  }
  if (IsClickedSignal(message.type)) {
    const uint16_t id = GraphSignalId(message.type);
    // Tapping a read-out copies its text to the input line. The cast confirms that the sender
    // really is a prompt before it is used as one.
    if (id == cmd3d::kReadoutId && dynamic_cast<OBCDPrompt*>(message.source) != nullptr) {
      ShowInputText(static_cast<OBCDPrompt*>(message.source)->GetDisplayText());
      return 0;
    }
    switch (id) {
      case cmd3d::kMain:
      case cmd3d::kEditor:
        shell::CreateModuleWindow(id, nullptr, true, 0);
        return 0;
      case cmd3d::kView3D:
      case cmd3d::kViewWindow:
        shell::CreateModuleWindow(cmd3d::kView3D, nullptr, true, 0);
        return 0;
      case cmd3d::kClearAll:
        ClearAllGraph();
        return 0;
      case cmd3d::kTrace:
        EndInteraction();
        // EndInteraction has just selected surface 0, so this tests the first surface, whichever
        // one the user had stepped to.
        if (!CurrentHasDefinition()) return 0;
        mode_ = 5;
        // A nonzero result means the trace did not start, so the mode set above is taken back.
        if (StartTrace() != 0) EndInteraction();
        Invalidate();
        Draw();
        return 0;
      case cmd3d::kReDraw:
      case cmd3d::kRefresh:
      case cmd3d::kDraw3D:
        RecomputeGraph(id);
        return 0;
      case cmd3d::kText:
        TextSketch();
        return 0;
      case cmd3d::kZoomIn:
      case cmd3d::kZoomOut:
        Zoom(id == cmd3d::kZoomIn);
        return 0;
      case cmd3d::kViewInit:
      case cmd3d::kViewX:
      case cmd3d::kViewX + 1:
      case cmd3d::kViewZ:
        PresetView(id);
        return 0;
      case cmd3d::kZCal:
        EndInteraction();
        if (CurrentHasDefinition()) ValueEntry(0, true);
        return 0;
      case cmd3d::kStoreData:
        StorePicture();
        return 0;
      case cmd3d::kRecallData:
        RecallPicture();
        return 0;
      case cmd3d::kAxes:
        if (mode_ == 0) CycleAxesDisplay();
        return 0;
      default:
        // Rotation commands form a range of ids, so they are tested here and not listed as cases.
        if (id >= cmd3d::kRotateFirst && id <= cmd3d::kRotateLast) {
          EndInteraction();
          if (CurrentHasDefinition()) AutoRotate3D(id);
          return 0;
        }
        break;
    }
  }
  // Show, pen and focus messages come here after their own handling, so the base class sees them
  // too. Keys and handled commands have already returned 0.
  return QVModuleWindow::HandleMessage(message);
}

// Works by exclusion: what is not refused may start a value. '5' (53) and '-' (45) pass, while 606
// to 609, the keys that turn the graph, do not.
bool IsValueInputKey(uint16_t key) {
  if (key == 0 || key == 8 || key == 9 || key == 13 || key == 27 || key == 61) return false;
  if (key >= 600 && key <= 616) return false;
  if (key >= 650 && key <= 661) return false;
  return true;
}

}  // namespace graphtable
