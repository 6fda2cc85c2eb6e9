// Pictures that are loaded but that no scene draws: kept small, made from the
// drawn families so they still belong to the same set.
#include "gen.h"

namespace gen {
namespace {

// Copies a w by h window starting at (x, y), one RGBA pixel at a time. Reads past the right or
// bottom edge are clamped to the last column or row, so an oversized window repeats the edge
// pixels instead of reading outside src.
Image crop(const Image& src, int x, int y, int w, int h) {
  Image out(w, h);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      const float* s = src.at(std::min(src.w() - 1, x + xx), std::min(src.h() - 1, y + yy));
      float* o = out.at(xx, yy);
      for (int k = 0; k < 4; ++k) o[k] = s[k];
    }
  return out;
}

// Multiplies only the three colour channels by t and leaves alpha alone. Nothing is clamped, so
// factors above 1 can push channels past 1.
Image tinted(const Image& src, Col t) {
  Image out = src;
  for (int y = 0; y < out.h(); ++y)
    for (int x = 0; x < out.w(); ++x) {
      float* o = out.at(x, y);
      o[0] *= t.r; o[1] *= t.g; o[2] *= t.b;
    }
  return out;
}

// A square orb: a wide halo filling almost the whole picture, with a white core of 0.4 times the
// half-size on top of it.
Image orbPic(int size, Col halo) {
  Image im(size, size);
  float c = size / 2.f;
  glow(im, c, c, c - 0.5f, halo * 0.9f, 1.5f);
  glow(im, c, c, c * 0.4f, Col(1, 1, 1), 1.f);
  return im;
}

}  // namespace

// Reads pictures that must already be in p, such as MYME1, MYME1F1, MYRCL51G to MYRCL61G, RAY1,
// RAY2, SFLH6 to SFLH8, VAL1 and VAL3017A. It then stores derived copies, crops, tints, rescales
// and fresh orbs under new names, so it has to run after those families are made.
void makeSparePictures(Pictures& p) {
  char name[32];
  const Image& ship = p.at("MYME1");
  // The 60x70 frame at x 180 of the ship sheet, reused below for several single ship pictures.
  Image level = crop(ship, 180, 0, 60, 70);
  // Ship poses: a sweep from hard left to hard right and back.
  for (int i = 1; i <= 20; ++i) {
    std::snprintf(name, sizeof name, "MYME1L%d", i);
    // The pose cycles 0,1,2,3 and then repeats, so frames come from x 0, 60, 120 and 180. For
    // example, i = 6 gives pose 1 and crops from x 60.
    int pose = (i - 1) % 4;
    p[name] = crop(ship, pose * 60, 0, 60, 70);
  }
  p["MYME1B"] = tinted(level, Col(0.6f, 0.7f, 1.2f));
  p["OPMY1"] = level.scaled(40, 47);
  p["MYEND"] = level;
  // A crop taller than its source repeats the bottom row (see crop).
  p["MYENDF"] = crop(p.at("MYME1F1"), 0, 0, 60, 80);
  // Beam pieces at a small size.
  for (int k = 0; k < 16; ++k) {
    // The source index stops at 61. For k = 0..10 it reads MYRCL51G..MYRCL61G, and for k = 11..15
    // it reuses MYRCL61G. The same buffer then receives the output name MYRCL51..MYRCL66.
    std::snprintf(name, sizeof name, "MYRCL%02dG", 51 + std::min(k, 10));
    Image small = p.at(name).scaled(60, 70);
    std::snprintf(name, sizeof name, "MYRCL%02d", 51 + k);
    p[name] = small;
  }
  for (int k = 51; k <= 71; ++k) {
    std::snprintf(name, sizeof name, "MYRCL%02dTH", k);
    // The size cycles with k % 4. For example, k = 51 gives 16 + 3*4 = 28 and k = 52 gives 16. The
    // colour moves from the first hex to the second as (k - 51)/20 goes from 0 at k = 51 to 1 at k
    // = 71.
    p[name] = orbPic(16 + (k % 4) * 4, mix(hex(0x30c8ff), hex(0xb060ff), (k - 51) / 20.f));
  }
  p["HOMINGL1"] = p.at("RAY1");
  p["FRAY1"] = p.at("RAY2");
  for (const char* n : {"RAY11", "RAY22", "RAY3", "RAY4", "RAY5", "RAY6", "RAY7", "RAY8", "RAY10"})
    p[n] = orbPic(20, hex(0xff40c0));
  p["SFLH1"] = p.at("SFLH6");
  p["SFLH2"] = p.at("SFLH7");
  p["SFLH3"] = p.at("SFLH8");
  p["SFLH4"] = tinted(p.at("SFLH6"), Col(1.2f, 0.7f, 1.f));
  p["SFLH5"] = tinted(p.at("SFLH6"), Col(0.7f, 1.2f, 0.8f));
  p["SFLH11"] = p.at("SFLH6").scaled(30, 30);
  p["SFLH22"] = p.at("SFLH7").scaled(30, 30);
  p["SFLH33"] = p.at("SFLH8").scaled(30, 30);
  p["FLHST11"] = p.at("FLHST12");
  p["FLHST3"] = p.at("FLHST2");
  p["FLHST33"] = p.at("FLHST22").scaled(62, 35);
  p["FLW11"] = p.at("FLW2_1");
  p["FLW22"] = p.at("FLW3_2");
  p["FLW33"] = p.at("FLW1_3").scaled(60, 30);
  p["FBAK1"] = crop(p.at("GFBAK1"), 0, 0, 240, 60);
  p["RPANEL2R"] = tinted(p.at("RPANEL3R"), Col(1.1f, 0.8f, 0.7f));
  // Spare enemy shots and arm pieces.
  p["VAL11"] = orbPic(16, hex(0xff3060));
  p["VAL12"] = orbPic(16, hex(0xff9020));
  p["VAL13"] = orbPic(16, hex(0xb040ff));
  // The 128x16 strips of VAL1 that start at x 0 and at x 128.
  p["VAL2"] = crop(p.at("VAL1"), 0, 0, 128, 16);
  p["VAL3"] = crop(p.at("VAL1"), 128, 0, 128, 16);
  p["VAL201"] = orbPic(20, hex(0xff7020));
  p["VAL401"] = p.at("VAL40L");
  p["VAL40L1"] = tinted(p.at("VAL40L"), Col(0.8f, 1.1f, 1.2f));
  p["ZAL20"] = orbPic(20, hex(0x40c0ff));
  p["VAL15L"] = orbPic(15, hex(0xff4080));
  p["VAL151L"] = orbPic(15, hex(0xffa040));
  p["VAL30L"] = orbPic(30, hex(0xff4080));
  p["VAL20"] = orbPic(20, hex(0xb040ff));
  for (const char* n : {"VALARM11", "VALARM31", "VALARM33", "VALARM51", "VALARM7", "VALARM71", "VALARM73", "VALARM75"})
    p[n] = p.at("VAL3017A");
  for (const char* n : {"VALARM12", "VALARM32", "VALARM34", "VALARM70", "VALARM72", "VALARM74"}) p[n] = p.at("VAL3018A");
  p["VAL20w"] = orbPic(20, hex(0xffffff));
  p["VAL21w"] = orbPic(21, hex(0xd0e0ff));
  p["VAL30w"] = orbPic(30, hex(0xffffff));
  for (const char* n : {"VALL3011", "VALL3013", "VALL3015", "VALL3017", "VALL3019"}) p[n] = p.at("VALL301");
  for (const char* n : {"VALL3014", "VALL3016", "VALL3018", "VALL3020"}) p[n] = p.at("VALL302");
  // A small message plate.
  Image meso(160, 40);
  plate(meso, box(80, 20, 78, 18, 6), Material{hex(0x402030), 3, 0.6f, 14, 0.4f, 0.02f, {}});
  TextStyle st;
  st.size = 16;
  st.top = hex(0xffe0e0);
  st.bottom = hex(0xff6070);
  st.outlineWidth = 1;
  drawTextCentered(meso, "WARNING", 80, 9, st);
  p["MESO1"] = meso;
}

}  // namespace gen
