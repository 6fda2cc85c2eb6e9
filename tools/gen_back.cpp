// Scrolling background tiles (360 x 480, seamless top to bottom) and the launch base.
// Layers are colour-keyed over each other, so each keeps black gaps for what lies behind.
#include "gen.h"

namespace gen {
namespace {

constexpr int TW = 360, TH = 480;

// Tileable fbm over the tile: `cells` lattice cells over the tile height.
float tileNoise(float x, float y, int cells, int oct, int seed) {
  float s = float(TH) / cells;
  return fbm(x / s, y / s, 0, cells, oct, seed);
}

// A noise field over the whole tile, sampled once; gradients read neighbours, wrapping in y.
struct Field {
  std::vector<float> v;
  Field(int cells, int oct, int seed) : v(size_t(TW) * TH) {
    for (int y = 0; y < TH; ++y)
      for (int x = 0; x < TW; ++x) v[size_t(y) * TW + x] = tileNoise(x, y, cells, oct, seed);
  }
  float at(int x, int y) const {
    x = std::max(0, std::min(TW - 1, x));
    y = ((y % TH) + TH) % TH;
    return v[size_t(y) * TW + x];
  }
};

Image nebula() {
  Image im(TW, TH);
  for (int y = 0; y < TH; ++y)
    for (int x = 0; x < TW; ++x) {
      float n = tileNoise(x, y, 4, 5, 11);
      float m = tileNoise(x + 500, y, 8, 4, 23);
      float d = n * 1.25f - 0.48f;
      if (d < 0.02f) continue;
      Col c = mix(hex(0x1c1038), hex(0x203c70), m);
      c = mix(c, hex(0x6a2a70), smooth(0.55f, 0.9f, tileNoise(x, y, 3, 3, 5)));
      float k = smooth(0.02f, 0.35f, d);
      im.over(x, y, c * (0.4f + 0.45f * k), k > 0.15f ? 1.f : k * 4);
    }
  Rng rng{81};
  for (int i = 0; i < 90; ++i) {
    float x = rng.range(0, TW), y = rng.range(0, TH), b = rng.range(0.25f, 0.7f);
    Col c = mix(hex(0x8090ff), hex(0xfff0d0), rng.f()) * b;
    for (int w = -1; w <= 1; ++w) im.add(int(x), int(y + w * TH), c, 3);
  }
  return im;
}

Image clouds() {
  Image im(TW, TH);
  Field f(5, 5, 41);
  for (int y = 0; y < TH; ++y)
    for (int x = 0; x < TW; ++x) {
      float n = f.at(x, y);
      float nx = (f.at(x + 2, y) - f.at(x - 2, y)) * 0.75f;
      float ny = (f.at(x, y + 2) - f.at(x, y - 2)) * 0.75f;
      float d = n - 0.52f;
      if (d < 0) continue;
      float light = clamp01(0.55f - (nx + ny) * 9.f);
      float depth = smooth(0, 0.2f, d);
      Col c = mix(hex(0x141a2c), hex(0x4a5a78), light * (0.4f + 0.6f * depth));
      c = mix(c, hex(0x7888a4), smooth(0.7f, 1.f, light) * depth * 0.5f);
      im.over(x, y, c, smooth(0, 0.02f, d));
    }
  return im;
}

// A lumpy rock drawn at (cx, cy) and again one tile up and down, so it wraps.
void rock(Image& im, float cx, float cy, float r, int seed) {
  for (int w = -1; w <= 1; ++w) {
    float oy = cy + w * TH;
    if (oy + r * 1.4f < 0 || oy - r * 1.4f > TH) continue;
    Sdf s = [=](float x, float y) {
      float a = std::atan2(y - oy, x - cx);
      float wob = 0.75f + 0.35f * vnoise(a * 1.6f + 10, 0.5f, 0, 0, seed);
      return std::hypot(x - cx, y - oy) - r * wob;
    };
    plate(im, s, Material{hex(0x4a4250), r * 0.45f, 0.25f, 8, 0.25f, 0.25f, {}}, [=](float x, float y, Col c) {
      float n = fbm(x / 6, y / 6, 0, 0, 3, seed);
      return c * (0.6f + 0.8f * n);
    });
  }
}

Image debris() {
  Image im(TW, TH);
  Rng rng{57};
  for (int i = 0; i < 7; ++i) rock(im, rng.range(10, TW - 10), rng.range(0, TH), rng.range(7, 22), 60 + i);
  return im;
}

Image surface() {
  Image im(TW, TH);
  Field f(4, 6, 77);
  for (int y = 0; y < TH; ++y)
    for (int x = 0; x < TW; ++x) {
      float h = f.at(x, y);
      float edge = std::min(1.f, std::fabs(float(x) - TW / 2.f) / (TW / 2.f));
      h += 0.12f * edge;  // land rises towards the sides: a canyon down the middle
      float gx = f.at(x + 1, y) - f.at(x - 1, y);
      float gy = f.at(x, y + 1) - f.at(x, y - 1);
      float d = h - 0.5f;
      if (d < 0) continue;
      float lit = clamp01(0.6f - (gx + gy) * 14.f);
      Col c = mix(hex(0x3a2420), hex(0x8a5a40), clamp01(d * 3));
      c = mix(c, hex(0xb09070), smooth(0.25f, 0.4f, d) * 0.5f);
      c = c * (0.3f + 0.7f * lit);
      if (d < 0.03f) c = mix(hex(0xff6020), hex(0x501008), d / 0.03f);  // molten rim at the chasms
      float crater = tileNoise(x + 200, y, 12, 2, 5);
      if (crater > 0.72f) c = c * 0.6f;
      im.over(x, y, c, 1);
    }
  return im;
}

Image machinery() {
  Image im(TW, TH);
  Material steel{hex(0x505a6c), 3, 0.7f, 18, 0.3f, 0.04f, {}};
  Material dark{hex(0x343a48), 2, 0.6f, 14, 0.3f, 0.05f, {}};
  // Two trusses down the sides, with cross braces; everything repeats every 480 pixels.
  for (float cx : {34.f, 326.f}) {
    plate(im, box(cx - 14, TH / 2.f, 4, TH / 2.f + 8, 1), steel);
    plate(im, box(cx + 14, TH / 2.f, 4, TH / 2.f + 8, 1), steel);
    for (int k = 0; k < 12; ++k) {
      float y = k * 40.f;
      plate(im, segment(cx - 12, y, cx + 12, y + 40, 2.2f), dark);
      plate(im, box(cx, y, 16, 3, 1), steel);
    }
    for (int k = 0; k < 6; ++k) glow(im, cx, k * 80.f + 20, 3, hex(0xff4040), 1.2f);
  }
  // A pipe crossing and a pump housing, placed away from the tile edge.
  plate(im, box(TW / 2.f, 150, TW / 2.f - 40, 7, 6), Material{hex(0x6a5a48), 6, 0.8f, 22, 0.3f, 0.03f, {}},
        [](float x, float, Col c) { return std::fmod(x, 40) < 2 ? c * 0.6f : c; });
  plate(im, box(120, 330, 34, 26, 6), steel, [](float, float y, Col c) { return std::fmod(y, 8) < 1 ? c * 0.6f : c; });
  glow(im, 120, 330, 8, hex(0x40e0ff), 1.2f);
  plate(im, box(250, 360, 20, 44, 5), dark);
  for (int k = 0; k < 4; ++k) glow(im, 250, 330 + k * 20.f, 2.5f, hex(0xffc040), 1.2f);
  return im;
}

Image launchBase() {
  Image im(360, 360);
  Material deck{hex(0x4a5262), 4, 0.5f, 14, 0.32f, 0.06f, {}};
  plate(im, box(180, 200, 150, 170, 18), deck, [](float x, float y, Col c) {
    if (std::fmod(x + 6, 40) < 1 || std::fmod(y, 40) < 1) c = c * 0.7f;
    return c;
  });
  // Runway with arrows pointing up the field.
  fillSdf(im, box(180, 200, 34, 168, 2), hex(0x22262e));
  for (int k = 0; k < 6; ++k) {
    float y = 340 - k * 56.f;
    fillSdf(im, polygon({{180, y - 24}, {200, y - 6}, {190, y - 6}, {190, y + 8}, {170, y + 8}, {170, y - 6}, {160, y - 6}}),
            hex(0xe0b020));
  }
  for (int k = 0; k < 14; ++k) {
    float y = 40 + k * 23.f;
    glow(im, 142, y, 3, hex(0x40ff90), 1.2f);
    glow(im, 218, y, 3, hex(0x40ff90), 1.2f);
  }
  // Hangars and towers on either side.
  for (int s = -1; s <= 1; s += 2) {
    float hx = 180 + s * 100;
    plate(im, box(hx, 120, 32, 60, 8), Material{hex(0x6a7284), 6, 0.7f, 18, 0.3f, 0.04f, {}},
          [](float, float y, Col c) { return std::fmod(y, 10) < 1.2f ? c * 0.65f : c; });
    plate(im, circle(hx, 260, 22), Material{hex(0x8a8e9c), 6, 0.9f, 22, 0.3f, 0.03f, {}});
    fillSdf(im, circle(hx, 260, 10), hex(0x102030));
    glow(im, hx, 260, 8, hex(0x40d8ff), 1.3f);
    glow(im, hx + s * 28, 60, 4, hex(0xff3030), 1.2f);
  }
  TextStyle st;
  st.size = 14;
  st.top = st.bottom = hex(0xe0b020);
  drawTextCentered(im, "VK-01", 100, 190, st);
  drawTextCentered(im, "LAUNCH", 260, 190, st);
  return im;
}

}  // namespace

void makeBackgroundPictures(Pictures& p) {
  p["BACK/BBACK8S"] = nebula();
  p["BACK/BBACK3S"] = clouds();
  p["BACK/BBACK1S"] = debris();
  p["BACK/BBACK4S"] = surface();
  p["BACK/BBACK2S"] = machinery();
  p["BACK/Kiti01"] = launchBase();
  // Tiles no stage scrolls: small views of the surface and the clouds.
  p["BACK/BBACK5S"] = p["BACK/BBACK4S"].scaled(90, 120);
  p["BACK/BBACK6S"] = p["BACK/BBACK3S"].scaled(90, 120);
}

}  // namespace gen
