// The generated pictures: every catalogue file is a 24-bit BMP large enough for every
// rectangle the drawers take from it, black where they key it out and coloured elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "assets/assets_uses.h"

#ifndef VK_ASSET_DIR
// Fallback used when the build does not define the asset folder: pictures are then looked up as
// ./IMAGE/<name>.BMP relative to the working directory.
#define VK_ASSET_DIR "."
#endif

using namespace assetuses;

namespace {

struct Bmp {
  // compression stays at -1 only when readBmp fails before reaching the header. bits and
  // compression are filled even when the pixels are not decoded, so the format test can report
  // them.
  int w = 0, h = 0, bits = 0, compression = -1;
  std::vector<uint8_t> rgb;  // top-down, 3 bytes a pixel
  // There is no bounds check: callers must keep x below w and y below h, and rgb must have been
  // filled. For example, with w 30, pixel (2, 1) starts at byte (1 * 30 + 2) * 3 = 96. All three
  // channels at zero is the colour the drawers key out.
  bool black(int x, int y) const {
    const uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  }
};

// Reads a little-endian 32-bit value. The top byte is widened to uint32_t before its 24-bit shift,
// so a byte of 0x80 or more does not overflow a signed int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// Returns false for a missing file, a file without the BM mark, a header shorter than 54 bytes, or
// rows that run past the end of the file. Returns true with rgb empty when the picture is not
// 24-bit or has a non-positive size.
bool readBmp(const std::string& name, Bmp& out) {
  std::ifstream f(std::string(VK_ASSET_DIR) + "/IMAGE/" + name + ".BMP", std::ios::binary);
  if (!f) return false;
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), {});
  // 54 bytes is the 14-byte file header plus the 40-byte info header, which holds every field read
  // below: data offset at 10, width 18, height 22, bits 28, compression 30.
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
  uint32_t off = le32(&d[10]);
  out.w = int(le32(&d[18]));
  // A negative height marks rows stored top-down. Only its magnitude is kept as the picture
  // height.
  int32_t h = int32_t(le32(&d[22]));
  out.h = h < 0 ? -h : h;
  out.bits = d[28] | d[29] << 8;
  out.compression = int(le32(&d[30]));
  // Decoding stops here, so the format test sees the wrong bit depth and the empty rgb instead of
  // a failed read.
  if (out.bits != 24 || out.w <= 0 || out.h <= 0) return true;
  // Each stored row is padded to a multiple of 4 bytes: width 30 gives 90 bytes, rounded up to 92;
  // width 4 gives 12, unchanged.
  size_t stride = (size_t(out.w) * 3 + 3) & ~size_t(3);
  // Checks that every row fits before any row is indexed, so the copy below cannot read past the
  // file.
  if (off + stride * out.h > d.size()) return false;
  out.rgb.resize(size_t(out.w) * out.h * 3);
  for (int y = 0; y < out.h; ++y) {
    // Bottom-up files store the picture's last row first, so picture row y comes from stored row h
    // - 1 - y. rgb is always top-down.
    int row = h < 0 ? y : out.h - 1 - y;
    const uint8_t* src = &d[off + stride * row];
    for (int x = 0; x < out.w; ++x) {
      uint8_t* p = &out.rgb[(size_t(y) * out.w + x) * 3];
      // The file stores blue, green, red; the bytes are swapped so rgb holds red, green, blue.
      p[0] = src[x * 3 + 2];
      p[1] = src[x * 3 + 1];
      p[2] = src[x * 3];
    }
  }
  return true;
}

// The 238 picture loads, in load order (VAL402 twice).
const char* const kCatalogue[] = {
    "COIN1", "COIN2", "COINBK1", "ZBAK1B", "ZBAK2B", "ZBAK3B", "ZBAK4B", "ZBAK5B", "ZBAK6B", "BBAK1B",
    "HOMINGL1", "MYRCL51", "MYRCL52", "MYRCL53", "MYRCL54", "MYRCL55", "MYRCL56", "MYRCL57", "MYRCL58",
    "MYRCL59", "MYRCL60", "MYRCL61", "MYRCL62", "MYRCL63", "MYRCL64", "MYRCL65", "MYRCL66", "MYRCL51G",
    "MYRCL52G", "MYRCL53G", "MYRCL54G", "MYRCL55G", "MYRCL56G", "MYRCL57G", "MYRCL58G", "MYRCL59G",
    "MYRCL60G", "MYRCL61G", "MYRCL62G", "MYRCL63G", "MYRCL64G", "MYRCL65G", "MYRCL66G", "MYRCL51TH",
    "MYRCL52TH", "MYRCL53TH", "MYRCL54TH", "MYRCL55TH", "MYRCL56TH", "MYRCL57TH", "MYRCL58TH", "MYRCL59TH",
    "MYRCL60TH", "MYRCL61TH", "MYRCL62TH", "MYRCL63TH", "MYRCL64TH", "MYRCL65TH", "MYRCL66TH", "MYRCL67TH",
    "MYRCL68TH", "MYRCL69TH", "MYRCL70TH", "MYRCL71TH", "GFBAK1", "MYME1L1", "MYME1L2", "MYME1L3", "MYME1L4",
    "MYME1L5", "MYME1L6", "MYME1L7", "MYME1L8", "MYME1L9", "MYME1L10", "MYME1L11", "MYME1L12", "MYME1L13",
    "MYME1L14", "MYME1L15", "MYME1L16", "MYME1L17", "MYME1L18", "MYME1L19", "MYME1L20", "MYME1", "MYME1F1",
    "OPMY1", "FRAY1", "FBOM1", "MYMY", "MYEND", "MYENDF", "MYGOODN", "SUJI09", "SUJI09_2", "RANKING1",
    "HAHEN", "HAHEN2", "SFLHV1", "SFLHV2", "SFLH1", "MYME1B", "SFLH2", "SFLH3", "SFLH4", "SFLH5", "SFLH6",
    "SFLH7", "SFLH8", "SFLH11", "SFLH22", "SFLH33", "FLHST12", "FLHST11", "FLHST2", "FLHST22", "FLHST3",
    "FLHST33", "FLW1_3", "FLW2_1", "FLW3_2", "FLW11", "FLW22", "FLW33", "RAY1", "RAY2", "RAY11", "RAY22",
    "RAY3", "RAY4", "RAY5", "RAY6", "RAY7", "RAY8", "RAY10", "SPOWER1", "FBAK1", "ZAKU/SZAK1", "ZAKU/SZAK2",
    "ZAKU/SZAK3", "ZAKU/SZAK4", "ZAKU/SZAK5", "ZAKU/SZAK6", "ZAKU/SZAK7", "ZAKU/SZAK8", "ZAKU/SZAK9",
    "ZAKU/SZAK10", "VAL11", "VAL12", "VAL13", "VAL1", "VAL2", "VAL3", "RPANEL3R", "RPANEL2R", "BOSS/BOSS11",
    "BOSS/BOSS11_1", "BOSS/BOSS11_2", "BOSS/BOSS11_3", "BOSS/BOSS31", "BOSS/BOSS41", "BOSS/BOSS41_1",
    "BOSS/BOSS41_2", "BOSS/BOSS41_3", "BOSS/BOSS51", "BOSS/BOSS71", "BOSS/BOSS71_1", "BOSS/BOSS71_2",
    "BOSS/BOSS71_3", "BOSS/BOS111", "BOSS/BOS511", "VAL16241", "VAL20241", "VALL20", "VAL201", "VAL401",
    "VAL402", "VAL402", "VAL404", "VAL405", "VAL40L", "VAL40L1", "VAL40L2", "ZAL20", "VAL15L", "VAL151L",
    "VAL30L", "VAL20", "VALARM11", "VALARM12", "VALARM31", "VALARM32", "VALARM33", "VALARM34", "VALARM51",
    "VALARM70", "VALARM7", "VALARM71", "VALARM72", "VALARM73", "VALARM74", "VALARM75", "VAL20w", "VAL21w",
    "VAL30w", "VALL301", "VALL3011", "VALL3013", "VALL3014", "VALL3015", "VALL3016", "VAL3015A", "VAL3016A",
    "VALL3017", "VALL3018", "VAL3017A", "VAL3018A", "VALL302", "VALL3019", "VALL3020", "MESO1", "ZFIRE1",
    "ZFIRE2", "BACK/Kiti01", "BACK/BBACK1S", "BACK/BBACK2S", "BACK/BBACK3S", "BACK/BBACK4S",
    "BACK/BBACK5S", "BACK/BBACK6S", "BACK/BBACK8S", "TITLEC", "TVXR1", "TVXR2", "LEVEL0", "LEVEL1",
    "CONTINU1"};

// Stops at the first pixel that is not key colour. An empty rectangle returns false. The rectangle
// must already lie inside the picture.
bool anyColour(const Bmp& b, const Rect& r) {
  for (int y = r.t; y < r.b; ++y)
    for (int x = r.l; x < r.r; ++x)
      if (!b.black(x, y)) return true;
  return false;
}

// Mean absolute difference per channel between two rows, from 0 to 255. For example, with w 2 and
// a single channel differing by 12, the result is 12 / 6 = 2.
double rowDiff(const Bmp& b, int y0, int y1) {
  double s = 0;
  for (int x = 0; x < b.w; ++x)
    for (int k = 0; k < 3; ++k)
      s += std::abs(int(b.rgb[(size_t(y0) * b.w + x) * 3 + k]) - int(b.rgb[(size_t(y1) * b.w + x) * 3 + k]));
  return s / (b.w * 3);
}

TEST(AssetPictures, EveryCatalogueFileIsAnUncompressed24BitBmp) {
  // Counts entries, duplicates included, so dropping or adding a load shows here.
  EXPECT_EQ(sizeof kCatalogue / sizeof kCatalogue[0], 238u);
  for (const char* name : kCatalogue) {
    Bmp b;
    // ASSERT ends the test at the first missing file, so the pixel scan below never indexes an
    // undecoded picture.
    ASSERT_TRUE(readBmp(name, b)) << name << " is missing or not a BMP file in " VK_ASSET_DIR "/IMAGE";
    EXPECT_EQ(b.bits, 24) << name;
    EXPECT_EQ(b.compression, 0) << name;
    // rgb is empty when readBmp skipped decoding because of a wrong depth or a non-positive size.
    EXPECT_FALSE(b.rgb.empty()) << name;
    bool visible = false;
    for (int y = 0; y < b.h && !visible; ++y)
      for (int x = 0; x < b.w && !visible; ++x) visible = !b.black(x, y);
    EXPECT_TRUE(visible) << name << " shows nothing";
  }
}

TEST(AssetPictures, EveryDrawnRectangleLiesInsideItsPictureAndShowsSomething) {
  for (const Use& u : kUses) {
    Bmp b;
    ASSERT_TRUE(readBmp(u.name, b)) << u.name;
    for (const Rect& r : rects(u)) {
      // Only the right and bottom edges are compared with the picture; left and top come from the
      // table as non-negative values. ASSERT stops before anyColour or black can read outside rgb.
      ASSERT_LE(r.r, b.w) << u.name << " is too narrow for (" << r.l << ", " << r.t << ", " << r.r << ", " << r.b << ")";
      ASSERT_LE(r.b, b.h) << u.name << " is too low for (" << r.l << ", " << r.t << ", " << r.r << ", " << r.b << ")";
      EXPECT_TRUE(anyColour(b, r)) << u.name << " cell at x " << r.l << " y " << r.t << " is empty";
      // Only Sprite uses get the corner check; Opaque and Layer pictures may be coloured right to
      // their edges.
      if (u.kind == Kind::Sprite) {
        // Keyed sprites stand free of their cell's corners.
        EXPECT_TRUE(b.black(r.l, r.t) && b.black(r.r - 1, r.b - 1) && b.black(r.r - 1, r.t) && b.black(r.l, r.b - 1))
            << u.name << " cell at x " << r.l << " has colour in a corner";
      }
    }
  }
}

TEST(AssetPictures, SmallDigitsAndStarsOfThePanelSheetAreDrawn) {
  Bmp b;
  ASSERT_TRUE(readBmp("MYMY", b));
  // These bounds cover every rectangle below: the last digit ends at x 78, the last star at 160,
  // and the energy label at 224, all within rows 70 to 79.
  ASSERT_GE(b.w, 224);
  ASSERT_GE(b.h, 80);
  // Digit d sits in a 7-wide cell starting at x 8 + 7d, so digit 9 spans x 71 to 77.
  for (int d = 0; d < 10; ++d) EXPECT_TRUE(anyColour(b, {8 + 7 * d, 70, 15 + 7 * d, 80})) << "digit " << d;
  for (int n = 0; n < 7; ++n) {
    // Star n is 3 wide from x 139 + 3n, so star 6 spans x 157 to 159.
    Rect r{139 + 3 * n, 70, 142 + 3 * n, 80};
    EXPECT_TRUE(anyColour(b, r)) << "star " << n;
    // The left column's top and bottom pixels must be key colour, so each star keeps a gap from
    // its neighbour.
    EXPECT_TRUE(b.black(r.l, r.t) && b.black(r.l, r.b - 1)) << "star " << n << " fills its cell";
  }
  EXPECT_TRUE(anyColour(b, {200, 70, 224, 80})) << "energy label";
}

TEST(AssetPictures, SolidShapesAreNeverKeyedOutInTheirMiddle) {
  // Centres of bodies that must not show holes where the background would shine through.
  struct Probe {
    // Path below IMAGE, as in the catalogue.
    const char* name;
    // A point inside the picture. black() does no bounds check, so each probe must fit its
    // picture's size.
    int x, y;
  } const probes[] = {{"MYME1", 210, 35},          {"ZAKU/SZAK1", 30, 30},     {"ZAKU/SZAK2", 35, 40},
                      {"ZAKU/SZAK3", 40, 40},      {"ZAKU/SZAK5", 40, 40},     {"ZAKU/SZAK6", 40, 40},
                      {"ZAKU/SZAK7", 120, 150},    {"ZAKU/SZAK9", 120, 150},   {"ZAKU/SZAK10", 120, 220},
                      {"BOSS/BOSS11", 220, 180},   {"BOSS/BOSS71", 250, 200},  {"BOSS/BOSS71_3", 250, 200},
                      {"SPOWER1", 30, 30},         {"COIN1", 15, 15},          {"CONTINU1", 100, 50},
                      {"VAL3015A", 15, 13},        {"VAL3017A", 15, 15},       {"VALL301", 15, 15}};
  for (const auto& p : probes) {
    Bmp b;
    ASSERT_TRUE(readBmp(p.name, b)) << p.name;
    // A key-coloured pixel here would let whatever lies behind the sprite show through its body.
    EXPECT_FALSE(b.black(p.x, p.y)) << p.name << " is keyed out at (" << p.x << ", " << p.y << ")";
  }
  // Full-field pictures cover the whole field: no pixel may be the colour key.
  for (const char* name : {"TITLEC", "TVXR1", "TVXR2"}) {
    Bmp b;
    ASSERT_TRUE(readBmp(name, b)) << name;
    int keyed = 0;
    // Scans the fixed 360 by 480 field rather than b.w and b.h; these pictures' Opaque uses take
    // exactly that rectangle.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 360; ++x) keyed += b.black(x, y);
    EXPECT_EQ(keyed, 0) << name;
  }
}

TEST(AssetPictures, BackgroundTilesRepeatWithoutASeamAndLetTheLayersBehindShow) {
  for (const char* name : {"BACK/BBACK1S", "BACK/BBACK2S", "BACK/BBACK3S", "BACK/BBACK4S", "BACK/BBACK8S"}) {
    Bmp b;
    ASSERT_TRUE(readBmp(name, b)) << name;
    // Exact size: the layer is drawn whole, as a 360 by 480 use.
    ASSERT_EQ(b.w, 360) << name;
    ASSERT_EQ(b.h, 480) << name;
    double typical = 0;
    // typical is the mean difference over all 479 adjacent row pairs, the yardstick for the wrap
    // below.
    for (int y = 0; y + 1 < b.h; ++y) typical += rowDiff(b, y, y + 1);
    typical /= b.h - 1;
    // The wrap from the last row to the first may differ at most 2.5 times the typical step, plus
    // 2 so that a nearly flat tile, whose typical step is close to zero, does not fail on tiny
    // noise. A typical step of 4 allows 12.
    EXPECT_LE(rowDiff(b, b.h - 1, 0), 2.5 * typical + 2.0) << name << " shows a seam where the tiles meet";
    long keyed = 0;
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) keyed += b.black(x, y);
    // More than one pixel in twenty must be key colour: for 360 by 480, that is more than 8640
    // pixels.
    EXPECT_GT(keyed, long(b.w) * b.h / 20) << name << " hides everything behind it";
  }
}

}  // namespace
