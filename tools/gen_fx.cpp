// Explosions, bursts, sparks and coins: animated strips that grow, flash and fade.
#include "gen.h"

namespace gen {

// Maps t from 0 to 1 through six stops, from near black through red and orange to near white. The
// static Ramp is built once, on the first call.
Col fireColor(float t) {
  static const Ramp r{{{0.f, hex(0x1c1418)},
                       {0.18f, hex(0x4a1a1c)},
                       {0.38f, hex(0xb02a10)},
                       {0.58f, hex(0xff7a18)},
                       {0.78f, hex(0xffd860)},
                       {1.0f, hex(0xfffbe8)}}};
  return r.at(t);
}

namespace {

// One explosion cell centred at (cx, cy) with radius R at progress t (0 first frame, 1 gone).
void explosion(Image& im, float cx, float cy, float R, float t, int seed, float heat = 1.f) {
  Rng rng{uint32_t(seed)};
  // Opening flash.
  if (t < 0.3f) {
    // The flash fades linearly from full at t = 0 to nothing at 0.3, while its radius grows from
    // 0.5 R to 1.1 R.
    float f = 1 - t / 0.3f;
    glow(im, cx, cy, R * (0.5f + 0.6f * t / 0.3f), Col(1, 0.95f, 0.8f) * f * 1.3f, 1.4f);
  }
  // The fireball grows fast early: 0.3 R at t = 0, 0.65 R at t = 0.25 and R at t = 1.
  float r = R * (0.3f + 0.7f * std::sqrt(t));
  // The pixel loop covers only the fireball's box plus 2 pixels, clamped to the picture.
  int x0 = std::max(0, int(cx - r - 2)), x1 = std::min(im.w(), int(cx + r + 2));
  int y0 = std::max(0, int(cy - r - 2)), y1 = std::min(im.h(), int(cy + r + 2));
  // Noise scale grows with R, so bigger blasts get bigger puffs; R = 27 gives 8.16.
  float sc = 6.f + R * 0.08f;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float q = std::sqrt(dx * dx + dy * dy) / r;
      if (q >= 1.15f) continue;
      // The seed offsets give each blast its own pattern. Adding t * 1.5 to y slides the pattern
      // from frame to frame.
      float n = fbm((x + seed * 37) / sc, (y + seed * 11) / sc + t * 1.5f, 0, 0, 4, seed);
      // billow falls from 1 at the centre to 0 at the rim, with noise adding up to ±0.65. dissolve
      // grows as t squared, so thin edges drop out first; at t = 1 only billow above 1.1 survives.
      float billow = (1 - q * q) + (n - 0.5f) * 1.3f;
      float dissolve = t * t * 1.1f;
      if (billow < dissolve) continue;
      // Temperature falls with time and towards the rim, with noise added for mottling.
      float temp = heat * (1.05f - t * 0.95f) * (1 - 0.55f * q) + (n - 0.5f) * 0.6f;
      Col c = fireColor(clamp01(temp));
      // Coverage reaches full once billow is 1/6 above dissolve, which softens the edge.
      float cov = clamp01((billow - dissolve) * 6.f);
      im.over(x, y, c, cov);
    }
  // Hot sparks thrown outwards.
  int sparks = 10;
  for (int i = 0; i < sparks; ++i) {
    // The generator is reseeded from seed on every call. Each frame therefore draws the same
    // angles and speeds, and the sparks move along fixed paths as t grows.
    float a = rng.range(0, 2 * kPi), sp = rng.range(0.6f, 1.15f);
    float d = R * sp * (0.2f + 0.85f * t);
    // life reaches 0 before t = 1 for any spark whose factor exceeds 1, so some sparks vanish
    // early.
    float life = 1 - t * rng.range(0.9f, 1.3f);
    if (life <= 0) continue;
    glow(im, cx + std::cos(a) * d, cy + std::sin(a) * d, 2.5f + 2 * life, fireColor(0.7f + 0.3f * life) * life, 1.2f);
  }
}

// Metal shards tumbling outwards, glowing at their edges.
void shards(Image& im, float cx, float cy, float R, float t, int seed) {
  // Reseeding per call keeps each shard's direction, spin and size the same across frames.
  Rng rng{uint32_t(seed)};
  for (int i = 0; i < 5; ++i) {
    float a = rng.range(0, 2 * kPi), sp = rng.range(0.3f, 0.9f);
    float d = R * sp * t;
    float px = cx + std::cos(a) * d, py = cy + std::sin(a) * d;
    float rot = rng.range(0, 6) + t * 6;
    float s = rng.range(2.5f, 5.f);
    std::vector<std::pair<float, float>> pts;
    for (int k = 0; k < 4; ++k) {
      float aa = rot + k * kPi / 2 + rng.range(-0.4f, 0.4f);
      float rr = s * rng.range(0.6f, 1.2f);
      pts.push_back({px + std::cos(aa) * rr, py + std::sin(aa) * rr});
    }
    Col hot = fireColor(clamp01(1 - t * 0.9f));
    plate(im, polygon(pts), Material{mix(hot, hex(0x606878), 0.4f + 0.4f * t), 1.5f, 0.8f, 12, 0.45f, 0.05f, {}});
    glow(im, px, py, s * 1.8f * (1 - t), hot * 0.6f, 1.5f);
  }
  // Before t = 0.5 a smaller blast plays at 1.6 times the speed and is cut at its progress 0.8.
  if (t < 0.5f) explosion(im, cx, cy, R * 0.55f, t * 1.6f, seed + 3);
}

Image strip(int frames, int cell, std::function<void(Image&, float, float, int)> draw) {
  Image im(frames * cell, cell);
  // draw is called once per frame with the cell's centre and the frame index.
  for (int f = 0; f < frames; ++f) draw(im, f * cell + cell / 2.f, cell / 2.f, f);
  return im;
}

void coin(Image& im, float cx, float cy, float r, Col base) {
  glow(im, cx, cy, r + 3, base * 0.35f, 2.f);
  plate(im, circle(cx, cy, r), Material{base, r * 0.35f, 1.0f, 18, 0.35f, 0.02f, {}});
  plate(im, circle(cx, cy, r * 0.62f), Material{base * 0.85f, 1.5f, 0.8f, 14, 0.4f, 0.02f, {}});
  // Engraved star.
  std::vector<std::pair<float, float>> star;
  for (int k = 0; k < 10; ++k) {
    // Ten points alternate between 0.55 r and 0.25 r, starting straight up at -pi/2, which makes a
    // five-pointed star.
    float a = -kPi / 2 + k * kPi / 5, rr = (k % 2 ? 0.25f : 0.55f) * r;
    star.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  fillSdf(im, polygon(star), base * 1.25f);
  glow(im, cx - r * 0.4f, cy - r * 0.45f, r * 0.35f, Col(1, 1, 1), 1.2f);
}

}  // namespace

void makeEffectPictures(Pictures& p) {
  // Ship death tiles: 15 cells in reading order (cell (0, 1) is never shown).
  Image gf(480, 120);
  for (int s = 0; s < 15; ++s) {
    // s 0 to 7 fill the top row, and s 8 to 14 take columns 1 to 7 of the second row. s % 3 cycles
    // three seeds.
    int c = s < 8 ? s : s - 7, r = s < 8 ? 0 : 1;
    explosion(gf, c * 60 + 30.f, r * 60 + 30.f, 27, s / 15.f, 40 + s % 3, 1.1f);
  }
  glow(gf, 30, 90, 10, fireColor(0.6f) * 0.5f, 1.5f);
  p["GFBAK1"] = gf;
  p["ZBAK1B"] = strip(10, 60, [](Image& im, float x, float y, int f) { explosion(im, x, y, 27, f / 10.f, 3); });
  p["ZBAK2B"] = strip(10, 80, [](Image& im, float x, float y, int f) { explosion(im, x, y, 37, f / 10.f, 5, 0.95f); });
  p["ZBAK3B"] = strip(10, 80, [](Image& im, float x, float y, int f) { explosion(im, x, y, 36, f / 10.f, 9, 1.1f); });
  p["ZBAK6B"] = strip(10, 40, [](Image& im, float x, float y, int f) { shards(im, x, y, 19, f / 10.f, 12); });
  p["ZBAK4B"] = strip(10, 40, [](Image& im, float x, float y, int f) { explosion(im, x, y, 18, f / 10.f, 21); });
  p["ZBAK5B"] = strip(10, 40, [](Image& im, float x, float y, int f) { shards(im, x, y, 19, f / 10.f, 27); });
  // Boss bursts: four big frames of a looping fireball (flash, bloom, billow, break-up).
  p["BBAK1B"] = strip(4, 160, [](Image& im, float x, float y, int f) {
    // The four frames use chosen progress values instead of even steps.
    const float ts[4] = {0.08f, 0.3f, 0.55f, 0.8f};
    explosion(im, x, y, 76, ts[f], 31 + f, 1.15f);
  });
  // Coin pick-up: a golden ring that widens and sparkles out.
  p["COINBK1"] = strip(10, 80, [](Image& im, float x, float y, int f) {
    float t = f / 10.f;
    // The ring widens from radius 8 to about 36.5 by frame 9.
    float r = 8 + 30 * std::sqrt(t);
    float a = 1 - t * 0.8f;
    for (int i = 0; i < 48; ++i) {
      float ang = i * kPi * 2 / 48;
      glow(im, x + std::cos(ang) * r, y + std::sin(ang) * r, 3 + 2 * a, hex(0xffd040) * a, 1.2f);
    }
    if (t < 0.4f) glow(im, x, y, 14 * (1 - t), Col(1, 1, 0.9f) * (1 - t * 2), 1.2f);
    // Seeding by frame makes the sparkle distances differ per frame yet repeat on every run.
    Rng rng(uint32_t(f + 70));
    for (int i = 0; i < 8; ++i) {
      float ang = i * kPi / 4 + 0.3f, d = r * (0.5f + 0.2f * rng.f());
      float sx = x + std::cos(ang) * d, sy = y + std::sin(ang) * d;
      // Two crossed thin ellipses form a four-point sparkle that shrinks as a fades.
      glowEllipse(im, sx, sy, 1.2f, 5 * a + 1, Col(1, 1, 0.8f) * a, 1.f);
      glowEllipse(im, sx, sy, 5 * a + 1, 1.2f, Col(1, 1, 0.8f) * a, 1.f);
    }
  });
  // Missile sparks.
  Image h2(14, 14), h1(14, 14);
  glow(h2, 7, 7, 6.5f, hex(0xffa030), 1.4f);
  // The same crossed pair of ellipses draws a four-point spark.
  glowEllipse(h2, 7, 7, 1, 6, Col(1, 1, 0.8f), 1.f);
  glowEllipse(h2, 7, 7, 6, 1, Col(1, 1, 0.8f), 1.f);
  glow(h1, 7, 7, 6.5f, hex(0x40c0ff), 1.4f);
  glow(h1, 7, 7, 2.5f, Col(1, 1, 1), 1.f);
  p["HAHEN2"] = h2;
  p["HAHEN"] = h1;
  Image c1(30, 30), c2(30, 30);
  coin(c1, 15, 15, 12, hex(0xe8b030));
  coin(c2, 15, 15, 12, hex(0xa8b4c8));
  p["COIN1"] = c1;
  p["COIN2"] = c2;
}

}  // namespace gen
