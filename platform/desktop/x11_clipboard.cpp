#include "platform/desktop/x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/desktop/picture_png.h"
#include "platform/tick_clock.h"

namespace platform {

namespace {

// How long an answer of another program is waited for.
constexpr uint32_t kAnswerWaitMs = 1000;
// How long a program that left a request unanswered is not asked again: a
// paste asks several times, and a hung program would make each request
// cost a whole wait.
constexpr uint32_t kSilentOwnerMs = 3000;

// Errors on this clipboard's two connections (a requestor window gone before
// its answer, say) are not this program's to stop for; other connections'
// errors go to the handler that was there before.
std::atomic<Display*> g_ownerDisplay{nullptr};
std::atomic<Display*> g_readerDisplay{nullptr};
XErrorHandler g_previousHandler = nullptr;

int IgnoreOwnErrors(Display* display, XErrorEvent* error) {
  if (display == g_ownerDisplay.load() || display == g_readerDisplay.load()) return 0;
  return g_previousHandler != nullptr ? g_previousHandler(display, error) : 0;
}

// UTF-8 as Latin-1 (STRING): characters beyond U+00FF become "?".
std::string Utf8ToLatin1(const std::string& in) {
  std::string out;
  for (size_t i = 0; i < in.size();) {
    const auto c = static_cast<uint8_t>(in[i]);
    uint32_t code = c;
    size_t n = 1;
    if (c >= 0xC0 && c < 0xE0 && i + 1 < in.size()) {
      code = ((c & 0x1Fu) << 6) | (static_cast<uint8_t>(in[i + 1]) & 0x3Fu);
      n = 2;
    } else if (c >= 0xE0) {
      n = c < 0xF0 ? 3 : 4;
      code = 0x100;
    }
    out.push_back(code <= 0xFF ? static_cast<char>(code) : '?');
    i += n;
  }
  return out;
}

std::string Latin1ToUtf8(const std::string& in) {
  std::string out;
  for (char ch : in) {
    const auto c = static_cast<uint8_t>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace

struct X11Clipboard::Impl {
  struct Atoms {
    Atom clipboard, targets, utf8, text, plainUtf8, plain, png, incr, property;
  };

  static Atoms InternAtoms(Display* display) {
    const char* names[] = {"CLIPBOARD",  "TARGETS",   "UTF8_STRING", "TEXT",
                           "text/plain;charset=utf-8", "text/plain", "image/png", "INCR", "QV_CLIPBOARD"};
    Atom atoms[9] = {};
    XInternAtoms(display, const_cast<char**>(names), 9, False, atoms);
    return Atoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7], atoms[8]};
  }

  // What this program offers.
  struct Offer {
    bool hasText = false;
    bool hasPicture = false;
    std::string text;
    std::string png;
    HostPicture picture;
  };

  Display* owner = nullptr;   // served by the thread
  Display* reader = nullptr;  // used by the caller's thread
  Window ownerWindow = 0;
  Window readerWindow = 0;
  Atoms atoms{};
  pid_t pid = 0;
  int wake[2] = {-1, -1};
  std::thread thread;

  std::mutex mutex;
  Offer offer;            // under mutex
  bool offering = false;  // under mutex: this program owns the clipboard, or is about to
  bool claim = false;     // under mutex: the thread is to take the clipboard
  bool stop = false;      // under mutex

  // The owners of the clipboard as the server announces them (XFixes
  // selection notices, read on the reader's connection; -1: the server has
  // no such notices): the selection time of the present owner's claim.
  int fixesEventBase = -1;
  Time ownerClaim = CurrentTime;

  // The caller's side: the other program that last let a request go
  // unanswered, by its window and the time of its claim (a window id is
  // given again to a later program once the first one is gone; its claim's
  // time is not), and when; the other program whose text or picture could
  // not be taken at its last reading (no answer, more than this program
  // takes, a picture refused); the last picture another program sent, as
  // sent and as read, so that one paste decodes it once.
  Window silentOwner = None;
  Time silentClaim = CurrentTime;
  uint32_t silentSince = 0;
  Window refusedOwner = None;
  Time refusedClaim = CurrentTime;
  OfferRefusal refusedWhy = OfferRefusal::kNone;
  // Why the last request of Convert failed.
  OfferRefusal lastFailure = OfferRefusal::kNone;
  std::string lastPng;
  bool lastPngRead = false;
  HostPicture lastPicture;

  // ---- the owner's thread ----

  void Serve() {
    pollfd fds[2] = {{ConnectionNumber(owner), POLLIN, 0}, {wake[0], POLLIN, 0}};
    for (;;) {
      while (XPending(owner) > 0) {
        XEvent event;
        XNextEvent(owner, &event);
        if (event.type == SelectionRequest) Answer(event.xselectionrequest);
        if (event.type == SelectionClear && event.xselectionclear.selection == atoms.clipboard) Lost();
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) return;
        if (claim) {
          claim = false;
          XSetSelectionOwner(owner, atoms.clipboard, ownerWindow, CurrentTime);
          offering = XGetSelectionOwner(owner, atoms.clipboard) == ownerWindow;
          continue;
        }
      }
      poll(fds, 2, -1);
      if ((fds[1].revents & POLLIN) != 0) {
        char drained[64];
        while (read(wake[0], drained, sizeof drained) > 0) {
        }
      }
    }
  }

  // Another program took the clipboard (checked: a claim of ours may have
  // come after the one this notice is of).
  void Lost() {
    if (XGetSelectionOwner(owner, atoms.clipboard) == ownerWindow) return;
    std::lock_guard<std::mutex> lock(mutex);
    if (!claim) offering = false;
  }

  void Answer(const XSelectionRequestEvent& request) {
    XSelectionEvent notice{};
    notice.type = SelectionNotify;
    notice.display = request.display;
    notice.requestor = request.requestor;
    notice.selection = request.selection;
    notice.target = request.target;
    notice.time = request.time;
    notice.property = None;
    // Clients of the old convention name no property: the target is one.
    const Atom property = request.property != None ? request.property : request.target;
    Offer now;
    bool offered = false;
    {
      std::lock_guard<std::mutex> lock(mutex);
      offered = offering;
      if (offered) now = offer;
    }
    if (offered && request.selection == atoms.clipboard) {
      // The largest property one request can carry.
      long limit = XExtendedMaxRequestSize(owner);
      if (limit == 0) limit = XMaxRequestSize(owner);
      const size_t room = static_cast<size_t>(limit) * 4 - 256;
      const Atom target = request.target;
      if (target == atoms.targets) {
        std::vector<Atom> list = {atoms.targets};
        if (now.hasText) list.insert(list.end(), {atoms.utf8, atoms.plainUtf8, XA_STRING, atoms.text});
        if (now.hasPicture) list.push_back(atoms.png);
        XChangeProperty(owner, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        notice.property = property;
      } else if (now.hasText && (target == atoms.utf8 || target == atoms.plainUtf8 || target == atoms.text ||
                                 target == XA_STRING)) {
        const std::string bytes = target == XA_STRING ? Utf8ToLatin1(now.text) : now.text;
        const Atom type = target == XA_STRING ? XA_STRING : target == atoms.text ? atoms.utf8 : target;
        if (bytes.size() <= room) {
          XChangeProperty(owner, request.requestor, property, type, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
          notice.property = property;
        }
      } else if (now.hasPicture && target == atoms.png && now.png.size() <= room) {
        XChangeProperty(owner, request.requestor, property, atoms.png, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(now.png.data()), static_cast<int>(now.png.size()));
        notice.property = property;
      }
    }
    XSendEvent(owner, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&notice));
    XFlush(owner);
  }

  // ---- the caller's side ----

  // This program's offer when it owns the clipboard or is about to (the
  // owner is asked too: another program may have taken the clipboard
  // before the thread heard of it).
  bool OwnOffer(Offer* out) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (claim) {
        *out = offer;
        return true;
      }
      if (!offering) return false;
    }
    if (XGetSelectionOwner(reader, atoms.clipboard) != ownerWindow) return false;
    std::lock_guard<std::mutex> lock(mutex);
    if (!offering && !claim) return false;
    *out = offer;
    return true;
  }

  void Publish(const Offer& next) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      offer = next;
      claim = true;
    }
    const char byte = 1;
    if (write(wake[1], &byte, 1) < 0) {
      // The pipe is full: the thread is woken already.
    }
  }

  // The next event of the reader's window for which accept is true, waiting
  // until deadline; false when none came.
  template <typename Accept>
  bool WaitFor(uint32_t deadline, XEvent* out, Accept accept) {
    for (;;) {
      while (XPending(reader) > 0) {
        XNextEvent(reader, out);
        NoteClaim(*out);
        if (accept(*out)) return true;
      }
      const uint32_t now = TickCountMs();
      if (static_cast<int32_t>(deadline - now) <= 0) return false;
      pollfd fd{ConnectionNumber(reader), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(deadline - now));
    }
  }

  // The property's whole value (deleted after reading); false when it is
  // missing or too large.
  bool TakeProperty(Atom* type, int* format, std::string* bytes) {
    bytes->clear();
    long offset = 0;
    for (;;) {
      Atom gotType = None;
      int gotFormat = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(reader, readerWindow, atoms.property, offset, 1 << 20, False, AnyPropertyType, &gotType,
                             &gotFormat, &count, &after, &data) != Success ||
          gotType == None) {
        if (data != nullptr) XFree(data);
        return false;
      }
      // Items of format 32 come as longs.
      const size_t itemSize = gotFormat == 32 ? sizeof(long) : static_cast<size_t>(gotFormat / 8);
      if (bytes->size() + count * itemSize > kMaxHostTransferBytes) {
        lastFailure = OfferRefusal::kTooLarge;
        XFree(data);
        XDeleteProperty(reader, readerWindow, atoms.property);
        return false;
      }
      bytes->append(reinterpret_cast<const char*>(data), count * itemSize);
      XFree(data);
      *type = gotType;
      *format = gotFormat;
      offset += static_cast<long>((count * static_cast<unsigned long>(gotFormat)) / 32);
      if (after == 0) break;
    }
    XDeleteProperty(reader, readerWindow, atoms.property);
    XFlush(reader);
    return true;
  }

  // A new owner's claim of the clipboard, when the event announces one.
  void NoteClaim(const XEvent& event) {
    if (fixesEventBase < 0 || event.type != fixesEventBase + XFixesSelectionNotify) return;
    const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
    if (notice.selection == atoms.clipboard) ownerClaim = notice.selection_timestamp;
  }

  // The owner now, with the notices of claims made before it was asked
  // (the server sends them ahead of its answer).
  Window Holder() {
    const Window holder = XGetSelectionOwner(reader, atoms.clipboard);
    if (fixesEventBase >= 0) {
      XEvent event;
      while (XCheckTypedEvent(reader, fixesEventBase + XFixesSelectionNotify, &event)) NoteClaim(event);
    }
    return holder;
  }

  bool Silent(Window holder) const {
    return holder != None && holder == silentOwner && ownerClaim == silentClaim &&
           TickCountMs() - silentSince < kSilentOwnerMs;
  }

  void MarkSilent(Window holder) {
    silentOwner = holder;
    silentClaim = ownerClaim;
    silentSince = TickCountMs();
  }

  // Another program's clipboard in that target: its bytes and type.
  bool Convert(Atom target, std::string* bytes, Atom* type, int* format) {
    const Window holder = Holder();
    lastFailure = OfferRefusal::kUnanswered;
    if (Silent(holder)) return false;
    XDeleteProperty(reader, readerWindow, atoms.property);
    XConvertSelection(reader, atoms.clipboard, target, atoms.property, readerWindow, CurrentTime);
    XFlush(reader);
    XEvent event;
    const bool answered = WaitFor(TickCountMs() + kAnswerWaitMs, &event, [&](const XEvent& e) {
      return e.type == SelectionNotify && e.xselection.requestor == readerWindow && e.xselection.target == target;
    });
    if (!answered) MarkSilent(holder);
    if (!answered || event.xselection.property == None) return false;
    if (!TakeProperty(type, format, bytes)) return false;
    if (*type != atoms.incr) {
      lastFailure = OfferRefusal::kNone;
      return true;
    }
    // An answer in parts: each part is a new value of the property, taken
    // and deleted; an empty part ends it.
    std::string whole;
    for (;;) {
      const bool more = WaitFor(TickCountMs() + kAnswerWaitMs, &event, [&](const XEvent& e) {
        return e.type == PropertyNotify && e.xproperty.window == readerWindow && e.xproperty.atom == atoms.property &&
               e.xproperty.state == PropertyNewValue;
      });
      std::string part;
      if (!more) MarkSilent(holder);
      if (!more || !TakeProperty(type, format, &part)) return false;
      if (part.empty()) break;
      if (whole.size() + part.size() > kMaxHostTransferBytes) {
        lastFailure = OfferRefusal::kTooLarge;
        return false;
      }
      whole += part;
    }
    *bytes = std::move(whole);
    lastFailure = OfferRefusal::kNone;
    return true;
  }

  // The holder's offer is refused, and why (a form it did not give as
  // asked counts as no answer).
  void Refuse(Window holder, OfferRefusal why) {
    refusedOwner = holder;
    refusedClaim = ownerClaim;
    refusedWhy = why == OfferRefusal::kNone ? OfferRefusal::kUnanswered : why;
  }

  bool Refused(Window holder) const {
    return holder != None && holder == refusedOwner && ownerClaim == refusedClaim;
  }

  // The targets another program offers (empty when it answers none).
  std::vector<Atom> Targets() {
    std::string bytes;
    Atom type = None;
    int format = 0;
    std::vector<Atom> list;
    if (!Convert(atoms.targets, &bytes, &type, &format) || format != 32) return list;
    for (size_t i = 0; i + sizeof(long) <= bytes.size(); i += sizeof(long)) {
      long value = 0;
      std::memcpy(&value, bytes.data() + i, sizeof value);
      list.push_back(static_cast<Atom>(value));
    }
    return list;
  }

  static bool Lists(const std::vector<Atom>& list, Atom atom) {
    for (Atom a : list)
      if (a == atom) return true;
    return false;
  }

  // Another program's text, in the first form it lists of UTF8_STRING,
  // text/plain;charset=utf-8 and STRING (all three tried when it lists no
  // targets: some programs answer every target with what they hold).
  // A text it lists and does not give (or no answer) leaves it refused.
  bool ForeignText(std::string* out) {
    const Window holder = Holder();
    if (holder == None) return false;
    const std::vector<Atom> listed = Targets();
    std::string bytes;
    Atom type = None;
    int format = 0;
    bool offered = Silent(holder);
    for (Atom target : {atoms.utf8, atoms.plainUtf8, XA_STRING}) {
      if (!listed.empty() && !Lists(listed, target)) continue;
      offered = offered || !listed.empty();
      if (!Convert(target, &bytes, &type, &format) || format != 8) continue;
      *out = type == XA_STRING ? Latin1ToUtf8(bytes) : bytes;
      refusedOwner = None;
      return true;
    }
    if (offered || Silent(holder)) Refuse(holder, lastFailure);
    return false;
  }

  // Another program's picture, decoded once for the same bytes; a picture
  // it lists and does not give, or gives in a form refused, leaves it
  // refused.
  bool ForeignPicture(HostPicture* out) {
    const Window holder = Holder();
    if (holder == None) return false;
    const bool listed = Lists(Targets(), atoms.png);
    std::string png;
    Atom type = None;
    int format = 0;
    if (!listed || !Convert(atoms.png, &png, &type, &format) || format != 8) {
      if (listed || Silent(holder)) {
        Refuse(holder, lastFailure == OfferRefusal::kUnanswered ? lastFailure : OfferRefusal::kPicture);
      }
      return false;
    }
    if (png != lastPng) {
      lastPicture = HostPicture{};
      lastPngRead = DecodePngAsPicture(png, &lastPicture);
      lastPng = std::move(png);
    }
    if (!lastPngRead) {
      Refuse(holder, OfferRefusal::kPicture);
      return false;
    }
    refusedOwner = None;
    *out = lastPicture;
    return true;
  }
};

X11Clipboard::X11Clipboard(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  impl_->thread = std::thread([this] { impl_->Serve(); });
}

X11Clipboard::~X11Clipboard() {
  Impl& m = *impl_;
  // A forked child has no such thread: it leaves the parent's connections be.
  if (m.pid != getpid()) {
    m.thread.detach();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m.mutex);
    m.stop = true;
  }
  const char byte = 1;
  if (write(m.wake[1], &byte, 1) < 0) {
    // The thread is woken already.
  }
  m.thread.join();
  g_ownerDisplay = nullptr;
  g_readerDisplay = nullptr;
  XDestroyWindow(m.owner, m.ownerWindow);
  XDestroyWindow(m.reader, m.readerWindow);
  XCloseDisplay(m.owner);
  XCloseDisplay(m.reader);
  close(m.wake[0]);
  close(m.wake[1]);
}

X11Clipboard* X11Clipboard::Instance() {
  static std::unique_ptr<X11Clipboard> instance = []() -> std::unique_ptr<X11Clipboard> {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || name[0] == 0) return nullptr;
    XInitThreads();
    auto impl = std::make_unique<Impl>();
    impl->owner = XOpenDisplay(nullptr);
    impl->reader = impl->owner != nullptr ? XOpenDisplay(nullptr) : nullptr;
    if (impl->reader == nullptr || pipe2(impl->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
      if (impl->owner != nullptr) XCloseDisplay(impl->owner);
      if (impl->reader != nullptr) XCloseDisplay(impl->reader);
      return nullptr;
    }
    g_ownerDisplay = impl->owner;
    g_readerDisplay = impl->reader;
    g_previousHandler = XSetErrorHandler(IgnoreOwnErrors);
    impl->atoms = Impl::InternAtoms(impl->owner);
    impl->pid = getpid();
    impl->ownerWindow =
        XCreateSimpleWindow(impl->owner, DefaultRootWindow(impl->owner), 0, 0, 1, 1, 0, 0, 0);
    impl->readerWindow =
        XCreateSimpleWindow(impl->reader, DefaultRootWindow(impl->reader), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(impl->reader, impl->readerWindow, PropertyChangeMask);
    int fixesEvents = 0, fixesErrors = 0;
    if (XFixesQueryExtension(impl->reader, &fixesEvents, &fixesErrors)) {
      impl->fixesEventBase = fixesEvents;
      XFixesSelectSelectionInput(impl->reader, impl->readerWindow, impl->atoms.clipboard,
                                 XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                     XFixesSelectionClientCloseNotifyMask);
    }
    XFlush(impl->owner);
    XFlush(impl->reader);
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(impl)));
  }();
  return instance.get();
}

bool X11Clipboard::HasText() {
  Impl::Offer own;
  if (impl_->OwnOffer(&own)) return own.hasText;
  if (XGetSelectionOwner(impl_->reader, impl_->atoms.clipboard) == None) return false;
  const std::vector<Atom> targets = impl_->Targets();
  if (targets.empty()) {
    // An owner that lists no targets may still give text.
    std::string text;
    return impl_->ForeignText(&text);
  }
  return Impl::Lists(targets, impl_->atoms.utf8) || Impl::Lists(targets, impl_->atoms.plainUtf8) ||
         Impl::Lists(targets, XA_STRING);
}

bool X11Clipboard::HasPicture() {
  Impl::Offer own;
  if (impl_->OwnOffer(&own)) return own.hasPicture;
  if (XGetSelectionOwner(impl_->reader, impl_->atoms.clipboard) == None) return false;
  return Impl::Lists(impl_->Targets(), impl_->atoms.png);
}

bool X11Clipboard::ReadText(std::string* out) {
  Impl::Offer own;
  if (impl_->OwnOffer(&own)) {
    if (!own.hasText) return false;
    *out = own.text;
    return true;
  }
  return impl_->ForeignText(out);
}

bool X11Clipboard::ReadPicture(HostPicture* out) {
  Impl::Offer own;
  if (impl_->OwnOffer(&own)) {
    if (!own.hasPicture) return false;
    *out = own.picture;
    return true;
  }
  return impl_->ForeignPicture(out);
}

OfferRefusal X11Clipboard::RefusedOffer() {
  Impl::Offer own;
  if (impl_->OwnOffer(&own)) return OfferRefusal::kNone;
  const Window holder = impl_->Holder();
  if (impl_->Refused(holder)) return impl_->refusedWhy;
  return impl_->Silent(holder) ? OfferRefusal::kUnanswered : OfferRefusal::kNone;
}

void X11Clipboard::Empty() { impl_->Publish(Impl::Offer{}); }

bool X11Clipboard::WriteText(const std::string& text) {
  Impl::Offer next;
  impl_->OwnOffer(&next);
  next.hasText = true;
  next.text = text;
  impl_->Publish(next);
  return true;
}

bool X11Clipboard::WritePicture(const HostPicture& picture) {
  std::string png;
  if (!EncodePictureAsPng(picture, &png)) return false;
  Impl::Offer next;
  impl_->OwnOffer(&next);
  next.hasPicture = true;
  next.png = std::move(png);
  next.picture = picture;
  impl_->Publish(next);
  return true;
}

bool IsClipboardConnection(const void* display) {
  return display != nullptr && (display == g_ownerDisplay.load() || display == g_readerDisplay.load());
}

}  // namespace platform
