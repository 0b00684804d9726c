// `qvprobe picture make FILE WIDTH HEIGHT [frames N start S step T] [fade F]`
// writes a fixture picture of colour bars through the picture writer (N 2
// to 30: an animated picture, each frame's bars shifted by one, with its
// time start S and step T; another N is recorded as it is on a still one),
// the file's folder standing for the home folder; prints `made FILE` or
// `make code=C`.
//
// `qvprobe picture FILE`: reads the picture file FILE (.q2p) through the
// flash drive's picture reader, the file's folder standing for the home
// folder, and prints `picture code=C WxH view=0|1 xlog=0|1 ylog=0|1`,
// then with a View Window `view V1 ... V11` (xmin, xmax, xscl, xdot, ymin,
// ymax, yscl, ydot, tθmin, tθmax, tθstep).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "numbers/obcd_text.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/home_folder.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/flash/formats/picture_colour_bars.h"
#include "storage/files/flash_functions.h"
#include "storage/files/memory_images.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

std::u16string DrivePath(const std::string& file) {
  const size_t slash = file.rfind('/');
  SetHomeFolder(slash == std::string::npos ? std::string(".") : file.substr(0, slash == 0 ? 1 : slash));
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  return u"\\\\fls0\\" + WidenText(name);
}

int MakePicture(const std::vector<std::string>& args) {
  auto usage = [] {
    std::fprintf(stderr, "usage: qvprobe picture make FILE WIDTH HEIGHT [frames N start S step T] [fade F]\n");
    return 2;
  };
  if (args.size() < 4) return usage();
  const int width = std::atoi(args[2].c_str()), height = std::atoi(args[3].c_str());
  if (width < 1 || height < 1 || width > kPictureMaxSide || height > kPictureMaxSide) return usage();
  int frames = -1, fade = 0;
  OBCD times[2] = {};
  BcdFromText("0", &times[0]);
  BcdFromText("1", &times[1]);
  for (size_t i = 4; i < args.size(); i += 2) {
    if (args[i] == "frames" && i + 5 < args.size() + 0 && args[i + 2] == "start" && args[i + 4] == "step") {
      frames = std::atoi(args[i + 1].c_str());
      if (frames < 0 || frames > 255 || !BcdFromText(args[i + 3], &times[0]) || !BcdFromText(args[i + 5], &times[1]))
        return usage();
      i += 4;
    } else if (args[i] == "fade" && i + 1 < args.size()) {
      fade = std::atoi(args[i + 1].c_str());
      if (fade < 0 || fade > 100) return usage();
    } else {
      return usage();
    }
  }
  ColourBarPicture picture;
  picture.width = width;
  picture.height = height;
  picture.frames = frames;
  picture.start = times[0];
  picture.step = times[1];
  picture.fade = static_cast<uint8_t>(fade);
  std::error_code ignored;
  const std::filesystem::path parent = std::filesystem::path(args[1]).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  const std::u16string path = DrivePath(args[1]);
  // A fresh calculator state: the drive's writer checks its room.
  NewCalculatorState(FlashGetFileSystem());
  MakeMemoryCurrent(FlashGetFileSystem());
  const int code = WriteColourBarPicture(path, picture);
  if (code != 0) {
    std::printf("make code=%d\n", code);
    return 1;
  }
  std::printf("made %s\n", args[1].c_str());
  return 0;
}

int RunPicture(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "make") return MakePicture(args);
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: qvprobe picture FILE | picture make FILE WIDTH HEIGHT ...\n");
    return 2;
  }
  const std::u16string path = DrivePath(args[0]);
  FlashPathSet reader;
  PictureBitmap bitmap;
  PictureViewWindow view;
  const PictureRect whole{0, 0, kPictureMaxSide - 1, kPictureMaxSide - 1};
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

QVPROBE_COMMAND(picture, "picture", "FILE (a picture file: its size and the View Window it carries) | make FILE W H ... (a fixture)", RunPicture);
