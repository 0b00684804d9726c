// The rich copy: the desktop program's rich-text copy and print of a module
// window. A window writes itself line by line through RichCopyMathLine, a
// hook the host installs; the default writes nothing (a host without a
// rich-text clipboard).
#pragma once

class PegThing;

// The host's rich-copy output; only the host knows its layout.
struct QVRichCopyWriter;

// Writes one line window: a paragraph aligned by its tab-arrow mode, then a
// picture of its content.
using RichCopyLineFn = void (*)(QVRichCopyWriter* writer, PegThing* line);

inline RichCopyLineFn& RichCopyLineHook() {
  static RichCopyLineFn hook = nullptr;
  return hook;
}

inline void RichCopyMathLine(QVRichCopyWriter* writer, PegThing* line) {
  if (RichCopyLineFn hook = RichCopyLineHook()) hook(writer, line);
}
