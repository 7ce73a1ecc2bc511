/*
 * Captures an X display's root window or a named window with xwd, converts the dump to an 8-bit
 * PPM with convert and reads it into a Picture of 0x00RRGGBB pixels. Both captures write
 * screen.xwd and screen.ppm into the given folder, replacing earlier ones, and any failing step
 * gives an empty Picture. findScaledFrame then searches such a screen for a frame enlarged by an
 * integer scale.
 */
#include "tests/app/screen_capture.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "tests/kit/messages.h"
#include "tests/kit/program_run.h"

namespace {

// The next header word of a PPM, skipping "#" comment lines.
std::string headerWord(std::istringstream& in) {
  std::string word;
  // A word starting with '#' opens a comment: the rest of its line is dropped and the next word is
  // read.
  while (in >> word && word[0] == '#') {
    std::string rest;
    std::getline(in, rest);
  }
  return word;
}

bool matchesAt(const Picture& screen, const Picture& frame, int scale, int x, int y) {
  const int w = scale * frame.width;
  const int h = scale * frame.height;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // Each screen pixel maps back to the frame pixel it enlarges: with scale 2, offset 5 reads
      // frame column 2.
      if (screen.at(x + i, y + j) != frame.at(i / scale, j / scale)) return false;
    }
  }
  return true;
}

}  // namespace

Picture readPpm(const std::string& bytes) {
  std::istringstream in(bytes);
  Picture picture;
  const std::string magic = headerWord(in);
  picture.width = std::atoi(headerWord(in).c_str());
  picture.height = std::atoi(headerWord(in).c_str());
  const int maxValue = std::atoi(headerWord(in).c_str());
  // Skips the single whitespace byte between the maximum value and the binary pixel data.
  in.get();
  if (magic != "P6" || maxValue != 255 || picture.width <= 0 || picture.height <= 0) return {};
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (std::uint32_t& p : picture.pixels) {
    const int r = in.get(), g = in.get(), b = in.get();
    // Pixel data shorter than width times height triples gives an empty Picture.
    if (!in) return {};
    p = (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
  }
  return picture;
}

namespace {

Picture captureWith(const std::vector<std::string>& which, const std::string& display, const std::string& folder) {
  std::vector<std::string> args = which;
  args.insert(args.end(), {"-silent", "-display", display, "-out", folder + "/screen.xwd"});
  const kit::ProgramResult xwd = kit::runProgram("/usr/bin/xwd", args, folder, 20.0);
  if (xwd.exitCode != 0) return {};
  const kit::ProgramResult convert = kit::runProgram(
      "/usr/bin/convert", {folder + "/screen.xwd", "-depth", "8", "ppm:" + folder + "/screen.ppm"}, folder, 20.0);
  if (convert.exitCode != 0) return {};
  return readPpm(kit::readText(folder + "/screen.ppm"));
}

}  // namespace

Picture captureScreen(const std::string& display, const std::string& folder) {
  return captureWith({"-root"}, display, folder);
}

Picture captureWindow(const std::string& display, const std::string& name, const std::string& folder) {
  return captureWith({"-name", name}, display, folder);
}

bool findScaledFrame(const Picture& screen, const Picture& frame, int scale, int& outX, int& outY) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  const int w = scale * frame.width;
  const int h = scale * frame.height;
  const std::uint32_t first = frame.at(0, 0);
  const std::uint32_t last = frame.at(frame.width - 1, frame.height - 1);
  // Rows, then columns, so the first match is the topmost, then leftmost; an empty screen has no
  // rows and yields false.
  for (int y = 0; y + h <= screen.height; ++y) {
    for (int x = 0; x + w <= screen.width; ++x) {
      // The two corner pixels are checked first, so most positions are rejected without a full
      // compare.
      if (screen.at(x, y) != first || screen.at(x + w - 1, y + h - 1) != last) continue;
      if (matchesAt(screen, frame, scale, x, y)) {
        outX = x;
        outY = y;
        return true;
      }
    }
  }
  return false;
}
