// Contact sheet: every picture with its name, for reviewing the art by eye.
#include <zlib.h>

#include <cstdio>

#include "gen.h"

namespace gen {

bool savePNG(const Image& im, const std::string& path) {
  std::vector<uint8_t> rgb;
  im.toRGB8(rgb);
  std::vector<uint8_t> raw;
  raw.reserve(size_t(im.h()) * (im.w() * 3 + 1));
  for (int y = 0; y < im.h(); ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgb.begin() + size_t(y) * im.w() * 3, rgb.begin() + size_t(y + 1) * im.w() * 3);
  }
  uLongf zlen = compressBound(uLong(raw.size()));
  std::vector<uint8_t> z(zlen);
  if (compress2(z.data(), &zlen, raw.data(), uLong(raw.size()), 6) != Z_OK) return false;
  z.resize(zlen);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto be32 = [](uint32_t v, uint8_t* p) {
    p[0] = uint8_t(v >> 24); p[1] = uint8_t(v >> 16); p[2] = uint8_t(v >> 8); p[3] = uint8_t(v);
  };
  auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    uint8_t len[4];
    be32(uint32_t(data.size()), len);
    std::fwrite(len, 1, 4, f);
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    std::fwrite(body.data(), 1, body.size(), f);
    uint8_t crc[4];
    be32(uint32_t(crc32(0, body.data(), uInt(body.size()))), crc);
    std::fwrite(crc, 1, 4, f);
  };
  static const uint8_t sig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  std::fwrite(sig, 1, 8, f);
  std::vector<uint8_t> ihdr(13, 0);
  be32(uint32_t(im.w()), &ihdr[0]);
  be32(uint32_t(im.h()), &ihdr[4]);
  ihdr[8] = 8;
  ihdr[9] = 2;
  chunk("IHDR", ihdr);
  chunk("IDAT", z);
  chunk("IEND", {});
  return std::fclose(f) == 0;
}

Image contactSheet(const Pictures& p) {
  const int cell = 150, label = 26, cols = 12, pad = 8;
  const auto& names = catalogue();
  int rows = int((names.size() + cols - 1) / cols);
  Image sheet(cols * (cell + pad) + pad, rows * (cell + label + pad) + pad + 40);
  // Grey checker marks the colour key so transparent areas read as such.
  for (int y = 0; y < sheet.h(); ++y)
    for (int x = 0; x < sheet.w(); ++x) sheet.set(x, y, hex(0x303038), 1);
  TextStyle head;
  head.size = 22;
  head.top = head.bottom = Col(1, 1, 1);
  drawText(sheet, "VORNAKESTRIL generated pictures (checker = transparent)", pad, 8, head);
  TextStyle small;
  small.size = 12;
  small.bold = false;
  small.top = small.bottom = hex(0xd0d8e8);
  for (size_t i = 0; i < names.size(); ++i) {
    auto it = p.find(names[i]);
    if (it == p.end()) continue;
    const Image& im = it->second;
    int cx = pad + int(i % cols) * (cell + pad), cy = 40 + pad + int(i / cols) * (cell + label + pad);
    float s = std::min(1.f, std::min(float(cell) / im.w(), float(cell) / im.h()));
    int tw = std::max(1, int(im.w() * s)), th = std::max(1, int(im.h() * s));
    Image th8 = s < 1 ? im.scaled(tw, th) : im;
    int ox = cx + (cell - tw) / 2, oy = cy + (cell - th) / 2;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        bool chk = ((x / 6) + (y / 6)) & 1;
        Col bg = chk ? hex(0x58586a) : hex(0x464652);
        const float* px = th8.at(x, y);
        if (px[3] < 0.5f)
          sheet.set(ox + x, oy + y, bg, 1);
        else
          sheet.set(ox + x, oy + y, Col(px[0], px[1], px[2]), 1);
      }
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %dx%d", names[i].c_str(), im.w(), im.h());
    drawText(sheet, buf, cx, cy + cell + 4, small);
  }
  return sheet;
}

}  // namespace gen
