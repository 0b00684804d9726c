// `qvprobe picture FILE`: reads the picture file FILE (.q2p) through the
// flash drive's picture reader, the file's folder standing for the home
// folder, and prints `picture code=C WxH view=0|1 xlog=0|1 ylog=0|1`,
// then with a View Window `view V1 ... V11` (xmin, xmax, xscl, xdot, ymin,
// ymax, yscl, ydot, tθmin, tθmax, tθstep).
#include <cstdio>
#include <string>

#include "numbers/obcd_text.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/home_folder.h"
#include "storage/flash/picture_file.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

int RunPicture(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: qvprobe picture FILE\n");
    return 2;
  }
  const std::string& file = args[0];
  const size_t slash = file.rfind('/');
  SetHomeFolder(slash == std::string::npos ? std::string(".") : file.substr(0, slash == 0 ? 1 : slash));
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  FlashPathSet reader;
  PictureBitmap bitmap;
  PictureViewWindow view;
  const PictureRect whole{0, 0, kPictureMaxSide - 1, kPictureMaxSide - 1};
  const std::u16string path = u"\\\\fls0\\" + WidenText(name);
  const int code = reader.LoadPictureBitmap(path.c_str(), whole, 0, 0, -1, &bitmap, &view);
  std::printf("picture code=%d %ux%u view=%u xlog=%u ylog=%u\n", code, bitmap.width, bitmap.height, view.present,
              view.xLog, view.yLog);
  if (code == 0 && view.present != 0) {
    std::string line = "view";
    for (const OBCD& value : view.values) {
      char text[48];
      BcdToText(&value, text, sizeof text);
      line += std::string(" ") + text;
    }
    std::printf("%s\n", line.c_str());
  }
  return code == 0 ? 0 : 1;
}

}  // namespace

QVPROBE_COMMAND(picture, "picture", "FILE (a picture file: its size and the View Window it carries)", RunPicture);
