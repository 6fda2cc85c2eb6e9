// Contact sheet: every picture with its name, for reviewing the art by eye.
#include <zlib.h>

#include <cstdio>

#include "gen.h"

namespace gen {

// Converts to 8-bit RGB with toRGB8 and hands off to the buffer overload below.
bool savePNG(const Image& im, const std::string& path) {
  std::vector<uint8_t> rgb;
  im.toRGB8(rgb);
  return savePNG(rgb, im.w(), im.h(), path);
}

// Writes an 8-bit RGB PNG with no alpha; rgb must hold w*h*3 bytes, row by row from the top.
bool savePNG(const std::vector<uint8_t>& rgb, int w, int h, const std::string& path) {
  std::vector<uint8_t> raw;
  // Each scanline is one filter byte (0, no filtering) followed by w*3 bytes, so a 100-pixel-wide
  // row takes 301 bytes.
  raw.reserve(size_t(h) * (w * 3 + 1));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgb.begin() + size_t(y) * w * 3, rgb.begin() + size_t(y + 1) * w * 3);
  }
  // compressBound gives the worst-case size; the buffer is cut to the real length after
  // compressing.
  uLongf zlen = compressBound(uLong(raw.size()));
  std::vector<uint8_t> z(zlen);
  // compress2 at level 6 produces a zlib stream, the format an IDAT chunk carries.
  if (compress2(z.data(), &zlen, raw.data(), uLong(raw.size()), 6) != Z_OK) return false;
  z.resize(zlen);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto be32 = [](uint32_t v, uint8_t* p) {
    p[0] = uint8_t(v >> 24); p[1] = uint8_t(v >> 16); p[2] = uint8_t(v >> 8); p[3] = uint8_t(v);
  };
  // Chunk layout: big-endian length of the data, then the type and the data, then a CRC-32
  // computed over the type and data but not the length.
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
  // IHDR holds width, height, bit depth 8 and colour type 2 (truecolour); the zeroed last three
  // bytes select default compression, filtering and no interlacing.
  std::vector<uint8_t> ihdr(13, 0);
  be32(uint32_t(w), &ihdr[0]);
  be32(uint32_t(h), &ihdr[4]);
  ihdr[8] = 8;
  ihdr[9] = 2;
  chunk("IHDR", ihdr);
  chunk("IDAT", z);
  chunk("IEND", {});
  return std::fclose(f) == 0;
}

// Grid of 12 columns of 150-pixel cells with a label strip under each; the width is always
// 12*158+8 = 1904, and the height is rows*184+8+40.
bool writeContactSheet(const Pictures& p, const std::string& path) {
  const int cell = 150, label = 26, cols = 12, pad = 8, head = 40;
  const auto& names = catalogue();
  // Ceiling division: 25 names give 3 rows.
  int rows = int((names.size() + cols - 1) / cols);
  int W = cols * (cell + pad) + pad, H = rows * (cell + label + pad) + pad + head;
  // Written straight into 8-bit rows: the sheet is large and only for people to look at.
  std::vector<uint8_t> rgb(size_t(W) * H * 3);
  // Pixels outside the sheet are dropped, so lettering may run past an edge.
  auto put = [&](int x, int y, const uint8_t* c) {
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    std::copy(c, c + 3, &rgb[(size_t(y) * W + x) * 3]);
  };
  const uint8_t bg[3] = {0x30, 0x30, 0x38}, chk1[3] = {0x58, 0x58, 0x6a}, chk2[3] = {0x46, 0x46, 0x52};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) put(x, y, bg);
  // Lettering is drawn on a small canvas and copied wherever it is not the key.
  auto letter = [&](const std::string& text, int x, int y, const TextStyle& st) {
    // The canvas leaves a 2-pixel margin; drawing at (2,2) and copying with a -2 offset puts the
    // text origin at (x, y). Pure black pixels are skipped, so black lettering would not show.
    Image im(textWidth(text, st) + 8, int(st.size * 1.5f) + 4);
    drawText(im, text, 2, 2, st);
    std::vector<uint8_t> px;
    im.toRGB8(px);
    for (int yy = 0; yy < im.h(); ++yy)
      for (int xx = 0; xx < im.w(); ++xx) {
        const uint8_t* c = &px[(size_t(yy) * im.w() + xx) * 3];
        if (c[0] | c[1] | c[2]) put(x + xx - 2, y + yy - 2, c);
      }
  };
  TextStyle title;
  title.size = 22;
  title.top = title.bottom = Col(1, 1, 1);
  letter("VORNAKESTRIL generated pictures (checker = transparent)", pad, 8, title);
  TextStyle small;
  small.size = 12;
  small.bold = false;
  small.top = small.bottom = hex(0xd0d8e8);
  for (size_t i = 0; i < names.size(); ++i) {
    auto it = p.find(names[i]);
    // A catalogue name without a picture leaves its cell empty.
    if (it == p.end()) continue;
    const Image& im = it->second;
    // Cell origin; for i = 13 it is column 1, row 1, giving cx = 166 and cy = 232.
    int cx = pad + int(i % cols) * (cell + pad), cy = head + pad + int(i / cols) * (cell + label + pad);
    // Only shrinks: a 300x100 picture gets s = 0.5 and is drawn at 150x50, while smaller pictures
    // keep their size and are centred; max(1, ...) keeps at least one pixel.
    float s = std::min(1.f, std::min(float(cell) / im.w(), float(cell) / im.h()));
    int tw = std::max(1, int(im.w() * s)), th = std::max(1, int(im.h() * s));
    std::vector<uint8_t> px;
    (s < 1 ? im.scaled(tw, th) : im).toRGB8(px);
    int ox = cx + (cell - tw) / 2, oy = cy + (cell - th) / 2;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        const uint8_t* c = &px[(size_t(y) * tw + x) * 3];
        // Pure black is the transparency key and is shown as a checker of 6-pixel squares.
        bool key = !(c[0] | c[1] | c[2]);
        put(ox + x, oy + y, key ? ((((x / 6) + (y / 6)) & 1) ? chk1 : chk2) : c);
      }
    char buf[96];
    // The label gives the unscaled size; snprintf cuts it at 95 characters.
    std::snprintf(buf, sizeof buf, "%s %dx%d", names[i].c_str(), im.w(), im.h());
    letter(buf, cx, cy + cell + 4, small);
  }
  return savePNG(rgb, W, H, path);
}

}  // namespace gen
