// A screenshot of the window, read from a PPM file into the board's own colours.
// SPDX-License-Identifier: MIT
#include "picture.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

namespace pellandor::test {

namespace {

// The header's fields are separated by whitespace and may carry # comments.
int ReadHeaderNumber(std::istream& in, const std::string& path) {
  while (true) {
    const int next = in.peek();
    if (next == '#') {
      std::string comment;
      std::getline(in, comment);
    } else if (next != EOF && std::isspace(next)) {
      in.get();
    } else {
      break;
    }
  }
  int value = -1;
  if (!(in >> value) || value <= 0) throw std::runtime_error(path + ": bad PPM header");
  return value;
}

}  // namespace

Picture::Picture(int width, int height, TColor color) : width(width), height(height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a picture needs a positive size");
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color);
}

Picture Crop(const Picture& picture, int left, int top, int width, int height) {
  if (!picture.Contains(left, top) || !picture.Contains(left + width - 1, top + height - 1)) {
    throw std::out_of_range("the part to crop lies outside the picture");
  }
  Picture part(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) part.SetPixel(x, y, picture.Pixel(left + x, top + y));
  }
  return part;
}

Picture ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be opened");
  std::string magic(2, '\0');
  in.read(magic.data(), 2);
  if (magic != "P6") throw std::runtime_error(path + ": not a binary PPM");
  const int width = ReadHeaderNumber(in, path);
  const int height = ReadHeaderNumber(in, path);
  const int maxValue = ReadHeaderNumber(in, path);
  if (maxValue != 255) throw std::runtime_error(path + ": samples are not one byte each");
  in.get();  // the one whitespace character before the samples

  Picture picture(width, height);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    if (!in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size()))) {
      throw std::runtime_error(path + ": cut short at row " + std::to_string(y));
    }
    for (int x = 0; x < width; ++x) {
      const unsigned char* rgb = &row[static_cast<std::size_t>(x) * 3];
      picture.SetPixel(x, y,
                       static_cast<TColor>(rgb[0]) | static_cast<TColor>(rgb[1]) << 8 |
                           static_cast<TColor>(rgb[2]) << 16);
    }
  }
  return picture;
}

}  // namespace pellandor::test
