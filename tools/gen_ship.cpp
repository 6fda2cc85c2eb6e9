// The player's ship, its exhaust, weapons, beam, beam emitter and the power capsule.
#include "gen.h"

namespace gen {
namespace {

// The fighter in a 60 x 70 cell at (ox, oy); bank < 0 leans left, > 0 right.
void drawShip(Image& im, float ox, float oy, float bank, Col hullTint = Col(1, 1, 1), float k = 1) {
  float squeeze = 1 - 0.28f * std::fabs(bank);
  auto T = [=](Sdf s) {
    return Sdf([=](float x, float y) {
      float lx = (x - ox) / k - 30, ly = (y - oy) / k;
      float side = lx * bank > 0 ? 1.f + 0.12f * std::fabs(bank) : 1.f - 0.1f * std::fabs(bank);
      return s(30 + lx / (squeeze * side), ly) * squeeze * k;
    });
  };
  Material wing{hex(0x6c7890) * hullTint, 3.f * k, 0.7f, 18.f, 0.32f, 0.05f, hex(0x102040)};
  Material body{hex(0xc8d0dc) * hullTint, 5.f * k, 0.9f, 26.f, 0.30f, 0.03f, {}};
  Material pod{hex(0x49536a) * hullTint, 3.f * k, 0.6f, 14.f, 0.3f, 0.05f, {}};
  Material accent{hex(0x2d64c8), 2.f * k, 0.8f, 20.f, 0.35f, 0.02f, {}};
  // Swept wings with forward canards.
  Sdf wings = mirrorX(polygon({{22, 28}, {6, 46}, {3, 58}, {8, 60}, {23, 52}}), 30);
  Sdf canard = mirrorX(polygon({{24, 18}, {15, 26}, {16, 29}, {25, 25}}), 30);
  plate(im, T(unite(wings, canard)), wing, [&](float x, float y, Col c) {
    float lx = std::fabs((x - ox) / k - 30), ly = (y - oy) / k;
    // Blue leading stripe and a panel seam.
    if (ly > 44 - (lx - 8) * 0.9f && ly < 48 - (lx - 8) * 0.9f && lx > 9) c = c * 0.5f + hex(0x2d64c8) * 0.6f;
    if (std::fabs(ly - 53) < 0.6f && lx > 10) c = c * 0.6f;
    return c;
  });
  Sdf pods = mirrorX(box(21, 52, 4.5f, 11, 3), 30);
  plate(im, T(offset(pods, 0)), pod);
  Sdf fus = polygon({{30, 1}, {35, 14}, {38, 34}, {37, 58}, {33, 64}, {27, 64}, {23, 58}, {22, 34}, {25, 14}});
  plate(im, T(fus), body, [&](float x, float y, Col c) {
    float lx = (x - ox) / k - 30, ly = (y - oy) / k;
    if (std::fabs(lx) < 0.7f && ly > 34 && ly < 60) c = c * 0.55f;  // spine seam
    if (std::fabs(ly - 40) < 0.6f && std::fabs(lx) < 7) c = c * 0.6f;
    return c;
  });
  plate(im, T(mirrorX(polygon({{26, 42}, {22, 50}, {23, 56}, {27, 52}}), 30)), accent);
  // Canopy: dark glass with a cyan sheen and a sharp highlight.
  fillSdf(im, T(ellipse(30, 22, 3.6f, 8)), [&](float x, float y, float d) {
    float ly = ((y - oy) / k - 14) / 16.f;
    Col c = mix(hex(0x66e8ff), hex(0x0c2a48), clamp01(ly));
    if (d > -1.2f * k) c = c * 0.6f;
    (void)x;
    return c;
  });
  float sx = ox + (30 + bank * 1.5f) * k;
  glowEllipse(im, sx - 1.2f * k, oy + 18 * k, 1.4f * k, 3.5f * k, Col(0.9f, 1, 1), 1.2f);
  // Nozzles and wing-tip lights.
  for (int s = -1; s <= 1; s += 2) {
    float nx = ox + (30 + s * 9 * squeeze) * k;
    fillSdf(im, ellipse(nx, oy + 63 * k, 3.2f * squeeze * k, 1.8f * k), hex(0x8ff0ff));
    glow(im, nx, oy + 63 * k, 5 * k, hex(0x2080ff) * 0.7f);
    float wx = ox + (30 + s * 25 * squeeze) * k;
    glow(im, wx, oy + 57 * k, 3.5f * k, s < 0 ? hex(0xff3040) : hex(0x40ff80), 1.5f);
  }
}

// A glowing bolt centred at (cx, cy) pointing along angle (radians from straight up, clockwise).
void bolt(Image& im, float cx, float cy, float ang, float len, float width, Col core, Col halo) {
  float dx = std::sin(ang) * len * 0.5f, dy = -std::cos(ang) * len * 0.5f;
  glowLine(im, cx - dx, cy - dy, cx + dx, cy + dy, width * 2.6f, halo * 0.8f, 1.6f);
  glowLine(im, cx - dx, cy - dy, cx + dx, cy + dy, width * 1.2f, halo, 1.2f);
  glowLine(im, cx - dx * 0.85f, cy - dy * 0.85f, cx + dx * 0.85f, cy + dy * 0.85f, width * 0.55f, core * 1.4f, 0.8f);
}

// A crescent energy wave opening downwards, tilted by ang.
void wave(Image& im, float cx, float cy, float ang, float r, Col core, Col halo) {
  for (int i = 0; i <= 40; ++i) {
    float t = -1.f + 2.f * i / 40.f;
    float a = ang + t * 1.05f;
    float px = cx + std::sin(a) * r, py = cy - std::cos(a) * r * 0.55f + r * 0.55f;
    float w = 1 - t * t;
    glow(im, px, py, 6 + 5 * w, halo * (0.25f + 0.3f * w), 1.5f);
    glow(im, px, py, 2.f + 1.5f * w, core * (0.25f + 0.3f * w), 1.f);
  }
}

Image flameFrames() {
  Image im(180, 80);
  Rng rng(7);
  for (int f = 0; f < 3; ++f) {
    float len = 12 + f * 3 + rng.range(0, 2);
    for (int s = -1; s <= 1; s += 2) {
      float nx = f * 60 + 30 + s * 9, ny = 64;
      glowEllipse(im, nx, ny + len * 0.5f, 5.5f, len * 0.75f, hex(0x1a50ff) * 0.9f, 1.3f);
      glowEllipse(im, nx, ny + len * 0.35f, 3.2f, len * 0.5f, hex(0x50d0ff), 1.2f);
      glowEllipse(im, nx, ny + 2, 2.0f, 4.f + f, Col(1, 1, 1), 1.f);
    }
  }
  return im;
}

Image beamFrame(int k) {
  // Left column: cyan lance; right column: violet lance. Each grows, burns and fades.
  Image im(240, 280);
  float t = k / 15.f;
  float grow = smooth(0.f, 0.3f, t);
  float fade = 1 - smooth(0.7f, 1.f, t);
  for (int col = 0; col < 2; ++col) {
    Rng rng(1000 + k * 7 + col * 131);
    float cx = col * 120 + 60;
    Col core = Col(1, 1, 1);
    Col halo = col == 0 ? hex(0x30c8ff) : hex(0xb060ff);
    float top = 280 - 276 * grow;
    float width = (6 + 10 * fade * (0.8f + 0.2f * std::sin(k * 1.7f))) * (0.4f + 0.6f * fade);
    glowLine(im, cx, top, cx, 279, width * 3.2f, halo * (0.45f * fade + 0.1f), 1.8f);
    glowLine(im, cx, top, cx, 279, width * 1.4f, halo * (0.9f * fade + 0.2f), 1.2f);
    glowLine(im, cx, top + 2, cx, 279, width * 0.5f, core * (1.2f * fade + 0.3f), 0.7f);
    glow(im, cx, top + 4, width * 2.2f, core * fade, 1.5f);
    // Crackling arcs along the lance.
    int arcs = 3 + int(4 * fade);
    for (int a = 0; a < arcs; ++a) {
      float y = top + rng.range(0, 279 - top);
      float x = cx, yy = y;
      for (int s = 0; s < 6; ++s) {
        float nx = x + rng.range(-9, 9), ny = yy + rng.range(4, 14);
        nx = std::max(col * 120.f + 6, std::min(col * 120.f + 114, nx));
        if (ny > 279) break;
        glowLine(im, x, yy, nx, ny, 2.5f, halo * 0.9f * fade + core * 0.3f * fade, 1.f);
        x = nx; yy = ny;
      }
    }
  }
  return im;
}

}  // namespace

Image shipPicture(float scale) {
  Image im(int(60 * scale + 0.5f), int(70 * scale + 0.5f));
  drawShip(im, 0, 0, 0, Col(1, 1, 1), scale);
  return im;
}

void makeShipPictures(Pictures& p) {
  // Ship sheet: three banking poses and the level pose, which is the one drawn in play.
  Image ship(240, 70);
  drawShip(ship, 0, 0, -1.f);
  drawShip(ship, 60, 0, -0.5f);
  drawShip(ship, 120, 0, 0.5f);
  drawShip(ship, 180, 0, 0.f);
  p["MYME1"] = ship;
  p["MYME1F1"] = flameFrames();

  // Straight shots B: blue plasma needles, lanes 0, left, right.
  float angB = std::atan2(4.f, 20.f);
  Image b0(60, 60), b1(60, 60), b2(60, 60);
  bolt(b0, 30, 30, 0, 40, 4, Col(1, 1, 1), hex(0x3090ff));
  bolt(b1, 30, 30, -angB, 40, 4, Col(1, 1, 1), hex(0x3090ff));
  bolt(b2, 30, 30, angB, 40, 4, Col(1, 1, 1), hex(0x3090ff));
  p["SFLH6"] = b0;
  p["SFLH7"] = b1;
  p["SFLH8"] = b2;
  // Straight shots A: green crescent waves.
  float angA = std::atan2(6.f, 20.f);
  Image a0(120, 60), a1(60, 60), a2(60, 60);
  wave(a0, 60, 18, 0, 34, hex(0xeaffd0), hex(0x40ff90));
  wave(a1, 30, 20, -angA, 20, hex(0xeaffd0), hex(0x40ff90));
  wave(a2, 30, 20, angA, 20, hex(0xeaffd0), hex(0x40ff90));
  p["FLW1_3"] = a0;
  p["FLW2_1"] = a1;
  p["FLW3_2"] = a2;
  // Spread shots: orange darts. SFLHV1's third cell flies up; SFLHV2's five cells fly down
  // and outward (lanes 1, 2 to the left, 3 straight, 4, 5 to the right).
  Col sc = hex(0xffe0a0), sh = hex(0xff7020);
  Image v1(180, 60), v2(300, 60);
  bolt(v1, 30, 30, -0.35f, 26, 3.5f, sc, sh);
  bolt(v1, 90, 30, 0.35f, 26, 3.5f, sc, sh);
  bolt(v1, 150, 30, 0, 30, 3.5f, sc, sh);
  const float downAng[5] = {std::atan2(2.f, 10.f), std::atan2(1.f, 10.f), 0, -std::atan2(1.f, 10.f), -std::atan2(2.f, 10.f)};
  for (int l = 0; l < 5; ++l) bolt(v2, 30 + 60 * l, 30, kPi + downAng[l], 28, 3.5f, sc, sh);
  p["SFLHV1"] = v1;
  p["SFLHV2"] = v2;
  // Missiles: magenta plasma seeds.
  Image r1(30, 30), r2(20, 20);
  glow(r1, 15, 15, 14, hex(0xff40c0) * 0.9f, 1.6f);
  glow(r1, 15, 15, 6, Col(1, 0.9f, 1), 1.f);
  glow(r2, 10, 10, 9.5f, hex(0xff60d0) * 0.9f, 1.6f);
  glow(r2, 10, 10, 4, Col(1, 0.9f, 1), 1.f);
  p["RAY1"] = r1;
  p["RAY2"] = r2;
  // Bomb: a churning plasma sphere throwing off four flares.
  Image bomb(80, 80);
  glow(bomb, 40, 40, 34, hex(0xff7010) * 0.8f, 1.7f);
  fillSdf(bomb, circle(40, 40, 17), [](float x, float y, float d) {
    float n = fbm(x / 6.f, y / 6.f, 0, 0, 3, 17);
    float r = std::hypot(x - 36, y - 36) / 26.f;
    Col c = fireColor(clamp01(1.05f - r * 0.8f + (n - 0.5f) * 0.5f));
    return d > -2.5f ? c * 1.2f + Col(0.2f, 0.1f, 0) : c;
  });
  for (int k = 0; k < 4; ++k) {
    float a = k * kPi / 2 + kPi / 4;
    glowLine(bomb, 40, 40, 40 + std::cos(a) * 27, 40 + std::sin(a) * 27, 3.f, hex(0xffd080) * 0.6f, 1.5f);
  }
  glow(bomb, 35, 35, 6, Col(1, 1, 0.9f), 1.f);
  p["FBOM1"] = bomb;
  // Muzzle flashes.
  auto flash = [](int w, int h, float cx, float cy, float r, Col c) {
    Image im(w, h);
    glowEllipse(im, cx, cy, r * 1.4f, r, c * 0.8f, 1.7f);
    glowEllipse(im, cx, cy, r * 0.25f, r * 0.9f, Col(1, 1, 1), 1.2f);
    glowEllipse(im, cx, cy, r * 0.9f, r * 0.18f, Col(1, 1, 1) * 0.9f, 1.2f);
    glow(im, cx, cy, r * 0.35f, Col(1, 1, 1), 1.f);
    return im;
  };
  p["FLHST12"] = flash(70, 50, 35, 20, 18, hex(0x3090ff));
  p["FLHST2"] = flash(70, 36, 35, 18, 16, hex(0x60ffa0));
  p["FLHST22"] = flash(124, 70, 62, 36, 32, hex(0xffa040));
  // Beam emitter drone that hovers ahead of the ship while the beam runs.
  Image panel(60, 50);
  Material dm{hex(0x707c94), 3, 0.8f, 22, 0.3f, 0.04f, {}};
  plate(panel, mirrorX(polygon({{30, 4}, {44, 12}, {57, 22}, {50, 34}, {30, 46}}), 30), dm,
        [](float x, float y, Col c) {
          if (std::fabs(y - 25) < 0.6f && std::fabs(x - 30) > 10) c = c * 0.5f;
          return c;
        });
  fillSdf(panel, circle(30, 25, 8), hex(0x0c1c34));
  glow(panel, 30, 25, 9, hex(0x40d8ff), 1.3f);
  glow(panel, 30, 25, 3.5f, Col(1, 1, 1), 1.f);
  glow(panel, 8, 24, 4, hex(0x40d8ff), 1.2f);
  glow(panel, 52, 24, 4, hex(0xb060ff), 1.2f);
  p["RPANEL3R"] = panel;
  // The sixteen beam frames.
  for (int k = 0; k < 16; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "MYRCL%02dG", 51 + k);
    p[name] = beamFrame(k);
  }
  // Power capsule: an armoured canister with a glowing core and the letter P.
  Image cap(60, 60);
  glow(cap, 30, 30, 29, hex(0xff6020) * 0.6f, 2.f);
  plate(cap, box(30, 30, 13, 21, 10), Material{hex(0xd09030), 4, 0.9f, 24, 0.3f, 0.03f, {}});
  fillSdf(cap, box(30, 30, 8.5f, 15, 7), [](float, float y, float) {
    return mix(hex(0xfff0c0), hex(0xff4010), clamp01((y - 16) / 30.f));
  });
  for (int s = -1; s <= 1; s += 2) plate(cap, box(30, 30 + s * 19, 14, 3, 2), Material{hex(0x5a6478), 2, 0.8f, 20, 0.35f, 0.03f, {}});
  TextStyle pst;
  pst.size = 20;
  pst.top = Col(0.7f, 0.15f, 0.05f);
  pst.bottom = Col(0.45f, 0.05f, 0.02f);
  drawTextCentered(cap, "P", 30, 18, pst);
  p["SPOWER1"] = cap;
}

}  // namespace gen
