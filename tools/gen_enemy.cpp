// Enemy craft (they fly down the screen, engines on top), their exhaust,
// the enemies' and bosses' shots and the stage-two boss's arm links.
#include "gen.h"

namespace gen {
namespace {

// Every enemy hull shares these Material values; only the colour changes.
Material hullMat(Col c) { return Material{c, 3.5f, 0.75f, 16, 0.3f, 0.05f, {}}; }
const Col kCrimson = hex(0x8a2a3c);
const Col kPlum = hex(0x5a3868);
const Col kGun = hex(0x4c5262);
const Col kBone = hex(0xb8a890);

// Panel seams every `step` pixels across the hull.
std::function<Col(float, float, Col)> seams(float step, float darkness = 0.6f) {
  // Only y decides a seam, so seams run across the craft as horizontal bands. For step 7, any y
  // with y mod 7 below 0.8 darkens by darkness.
  return [=](float, float y, Col c) {
    float m = std::fmod(y, step);
    return (m < 0.8f) ? c * darkness : c;
  };
}

void eye(Image& im, float x, float y, float r, Col c) {
  fillSdf(im, circle(x, y, r), hex(0x180810));
  glow(im, x, y, r * 2.2f, c * 0.6f, 1.6f);
  glow(im, x, y, r * 0.9f, c + Col(0.4f, 0.4f, 0.4f), 1.f);
}

// Small disc drone (60 x 60).
Image drone(Col body, Col light) {
  Image im(60, 60);
  plate(im, circle(30, 30, 26), hullMat(kGun));
  plate(im, circle(30, 30, 19), hullMat(body), seams(7));
  // Six studs sit at 60-degree steps, turned by 30 degrees, on radius 23. That radius lies between
  // the inner disc's 19 and the rim's 26.
  for (int k = 0; k < 6; ++k) {
    float a = k * kPi / 3 + kPi / 6;
    plate(im, circle(30 + std::cos(a) * 23, 30 + std::sin(a) * 23, 3.2f), hullMat(hex(0x9098a8)));
  }
  eye(im, 30, 30, 6, light);
  return im;
}

// Dart interceptor (70 x 80), nose down, one engine on top.
Image interceptor(Col body, Col light) {
  Image im(70, 80);
  // Only the left wing outline is listed; mirrorX about x 35 supplies the right half.
  plate(im, mirrorX(polygon({{35, 40}, {4, 20}, {2, 30}, {24, 58}, {35, 60}}), 35), hullMat(kGun), seams(6, 0.7f));
  plate(im, polygon({{35, 78}, {44, 50}, {45, 14}, {40, 2}, {30, 2}, {25, 14}, {26, 50}}), hullMat(body),
        [](float x, float y, Col c) { return std::fabs(x - 35) < 0.6f && y > 16 ? c * 0.55f : c; });
  plate(im, box(35, 8, 7, 7, 3), hullMat(hex(0x383c48)));
  fillSdf(im, ellipse(35, 52, 4, 9), hex(0x200c18));
  glowEllipse(im, 35, 54, 4, 8, light * 0.8f, 1.4f);
  // The wing-tip lights sit at x 5 and 65.
  for (int s = -1; s <= 1; s += 2) glow(im, 35 + s * 30, 26, 3, light, 1.2f);
  return im;
}

// Twin-engine heavy fighter (80 x 80), engines at x = e and 80 - e.
Image heavy(float e, Col body, Col light, bool bomber) {
  Image im(80, 80);
  // A bomber gets deep wings spanning y 20 to 60 and an elliptical body. A fighter gets a narrow
  // wing and a pointed body.
  Sdf wing = bomber ? mirrorX(polygon({{40, 20}, {3, 34}, {3, 48}, {40, 60}}), 40)
                    : mirrorX(polygon({{40, 30}, {6, 44}, {10, 56}, {40, 50}}), 40);
  plate(im, wing, hullMat(kGun), seams(5, 0.7f));
  // The pod is placed at x = e and mirrored about 40. For e = 15 the pods sit at 15 and 65; for e
  // = 22 they sit at 22 and 58.
  Sdf pods = mirrorX(box(e, 22, 8, 18, 5), 40);
  plate(im, pods, hullMat(hex(0x6a6e7c)), seams(6));
  Sdf body_ = bomber ? ellipse(40, 42, 14, 34) : polygon({{40, 78}, {52, 52}, {50, 12}, {30, 12}, {28, 52}});
  plate(im, body_, hullMat(body), [](float x, float, Col c) { return std::fabs(x - 40) < 0.6f ? c * 0.6f : c; });
  for (int s = -1; s <= 1; s += 2) {
    // 40 + s * (40 - e) reaches the same two pod centres. For e = 15 that gives 40 - 25 = 15 and
    // 40 + 25 = 65.
    fillSdf(im, box(40 + s * (40 - e), 5, 5, 3, 1), hex(0x20141c));
    glow(im, 40 + s * (40 - e), 40, 3, light, 1.2f);
  }
  // The bomber's eye and its glow sit 2 pixels higher than the fighter's.
  fillSdf(im, ellipse(40, bomber ? 58 : 60, 5, 7), hex(0x1c0a14));
  glowEllipse(im, 40, bomber ? 59 : 61, 5, 6, light * 0.8f, 1.4f);
  if (bomber)
    for (int k = 0; k < 3; ++k) glow(im, 28 + k * 12, 30, 2.5f, hex(0xffd060), 1.2f);
  return im;
}

// Spinning ring mine (80 x 80).
Image ringMine(Col body, Col light) {
  Image im(80, 80);
  plate(im, subtract(circle(40, 40, 36), circle(40, 40, 24)), hullMat(kGun), [](float x, float y, Col c) {
    float a = std::atan2(y - 40, x - 40);
    // atan2 returns -pi to pi. Adding 7 pi, which is 28 steps of pi/4, makes the angle positive
    // without moving the lines. A dark spoke marks the first 0.08 radians after each multiple of
    // pi/4, eight spokes in all.
    return std::fmod(a + 7 * kPi, kPi / 4) < 0.08f ? c * 0.5f : c;
  });
  for (int k = 0; k < 4; ++k) {
    // Four struts lie on the diagonals, from radius 28 to 39, across the ring's 24 to 36 band.
    float a = k * kPi / 2 + kPi / 4;
    plate(im, segment(40 + std::cos(a) * 28, 40 + std::sin(a) * 28, 40 + std::cos(a) * 39, 40 + std::sin(a) * 39, 4),
          hullMat(body));
  }
  plate(im, circle(40, 40, 16), hullMat(body), seams(5));
  eye(im, 40, 40, 7, light);
  return im;
}

// Large cruiser: body drawn in a w x h picture; engines on top at ex1, ex2.
Image cruiser(int w, int h, float ex1, float ex2, Col body, Col light, int seed) {
  Image im(w, h);
  float cx = w / 2.f;
  // The per-craft seed makes the running lights repeat on every run and differ between cruisers.
  Rng rng{uint32_t(seed)};
  // Wide swept wings.
  plate(im, mirrorX(polygon({{cx, h * 0.25f}, {4, h * 0.42f}, {6, h * 0.62f}, {cx - 40, h * 0.7f}, {cx, h * 0.66f}}), cx),
        hullMat(kGun), [&](float x, float y, Col c) {
          // Seams follow y = 14k - 0.4x, so they slant upwards towards higher x.
          if (std::fmod(y + x * 0.4f, 14) < 1) c = c * 0.6f;
          return c;
        });
  // Engine nacelles: their nozzles sit where the exhaust pictures are drawn, about 60
  // pixels below the picture's top edge, with nothing above them to hide the flames.
  const float top = 60;
  // Both nacelles are joined into one Sdf and plated in a single pass.
  Sdf nac = unite(box(ex1 + 10, top + 45, 14, 45, 6), box(ex2 + 10, top + 45, 14, 45, 6));
  plate(im, nac, hullMat(hex(0x666a78)), seams(9));
  for (float ex : {ex1, ex2}) {
    fillSdf(im, box(ex + 10, top + 5, 9, 5, 2), hex(0x1c1820));
    glow(im, ex + 10, top + 3, 8, light * 0.7f, 1.4f);
  }
  // Armoured spine with a forward prow.
  plate(im, polygon({{cx, h - 2.f}, {cx + 34, h * 0.78f}, {cx + 40, top + 60}, {cx + 18, top + 30}, {cx - 18, top + 30},
                     {cx - 40, top + 60}, {cx - 34, h * 0.78f}}),
        hullMat(body), [&](float x, float y, Col c) {
          if (std::fmod(y, 22) < 1) c = c * 0.55f;
          if (std::fabs(x - cx) < 0.7f) c = c * 0.6f;
          return c;
        });
  // Deck plates and turrets.
  for (int k = 0; k < 3; ++k) {
    // Three deck plates spread from top + 50 to 0.75 h. For h = 300 they sit at y 110, 167.5 and
    // 225; for h = 440, at 110, 220 and 330.
    float y = top + 50 + (h * 0.75f - top - 50) * k / 2.f;
    plate(im, box(cx, y, 18 - k * 2, 10, 3), hullMat(hex(0x7a7e8c)));
    plate(im, circle(cx - 28, y + 6, 7), hullMat(kBone));
    plate(im, circle(cx + 28, y + 6, 7), hullMat(kBone));
    line(im, cx - 28, y + 6, cx - 28, y + 20, 3, hex(0x30343c));
    line(im, cx + 28, y + 6, cx + 28, y + 20, 3, hex(0x30343c));
  }
  // Running lights and the bridge eye.
  for (int k = 0; k < 8; ++k) {
    float y = h * 0.45f + rng.range(-20, 60);
    // Each light is placed left of cx - 45 and mirrored to w - x, giving eight symmetric pairs on
    // the wings.
    float x = rng.range(10, cx - 45);
    glow(im, x, y, 2.5f, light, 1.2f);
    glow(im, w - x, y, 2.5f, light, 1.2f);
  }
  fillSdf(im, ellipse(cx, h * 0.86f, 9, 14), hex(0x1c0a14));
  glowEllipse(im, cx, h * 0.87f, 9, 13, light * 0.8f, 1.4f);
  glow(im, cx, h * 0.87f, 4, Col(1, 1, 1), 1.f);
  return im;
}

// Upward exhaust: 20 frames of 20 x 70, hottest at the bottom.
Image exhaust(Col outer, Col inner, int seed) {
  // Twenty frames of 20 pixels make the 400 width.
  Image im(400, 70);
  Rng rng{uint32_t(seed)};
  for (int f = 0; f < 20; ++f) {
    float cx = f * 20 + 10;
    // Flame length follows a sine with a period of 10 frames, between 40 and 58, plus up to 4
    // pixels of jitter. Before jitter, f = 0 gives 49 and f = 2 gives about 57.6.
    float len = 40 + 18 * (0.5f + 0.5f * std::sin(f * kPi / 5)) + rng.range(-4, 4);
    // The flames are centred higher as they lengthen, so their lower ends stay near y 68. A white
    // hot spot sits at y 64.
    glowEllipse(im, cx, 68 - len * 0.5f, 7.5f, len * 0.55f, outer * 0.8f, 1.3f);
    glowEllipse(im, cx, 68 - len * 0.3f, 4.2f, len * 0.34f, inner, 1.1f);
    glowEllipse(im, cx, 64, 2.5f, 6, Col(1, 1, 1), 1.f);
    for (int k = 0; k < 3; ++k) glow(im, cx + rng.range(-3, 3), 68 - len * rng.range(0.5f, 0.95f), 2, inner * 0.6f, 1.2f);
  }
  return im;
}

// Glowing orb shot: halo, ring, core.
void orb(Image& im, float cx, float cy, float r, Col halo, Col core, float spin = 0, int spikes = 0) {
  // Three glows of falling radius (r, 0.7 r, 0.4 r) build halo, ring and core. Any spikes are
  // drawn on top, reaching 0.95 r.
  glow(im, cx, cy, r, halo * 1.1f, 1.3f);
  glow(im, cx, cy, r * 0.7f, halo, 1.0f);
  glow(im, cx, cy, r * 0.4f, core * 1.2f, 0.9f);
  for (int k = 0; k < spikes; ++k) {
    float a = spin + k * 2 * kPi / spikes;
    glowLine(im, cx, cy, cx + std::cos(a) * r * 0.95f, cy + std::sin(a) * r * 0.95f, r * 0.18f, core * 0.7f, 1.f);
  }
}

Image orbStrip(int frames, int cell, float r, Col halo, Col core, int spikes) {
  Image im(frames * cell, cell);
  for (int f = 0; f < frames; ++f) {
    float ph = f * 2 * kPi / frames;
    // The radius pulses between 0.76 r and r twice per cycle.
    float rr = r * (0.88f + 0.12f * std::sin(ph * 2));
    // Spin is ph / spikes, so across the strip the spikes turn by exactly one spacing, 2 pi /
    // spikes. The last frame therefore leads back into the first.
    orb(im, f * cell + cell / 2.f, cell / 2.f, rr, halo, core, ph / spikes, spikes);
  }
  return im;
}

// A spiked arm link or the arm's claw head.
Image armLink(Col tint, bool head, bool right) {
  Image im(30, 30);
  if (head) {
    // dir mirrors the two side claws for the right-hand head; the middle claw is symmetric.
    float dir = right ? 1.f : -1.f;
    Sdf claw = uniteAll({circle(15, 13, 9),
                         polygon({{15 - 9 * dir, 18}, {15 - 12 * dir, 29}, {15 - 3 * dir, 21}}),
                         polygon({{15 + 9 * dir, 18}, {15 + 12 * dir, 29}, {15 + 3 * dir, 21}}),
                         polygon({{12, 20}, {15, 29.5f}, {18, 20}})});
    plate(im, claw, Material{tint, 3, 0.9f, 20, 0.3f, 0.04f, {}});
    eye(im, 15, 12, 3.5f, hex(0xff3060));
  } else {
    plate(im, circle(15, 15, 10), Material{tint, 3.5f, 0.9f, 22, 0.3f, 0.04f, {}}, seams(5, 0.7f));
    for (int k = 0; k < 4; ++k) {
      float a = k * kPi / 2 + kPi / 4;
      // Each spike rises from two points 0.35 radians apart at radius 9 to a tip at 14.5, just
      // inside the 30-pixel cell.
      plate(im, polygon({{15 + std::cos(a - 0.35f) * 9, 15 + std::sin(a - 0.35f) * 9},
                         {15 + std::cos(a) * 14.5f, 15 + std::sin(a) * 14.5f},
                         {15 + std::cos(a + 0.35f) * 9, 15 + std::sin(a + 0.35f) * 9}}),
            Material{hex(0xa0a8b8), 1.5f, 0.9f, 20, 0.35f, 0.02f, {}});
    }
    glow(im, 15, 15, 4, hex(0xff5030), 1.2f);
  }
  return im;
}

}  // namespace

void makeEnemyPictures(Pictures& p) {
  p["ZAKU/SZAK1"] = drone(kCrimson, hex(0xff3050));
  p["ZAKU/SZAK2"] = interceptor(kCrimson, hex(0xff5020));
  p["ZAKU/SZAK3"] = heavy(15, kPlum, hex(0xff40a0), false);
  p["ZAKU/SZAK4"] = heavy(15, hex(0x3c5a48), hex(0x60ff90), false);
  p["ZAKU/SZAK5"] = heavy(22, hex(0x7a4a28), hex(0xffa030), true);
  p["ZAKU/SZAK6"] = ringMine(kCrimson, hex(0xff2040));
  p["ZAKU/SZAK7"] = cruiser(240, 300, 80, 140, kPlum, hex(0xff4090), 7);
  p["ZAKU/SZAK8"] = ringMine(kPlum, hex(0xc060ff));
  p["ZAKU/SZAK9"] = cruiser(240, 300, 80, 140, hex(0x6a3a24), hex(0xffa030), 9);
  // This cruiser uses the same drawing as the two above but is 440 tall, so every height-scaled
  // part stretches.
  p["ZAKU/SZAK10"] = cruiser(240, 440, 70, 150, hex(0x3a3a58), hex(0xff3050), 10);
  p["ZFIRE1"] = exhaust(hex(0xff5010), hex(0xffd080), 1);
  p["ZFIRE2"] = exhaust(hex(0xc030ff), hex(0xff90e0), 2);

  // Enemy and boss shots.
  p["VAL16241"] = orbStrip(24, 16, 7.5f, hex(0xff3060), Col(1, 0.85f, 0.9f), 3);
  // A strip's width is frames times cell, here 24 x 20 = 480.
  p["VAL20241"] = orbStrip(24, 20, 9.5f, hex(0xb040ff), Col(1, 0.85f, 1), 4);
  p["VAL1"] = orbStrip(16, 16, 7.5f, hex(0xff9020), Col(1, 1, 0.85f), 2);
  Image s20(20, 20);
  orb(s20, 10, 10, 9.5f, hex(0xff7020), Col(1, 1, 0.8f));
  p["VALL20"] = s20;
  Image v301(30, 30), v302(30, 30);
  orb(v301, 15, 15, 12, hex(0xff2a70), Col(1, 0.85f, 0.9f));
  glow(v301, 15, 15, 14, hex(0xff2a70) * 0.25f, 1.0f);
  orb(v302, 15, 15, 12, hex(0x40c0ff), Col(0.9f, 1, 1));
  p["VALL301"] = v301;
  p["VALL302"] = v302;
  Image l1(40, 40), l2(40, 40);
  // Centred at 19.5 with radius 19, the orb fills the 40-pixel cell almost to its edges.
  orb(l1, 19.5f, 19.5f, 19, hex(0xff3020), Col(1, 0.95f, 0.7f), 0.3f, 6);
  orb(l2, 19.5f, 19.5f, 19, hex(0x9040ff), Col(0.95f, 0.85f, 1), 0.3f, 6);
  p["VAL40L"] = l1;
  p["VAL40L2"] = l2;
  // Falling shots: seven crystals (VAL404), blades (VAL405), five plasma stars (VAL402).
  Image v404(280, 40);
  // Seven colours fill seven 40-pixel cells across the 280 width.
  const uint32_t crys[7] = {0xff4060, 0xffa030, 0xffe040, 0x60ff90, 0x40c0ff, 0x8060ff, 0xff60e0};
  for (int c = 0; c < 7; ++c) {
    float cx = c * 40 + 20;
    Col col = hex(crys[c]);
    glow(v404, cx, 20, 18, col * 0.55f, 1.7f);
    plate(v404, polygon({{cx, 5}, {cx + 9, 20}, {cx, 35}, {cx - 9, 20}}), Material{col, 3, 1.0f, 20, 0.45f, 0.02f, {}});
    glow(v404, cx - 2, 15, 3, Col(1, 1, 1), 1.f);
  }
  p["VAL404"] = v404;
  Image v405(200, 40);
  for (int c = 0; c < 5; ++c) {
    // Each blade set turns 0.5 radians more than the one before. Odd cells are red, even cells
    // blue.
    float cx = c * 40 + 20, rot = c * 0.5f;
    Col col = c % 2 ? hex(0xff5040) : hex(0x40d0ff);
    glow(v405, cx, 20, 18, col * 0.5f, 1.7f);
    for (int k = 0; k < 3; ++k) {
      float a = rot + k * 2 * kPi / 3;
      // Each blade is a triangle from radius 4 out to a 16-pixel tip 0.35 radians ahead, then back
      // to radius 7 at 0.9 radians, which gives a hooked edge.
      plate(v405, polygon({{cx + std::cos(a) * 4, 20 + std::sin(a) * 4},
                           {cx + std::cos(a + 0.35f) * 16, 20 + std::sin(a + 0.35f) * 16},
                           {cx + std::cos(a + 0.9f) * 7, 20 + std::sin(a + 0.9f) * 7}}),
            Material{hex(0xc0c8d8), 1.5f, 1.0f, 24, 0.4f, 0.02f, {}});
    }
    glow(v405, cx, 20, 5, col + Col(0.4f, 0.4f, 0.4f), 1.f);
  }
  p["VAL405"] = v405;
  Image v402(200, 40);
  for (int c = 0; c < 5; ++c) orb(v402, c * 40 + 20.f, 20, 18, hex(c % 2 ? 0xff4090 : 0xff7030), Col(1, 0.95f, 0.85f), c * 0.4f, 5);
  p["VAL402"] = v402;
  // Arm links of the stage-two boss.
  p["VAL3017A"] = armLink(hex(0x7a6a60), false, false);
  // The plain links differ only in the right flag, which their drawing does not use.
  p["VAL3018A"] = armLink(hex(0x7a6a60), false, true);
  p["VAL3015A"] = armLink(hex(0x9a5040), true, false);
  p["VAL3016A"] = armLink(hex(0x9a5040), true, true);
}

}  // namespace gen
