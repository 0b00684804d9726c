// The hot-link strip (window kind 93): a link icon at its left and, beside
// it, a text strip whose inner window (LinkableMathWindow) holds the linked
// expression. Dropping or pasting another application's link into the
// strip joins it with that application's object; confirming an edit
// publishes the strip's text over the link, and a change on the other side
// comes back through the notebook's Refresh.
#pragma once

#include <cstdint>

#include "apps/main/notebook/notebook_text_window.h"
#include "apps/main/notebook/linkable_math.h"
#include "matheditor/math_line_containers.h"

class QVReadFile;
class QVWriteFile;
class WorksheafTextWindowQV;

constexpr uint8_t kLinkableMathWindowKind = 89;
// Asked of a hot-link strip's notify target: the owner document (data: a
// QVDocumentRef to fill).
constexpr uint16_t kMsgAskOwnerDocument = 3861;
constexpr int16_t kLinkIconWidth = 16;

// The editor inside a hot-link strip; it holds the strip's linked string.
class LinkableMathWindow : public NotebookTextMathWindow {
 public:
  explicit LinkableMathWindow(const PegRect& rect);
  // The link is renewed first (the old string dies with its links).
  ~LinkableMathWindow() override;

  // 3854 while this window took the pointer press: the drag offers the
  // link besides the content (OfferLink).
  int32_t HandleMessage(const PegMessage& message) override;
  // A link dropped or pasted here joins this strip to its object
  // (AcceptLink); anything else is an ordinary drop.
  void Drop(const QVPoint& point) override;

  LinkableMathString* LinkedString() const { return static_cast<LinkableMathString*>(linked_.Get()); }
  // The old string is marked dead and a new empty one takes its place.
  void RenewLink();
  // The string read back with a notebook.
  void SetLinkedString(LinkableMathString* linked);

 private:
  QVLinkableRef linked_;
};

class WorksheafHotlinkWindowQV : public AbstractMathWindowQV {
 public:
  WorksheafHotlinkWindowQV(const PegRect& rect, uint16_t id, uint16_t style);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  MathWindowQV* GetMathWindow() const override;
  void SetMathWindow(MathWindowQV* window) override;
  int RedirectsFocus() override { return GetMathWindow() != nullptr ? 1 : 0; }
  PegThing* GetFocusTarget() override { return GetMathWindow(); }

  // The text strip fits its content and the strip takes its height.
  void Relayout() override;
  // A notebook text strip with the same content and no link, or null.
  WorksheafTextWindowQV* CopyAsTextStrip() const;
  LinkableMathString* GetLinkedString() const;
  LinkableMathWindow* LinkWindow() const;
  WorksheafTextWindowQV* TextWindow() const { return text_; }
  void SetNotifyTarget(PegThing* target) { notifyTarget_ = target; }
  PegThing* NotifyTarget() const { return notifyTarget_; }

  // The window's whole text goes into the linked string, marked changed.
  static void PublishText(LinkableMathWindow* window);
  // The window shows the linked string's text as a 2D object.
  static void RefreshFromLink(LinkableMathWindow* window);
  // Whether the window's text parses (an answer always does); with replace
  // its content becomes the parsed form; with showError a failure is shown
  // and the caret goes to the error.
  static bool CheckLinkText(MathWindowQV* window, bool showError, bool replace);
  // A math client of the window's owner document and linked string, or
  // null when no owner answers.
  static QVHotLinkMathClient* MakeMathClient(LinkableMathWindow* window);

  // The stored body: one reference to the linked string; reading gives it
  // to the inner window, which shows it.
  void WriteBody(QVWriteFile& file);
  void ReadBody(QVReadFile& file);

 private:
  WorksheafTextWindowQV* text_ = nullptr;
  PegThing* notifyTarget_ = nullptr;
  int16_t iconOffsetX_ = 0;
  int16_t iconOffsetY_ = 0;
};

// The hot-link strip a window lies in (itself, or a window inside it), or null.
WorksheafHotlinkWindowQV* HotlinkStripOf(PegThing* window);
