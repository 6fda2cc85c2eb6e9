// The two bosses: a battleship for stage one and a fortress for stage two that
// shows four looks of rising damage, plus the stage-one warning picture.
#include "gen.h"

namespace gen {
namespace {

// Builds the Material every boss part here uses from a colour, bevel and spec, with the remaining
// values fixed at 18, 0.3, 0.05 and an empty last member; for example mat(armour, 6) keeps spec at
// 0.8.
Material mat(Col c, float bevel = 4, float spec = 0.8f) { return Material{c, bevel, spec, 18, 0.3f, 0.05f, {}}; }

// Returns a shade callback that darkens a 0.9-pixel line every sx pixels in x and every sy pixels
// in y by the factor dark. A step of 100 puts at most one seam of that direction across parts
// narrower than 100 pixels.
std::function<Col(float, float, Col)> panels(float sx, float sy, float dark = 0.6f) {
  return [=](float x, float y, Col c) {
    // The 1000 offset keeps fmod's argument positive near zero, because fmod keeps the sign of x.
    // For x = -5 and sx = 24, fmod(995, 24) = 11 and the pixel stays lit, while fmod(-5, 24) = -5
    // would darken it. The offset also shifts the seam grid by 1000 mod step.
    if (std::fmod(x + 1000, sx) < 0.9f || std::fmod(y + 1000, sy) < 0.9f) c = c * dark;
    return c;
  };
}

// Places n lights at the centres of n equal slots between x0 and x1, so none sits on an end. With
// x0 = 180, x1 = 260 and n = 5 they land at 188, 204, 220, 236 and 252.
void lightRow(Image& im, float x0, float x1, float y, int n, Col c) {
  for (int i = 0; i < n; ++i) glow(im, lerp(x0, x1, (i + 0.5f) / n), y, 2.5f, c, 1.2f);
}

// Draws body, barrel, muzzle hole, muzzle glows and finally the round cap at cy - 10. Each later
// layer covers the earlier ones, so this order decides what stays visible.
void gunPod(Image& im, float cx, float cy, Col body, Col light) {
  plate(im, box(cx, cy, 22, 46, 8), mat(body), panels(100, 12));
  plate(im, box(cx, cy + 52, 7, 16, 3), mat(hex(0x383c48)));
  fillSdf(im, circle(cx, cy + 66, 5), hex(0x200810));
  glow(im, cx, cy + 66, 9, light * 0.7f, 1.4f);
  glow(im, cx, cy + 66, 3, Col(1, 1, 1), 1.f);
  plate(im, circle(cx, cy - 10, 13), mat(hex(0x8a8e9c)));
  glow(im, cx, cy - 10, 5, light, 1.2f);
}

// Parts are plated back to front: wings, engines, hull, deck and core, pods, then batteries and
// lights. Each plate covers whatever lies under it.
Image bossOne() {
  const float W = 440, H = 360, cx = W / 2;
  Image im{int(W), int(H)};
  Col hull = hex(0x4a5064), armour = hex(0x6a3040), light = hex(0xff3060);
  // Outer wings.
  plate(im, mirrorX(polygon({{cx, 60}, {6, 120}, {4, 200}, {60, 250}, {120, 240}, {cx, 220}}), cx), mat(hull),
        panels(24, 18));
  // Engines along the top edge.
  for (float ex : {150.f, 200.f, 240.f, 290.f}) {
    plate(im, box(ex, 40, 16, 38, 6), mat(hex(0x5c6070)), panels(100, 10));
    // The exhaust glow is centred at y 6, at the picture's top edge above each engine box.
    glow(im, ex, 6, 10, hex(0xff6020) * 0.7f, 1.4f);
  }
  // Main hull with a prow.
  plate(im, polygon({{cx, 352}, {cx + 70, 290}, {cx + 92, 120}, {cx + 70, 30}, {cx - 70, 30}, {cx - 92, 120}, {cx - 70, 290}}),
        mat(armour, 6), [&](float x, float y, Col c) {
          // Horizontal seams fall every 26 pixels down the hull. A darker centre line runs within
          // 0.8 pixels of cx.
          if (std::fmod(y, 26) < 1) c = c * 0.55f;
          if (std::fabs(x - cx) < 0.8f) c = c * 0.6f;
          return c;
        });
  // Command deck and reactor core.
  plate(im, box(cx, 150, 48, 60, 14), mat(hex(0x7c8294)), panels(16, 100, 0.7f));
  // The core is a dark disc under three glows of shrinking radius, 44, 22 and 9, so the centre
  // ends brightest. A ring between radii 27 and 34 is plated over them last.
  fillSdf(im, circle(cx, 215, 28), hex(0x1a0810));
  glow(im, cx, 215, 44, light * 0.5f, 1.6f);
  glow(im, cx, 215, 22, hex(0xff7090), 1.2f);
  glow(im, cx, 215, 9, Col(1, 1, 1), 1.f);
  plate(im, subtract(circle(cx, 215, 34), circle(cx, 215, 27)), mat(hex(0x9098a8), 3));
  // Gun pods at the muzzles the volleys leave from.
  gunPod(im, 95, 190, hull, light);
  gunPod(im, 345, 190, hull, light);
  // Wing batteries and lights.
  for (int s = -1; s <= 1; s += 2) {
    // Three batteries per side step outwards and down. For s = 1 they sit at x 360, 382 and 404,
    // at y 150, 170 and 190.
    for (int k = 0; k < 3; ++k) plate(im, circle(cx + s * (140 + k * 22), 150 + k * 20, 7), mat(hex(0xb0a890), 2.5f));
    lightRow(im, cx + s * 20, cx + s * 200, 236, 6, hex(0xffa040));
  }
  lightRow(im, cx - 40, cx + 40, 300, 5, light);
  return im;
}

// Stage-two fortress; damage 0..3.
Image bossTwo(int damage) {
  const float W = 500, H = 400, cx = W / 2;
  Image im{int(W), int(H)};
  Col hull = hex(0x3c4658), armour = hex(0x2c5a68), light = hex(0x40e0ff), hot = hex(0xff5030);
  // Broad crescent wings.
  plate(im, mirrorX(polygon({{cx, 40}, {60, 70}, {4, 150}, {10, 250}, {70, 300}, {150, 280}, {cx, 300}}), cx),
        mat(hull), panels(22, 20));
  // Shoulder turrets where the arms leave (x 185..215 and 285..315, y 30..60).
  for (int s = -1; s <= 1; s += 2) {
    float tx = cx + s * 50;
    plate(im, circle(tx, 50, 26), mat(hex(0x6a6e7c)));
    plate(im, circle(tx, 50, 14), mat(hex(0x9a5040)));
    glow(im, tx, 50, 5, hot, 1.2f);
  }
  // Main cannons at the volley muzzles (x 115 and 355).
  for (float gx : {130.f, 370.f}) {
    plate(im, box(gx, 200, 26, 70, 10), mat(armour), panels(100, 14));
    plate(im, box(gx, 285, 9, 24, 3), mat(hex(0x30343c)));
    fillSdf(im, circle(gx, 306, 6), hex(0x061018));
    glow(im, gx, 306, 10, light * 0.7f, 1.4f);
  }
  // Central body, domed core that the falling shots pour from.
  plate(im, polygon({{cx, 392}, {cx + 80, 320}, {cx + 100, 150}, {cx + 70, 60}, {cx - 70, 60}, {cx - 100, 150}, {cx - 80, 320}}),
        mat(armour, 6), [&](float x, float y, Col c) {
          if (std::fmod(y, 24) < 1) c = c * 0.55f;
          if (std::fabs(x - cx) < 0.8f) c = c * 0.6f;
          return c;
        });
  plate(im, ellipse(cx, 170, 56, 70), mat(hex(0x7c8496), 8, 1.0f), panels(14, 100, 0.75f));
  fillSdf(im, circle(cx, 208, 22), hex(0x061018));
  glow(im, cx, 208, 40, light * 0.6f, 1.6f);
  glow(im, cx, 208, 16, hex(0xa0f4ff), 1.1f);
  glow(im, cx, 208, 6, Col(1, 1, 1), 1.f);
  for (int s = -1; s <= 1; s += 2) {
    lightRow(im, cx + s * 110, cx + s * 230, 210, 6, light);
    lightRow(im, cx + s * 30, cx + s * 70, 350, 3, hex(0xffc040));
  }
  // Damage 0 returns the clean picture. Every damage pass below reads the drawn picture's alpha,
  // so each must run after the whole body is drawn.
  if (damage == 0) return im;

  // Damage: scorch, cracks that glow, torn plates, fires and smoke.
  Rng rng{uint32_t(500 + damage)};
  // Scorch grows with damage: 0.47, 0.69 and 0.91 for damage 1 to 3. A pixel darkens when its
  // noise falls under scorch + 0.2.
  float scorch = 0.25f + 0.22f * damage;
  for (int y = 0; y < im.h(); ++y)
    for (int x = 0; x < im.w(); ++x) {
      // Only pixels at least half covered are scorched, so the transparent gaps stay empty.
      if (im.alpha(x, y) < 0.5f) continue;
      float n = fbm(x / 28.f, y / 28.f, 0, 0, 4, 91);
      if (n < scorch + 0.2f) {
        // k ramps from 0 at the threshold to 1 once the noise is 0.2 below it. For damage 1 and n
        // = 0.57, k = (0.67 - 0.57) * 5 = 0.5.
        float k = clamp01((scorch + 0.2f - n) * 5);
        Col c = im.get(x, y);
        // Alpha is written back as it was, so scorch only recolours pixels.
        im.set(x, y, mix(c, c * 0.3f + hex(0x120a08) * 0.5f, k * 0.85f), im.alpha(x, y));
      }
    }
  // Damage 1 to 3 gives 9, 14 or 19 cracks.
  int cracks = 4 + damage * 5;
  for (int c = 0; c < cracks; ++c) {
    float x = rng.range(60, W - 60), y = rng.range(60, H - 80);
    float dir = rng.range(0, 2 * kPi);
    // Each crack is a random walk of six steps, each 5 to 12 pixels long and turning up to 0.7
    // radians. A step is drawn only if its end lands on an opaque pixel, but the walk moves on
    // either way, so a crack can break and resume further on.
    for (int s = 0; s < 6; ++s) {
      dir += rng.range(-0.7f, 0.7f);
      float len = rng.range(5, 12);
      float nx = x + std::cos(dir) * len, ny = y + std::sin(dir) * len;
      // The inside test comes first, so alpha is never read outside the picture.
      if (im.inside(int(nx), int(ny)) && im.alpha(int(nx), int(ny)) > 0.5f) {
        line(im, x, y, nx, ny, 1.6f, hex(0x100806));
        glowLine(im, x, y, nx, ny, 2.5f, hex(0xff6a20) * 0.8f, 1.2f);
      }
      x = nx; y = ny;
    }
  }
  // Damage 1 to 3 gives 3, 6 or 9 holes.
  int holes = damage * 3;
  for (int h = 0; h < holes; ++h) {
    // Hole radius lies between 8 and 18, 22 or 26 as damage rises from 1 to 3.
    float x = rng.range(80, W - 80), y = rng.range(80, H - 100), r = rng.range(8, 14 + damage * 4);
    // A hole centred on a transparent pixel is skipped after its three draws. Later holes
    // therefore keep the same positions whether or not this one is drawn.
    if (im.alpha(int(x), int(y)) < 0.5f) continue;
    // The offset circle is filled first, then the noise-shaded hole over it, so a rim shows around
    // the hole.
    fillSdf(im, offset(circle(x, y, r), 2), hex(0x3a2420));
    fillSdf(im, circle(x, y, r), [&](float px, float py, float) {
      float n = fbm(px / 5, py / 5, 0, 0, 2, 13);
      return mix(hex(0x140a0a), hex(0x40201a), n);
    });
    glow(im, x, y, r * 1.1f, hot * 0.9f, 1.5f);
    glow(im, x, y - r * 0.3f, r * 0.5f, hex(0xffd060), 1.2f);
  }
  if (damage >= 2) {  // cannon barrels broken, wing tip torn off
    for (int s = 0; s < damage; ++s) {
      // Cuts alternate sides. s = 0 sits at x 30, s = 1 at x W - 30 = 470, and s = 2 returns to x
      // 30. The cuts step down from y 180 by 20 pixels each.
      float x = s % 2 ? W - 30.f : 30.f, y = 180 + s * 20.f;
      fillSdf(im, circle(x, y, 30 + damage * 6), [](float, float, float) { return Col(0, 0, 0); });
      // Every pixel within 28 + 6 * damage of the cut centre is set to transparent black, so that
      // part of the wing disappears.
      for (int yy = 0; yy < im.h(); ++yy)
        for (int xx = 0; xx < im.w(); ++xx)
          if (std::hypot(xx - x, yy - y) < 28 + damage * 6) im.set(xx, yy, Col(0, 0, 0), 0);
      // The fire glow sits 30 pixels inwards from the cut centre, on the remaining edge.
      glow(im, x + (s % 2 ? -30.f : 30.f), y, 16, hot, 1.4f);
    }
  }
  if (damage == 3) {  // the core is exposed and flickering
    // These glows use the core's centre (cx, 208) and lie over every earlier damage pass.
    glow(im, cx, 208, 70, hex(0xff4020) * 0.6f, 1.4f);
    glow(im, cx, 208, 30, hex(0xffe0a0), 1.1f);
  }
  return im;
}

Image warningOne(const Image& boss) {
  Image im(480, 480);
  // Hazard bands and a big warning sign with a silhouette of what is coming.
  for (float by : {60.f, 400.f}) {
    fillSdf(im, box(240, by, 236, 18), [&](float x, float y, float) {
      return std::fmod(x + y + 2000, 40) < 20 ? hex(0xe0b020) : hex(0x1a1410);
    });
  }
  TextStyle w;
  w.size = 86;
  w.top = hex(0xffe0e0);
  w.bottom = hex(0xff2030);
  w.outline = hex(0x300408);
  w.outlineWidth = 3;
  w.glowCol = hex(0xff2020) * 0.7f;
  w.glowRadius = 8;
  // Drawn at x 160 over the field that starts at x 220: only columns 60 to 420 show.
  while (textWidth("WARNING", w) > 330) w.size -= 2;
  drawTextCentered(im, "WARNING", 240, 120, w);
  TextStyle s;
  s.size = 22;
  s.top = s.bottom = hex(0xffc0c0);
  s.outline = hex(0x200000);
  s.outlineWidth = 2;
  while (textWidth("HUGE BATTLESHIP APPROACHING", s) > 330) s.size -= 1;
  drawTextCentered(im, "HUGE BATTLESHIP APPROACHING", 240, 245, s);
  // A size of 132 x 108 keeps the boss's 440 x 360 shape at 0.3 scale.
  Image b = boss.scaled(132, 108);
  im.blit(b, 174, 282);
  return im;
}

}  // namespace

void makeBossPictures(Pictures& p) {
  Image b1 = bossOne();
  // The warning is built from b1, so the battleship must be drawn first.
  Image warn = warningOne(b1);
  p["BOSS/BOSS11"] = b1;
  p["BOSS/BOS111"] = warn;
  const char* looks[4] = {"BOSS/BOSS71", "BOSS/BOSS71_1", "BOSS/BOSS71_2", "BOSS/BOSS71_3"};
  Image two[4];
  // Each damage look is stored both in the map and in two, and the small views below reuse two
  // instead of redrawing.
  for (int d = 0; d < 4; ++d) p[looks[d]] = two[d] = bossTwo(d);
  // Pictures of the bosses that no scene draws: small views of them.
  p["BOSS/BOSS11_1"] = b1.scaled(110, 90);
  p["BOSS/BOSS11_2"] = b1.scaled(88, 72);
  p["BOSS/BOSS11_3"] = b1.scaled(66, 54);
  p["BOSS/BOSS31"] = two[1].scaled(100, 80);
  p["BOSS/BOSS41"] = two[0].scaled(100, 80);
  p["BOSS/BOSS41_1"] = two[1].scaled(100, 80);
  p["BOSS/BOSS41_2"] = two[2].scaled(100, 80);
  p["BOSS/BOSS41_3"] = two[3].scaled(100, 80);
  p["BOSS/BOSS51"] = b1.scaled(110, 90);
  p["BOSS/BOS511"] = warn.scaled(120, 120);
}

}  // namespace gen
