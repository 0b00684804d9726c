// The style, colour, text and number-format dialogs of a Geometry window
// (the last the spreadsheet's), and the place a new text is put on the
// drawing.
#include <iterator>
#include <span>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/dialogs/geometry_style_values.h"
#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "framework/dialogs/qv_style_dialogs.h"
#include "framework/canvas/tz_window.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "matheditor/math_line_containers.h"
#include "matheditor/math_window.h"
#include "system/messages.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/edit/number_format_dialog.h"

namespace geomapp {
namespace {

// A new text's rows: the drawing's corner inset by 2 pixels, 5 characters
// from the left, a row the font's height and 2 more.
constexpr int32_t kTextInset = 2;
constexpr int32_t kTextIndentChars = 5;
constexpr int32_t kRowGap = 2;
constexpr uint16_t kSliderTimer = 1003;
// The number-format list's "Default" entry.
constexpr uint32_t kDefaultNumberFormat = 3;
// The text dialog: its title, and the math field's insets in its client.
constexpr int32_t kTextTitle = 1641;
constexpr int16_t kFieldSide = 2;
constexpr int16_t kFieldTop = 3;
constexpr int16_t kFieldBottom = 39;
constexpr uint32_t kSliderTimerTicks = 9;
// The id with which the text's editor signals EXE to its dialog.
constexpr uint16_t kTextEditId = 1101;

// The text dialog: its field holds one line, so EXE in it is the dialog's
// OK, as Enter is.
class TextEntryBox : public QVAutoFitDialog {
 public:
  using QVAutoFitDialog::QVAutoFitDialog;

  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == PegSignalType(kTextEditId, kSignalClicked)) {
      PressAcceptButton();
      return 0;
    }
    return QVAutoFitDialog::HandleMessage(message);
  }
};

bool IsShownText(gobject* o) {
  const uint32_t t = o->GetTypeCode();
  return o->IsShown() && (t == gtype::kAnnotation || t == gtype::kAnnotation2D || t == gtype::kMeasurement ||
                          t == gtype::kExpression);
}

}  // namespace

uint32_t GeometryModuleWindow::StyleDialog(GeometryStyle* style, uint32_t level, bool /*text*/) {
  QVStyleRecord record;
  record.character = StyleColourToDialog(style->colour);
  // The line row shows the thickness, by the line style of its look; the
  // dialog has no row of its own for the line style and the fill level,
  // which go back as they came.
  record.plot_type = LineStyleToChoice(style->thickness);
  record.line = StyleColourToDialog(style->colour);
  record.area = StyleFillToDialog(style->fill);
  auto* dialog = new QVStyleSetting(&record);
  // Only the rows of the values the objects take.
  const GreyedStyleRows greyed = StyleRowsGreyedForLevel(level);
  size_t count = 0;
  while (count < std::size(greyed.rows) && greyed.rows[count] >= 0) ++count;
  dialog->GreyRows(std::span<const int32_t>(greyed.rows, count));
  styleDialogOpen = 1;
  const uint32_t answer = dialog->ExecuteModal(false, true);
  styleDialogOpen = 0;
  if (answer == kButtonOk) {
    style->colour = DialogToStyleColour(record.line);
    style->thickness = ChoiceToLineStyle(record.plot_type);
    style->fill = DialogToStyleColour(record.area);
  }
  return answer;
}

uint32_t GeometryModuleWindow::ColorDialog(GeometryStyle* style) {
  QVStyleColor colour = StyleColourToDialog(style->colour);
  auto* dialog = new QVColorSetting(&colour);
  styleDialogOpen = 1;
  const uint32_t answer = dialog->ExecuteModal(false, true);
  styleDialogOpen = 0;
  if (answer == kButtonOk) style->colour = DialogToStyleColour(colour);
  return answer;
}

uint32_t GeometryModuleWindow::TextEntryDialog(LMORef* math) {
  auto* dialog = new TextEntryBox(QVDialogSize{1, 0}, shell::MessageTextOr(kTextTitle, "Text"), 0);
  QVPositioningWindow* rows = dialog->Positioning();
  rows->AddOkCancel();
  rows->PlaceDialog();
  const PegRect& c = dialog->client;
  auto* field = new ScrollableMathWindowQV(PegPackPoint(static_cast<int16_t>(c.left + kFieldSide),
                                                        static_cast<int16_t>(c.top + kFieldTop)),
                                           PegPackPoint(static_cast<int16_t>(c.right - kFieldSide),
                                                        static_cast<int16_t>(c.bottom - kFieldBottom)),
                                           0, kFrameThin, 0, 0);
  MathWindowQV* edit = field->GetMathWindow();
  if (edit != nullptr) {
    if (math->Get() != nullptr) edit->SetMathObject(LMORef(math->Get()->Clone()));
    edit->id = kTextEditId;
    edit->signal_mask = static_cast<uint16_t>(edit->signal_mask | (1u << kSignalClicked));
  }
  dialog->AddChild(field, false);
  PegSetFocus(field);
  dialogOpen = 1;
  // The dialog stays until the text is read.
  const uint32_t answer = dialog->ExecuteModal(false, false);
  dialogOpen = 0;
  if (answer == kButtonOk && edit != nullptr) *math = edit->GetContent();
  delete dialog;
  return answer;
}

bool GeometryModuleWindow::RunNumberFormatDialog(int32_t* kind, int32_t* digits) {
  // A kind or digits below 0 (the drawing's own setting) is the list's
  // "Default" entry, and comes back so.
  uint32_t format = *kind < 0 ? kDefaultNumberFormat : static_cast<uint32_t>(*kind);
  uint32_t places = *digits < 0 ? 0 : static_cast<uint32_t>(*digits);
  if (!::RunNumberFormatDialog(&format, &places, true)) return false;
  const bool standard = format == kDefaultNumberFormat;
  *kind = standard ? -1 : static_cast<int32_t>(format);
  *digits = standard ? -1 : static_cast<int32_t>(places);
  return true;
}

OBCDPoint GeometryModuleWindow::FindFreeTextPosition() {
  int32_t charWidth = 0, height = 0;
  MeasureText(QVString("0"), &charWidth, &height, nullptr);
  const PegRect& c = drawingWindow_->client;
  const int32_t rowHeight = height + kRowGap;
  const int32_t left = kTextInset + kTextIndentChars * charWidth;
  // The shown texts' rectangles on the drawing.
  std::vector<PegRect> covered;
  gob_iterator it;
  for (gobject* o = Drawing()->Objects().First(it); o != nullptr; o = Drawing()->Objects().Next(it)) {
    OBCDRect box;
    if (!IsShownText(o) || !o->GetBounds(box, 0)) continue;
    const QVPoint a = WindowPointAt({box.xmin, box.ymax});
    const QVPoint b = WindowPointAt({box.xmax, box.ymin});
    covered.push_back(PegRect::Make(a.x, a.y, b.x, b.y));
  }
  int32_t top = kTextInset;
  for (; top + rowHeight <= c.Height(); top += rowHeight) {
    const PegRect row = PegRect::Make(static_cast<int16_t>(left), static_cast<int16_t>(top),
                                      static_cast<int16_t>(c.Width() - 1), static_cast<int16_t>(top + rowHeight - 1));
    bool free = true;
    for (const PegRect& r : covered)
      if (r.left <= row.right && row.left <= r.right && r.top <= row.bottom && row.top <= r.bottom) free = false;
    if (free) break;
  }
  // All rows covered: the last one tried.
  if (top + rowHeight > c.Height() && top > kTextInset) top -= rowHeight;
  return WorldPoint(QVPoint(static_cast<int16_t>(left), static_cast<int16_t>(top)));
}

void GeometryModuleWindow::StartSliderTimer() {
  sliderTimerMode = 2;
  sliderAutoStep = 1;
  if (PegMessageQueue* queue = PegGetMessageQueue())
    queue->SetTimer(this, kSliderTimer, kSliderTimerTicks, static_cast<int32_t>(kSliderTimerTicks));
}

}  // namespace geomapp
