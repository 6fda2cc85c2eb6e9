// Lettered pictures: title, continue prompt, digits, score-panel sheet, ranking header,
// congratulation banner and the two closing pictures.
#include "gen.h"

namespace gen {
namespace {

// Bilinear crop-and-scale of a finished picture (keeps its coverage).
Image resample(const Image& src, int sx, int sy, int sw, int sh, int dw, int dh) {
  Image out(dw, dh);
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      float fx = sx + (x + 0.5f) * sw / dw - 0.5f, fy = sy + (y + 0.5f) * sh / dh - 0.5f;
      int x0 = std::max(sx, std::min(sx + sw - 1, int(std::floor(fx))));
      int y0 = std::max(sy, std::min(sy + sh - 1, int(std::floor(fy))));
      int x1 = std::min(sx + sw - 1, x0 + 1), y1 = std::min(sy + sh - 1, y0 + 1);
      float tx = clamp01(fx - x0), ty = clamp01(fy - y0);
      float* o = out.at(x, y);
      for (int k = 0; k < 4; ++k)
        o[k] = lerp(lerp(src.at(x0, y0)[k], src.at(x1, y0)[k], tx), lerp(src.at(x0, y1)[k], src.at(x1, y1)[k], tx), ty);
    }
  return out;
}

// Overwrites every pixel with a vertical mix from top to bottom, plus a noise-shaped tint at half
// strength, all at alpha 1. Stars are placed afterwards from an Rng seeded with seed, so the same
// seed always gives the same sky.
void spaceBackdrop(Image& im, Col top, Col bottom, int seed, int stars) {
  for (int y = 0; y < im.h(); ++y) {
    Col c = mix(top, bottom, float(y) / im.h());
    for (int x = 0; x < im.w(); ++x) {
      float n = fbm(x / 60.f, y / 60.f, 0, 0, 4, seed);
      im.set(x, y, c + hex(0x301850) * smooth(0.55f, 0.85f, n) * 0.5f, 1);
    }
  }
  Rng rng{uint32_t(seed)};
  for (int i = 0; i < stars; ++i) {
    float x = rng.range(0, im.w()), y = rng.range(0, im.h()), b = rng.range(0.3f, 1.f);
    // Only stars with a brightness roll above 0.9 get a glow. The others add a single pixel whose
    // blue is raised by 10 percent.
    if (b > 0.9f)
      glow(im, x, y, 3, hex(0xc0d8ff), 1.3f);
    else
      im.add(int(x), int(y), Col(b, b, b * 1.1f));
  }
}

// A soft atmosphere is drawn first, then the disc is filled per pixel.
void planet(Image& im, float cx, float cy, float r, Col lit, Col dark, Col atmo) {
  glow(im, cx, cy, r * 1.12f, atmo * 0.8f, 1.2f);
  fillSdf(im, circle(cx, cy, r), [&](float x, float y, float) {
    float nx = (x - cx) / r, ny = (y - cy) / r;
    // nz is the height of a unit sphere over the disc point, which is 0 at the rim and 1 at the
    // centre.
    float nz = std::sqrt(std::max(0.f, 1 - nx * nx - ny * ny));
    // Light comes mostly from above. At the top of the disc (nx 0, ny -1, nz 0) l is 0.75, and at
    // the centre l is 0.25.
    float l = clamp01(-nx * 0.35f - ny * 0.75f + nz * 0.25f);
    // Dividing y by 9 but x by 40 stretches the noise sideways, which gives horizontal bands that
    // scale the colour by 0.8 + 0.4*band.
    float band = fbm(x / 40.f, y / 9.f, 0, 0, 4, 3);
    return mix(dark, lit, l) * (0.8f + 0.4f * band);
  });
}

// The outline colour is the same fixed dark hex for every style. A glow radius of 0 disables glow
// in drawText.
TextStyle style(float size, Col top, Col bottom, float outline = 2, Col glowCol = Col(0, 0, 0), float glowR = 0) {
  TextStyle s;
  s.size = size;
  s.top = top;
  s.bottom = bottom;
  s.outline = hex(0x060814);
  s.outlineWidth = outline;
  s.glowCol = glowCol;
  s.glowRadius = glowR;
  return s;
}

// Fit text into a width by lowering its size.
TextStyle fit(TextStyle s, const std::string& text, float width) {
  while (s.size > 8 && textWidth(text, s) > width) s.size -= 1;
  return s;
}

// A strip of ten cw by ch cells holding digits 0 to 9. Each uses the mono face and is centred
// horizontally in its cell. The y offset is the cell height minus size*1.17, halved. For example,
// ch = 18 and size = 17 give about -0.95, just above the cell top.
Image digits(int cw, int ch, float size, Col top, Col bottom, float outline) {
  Image im(cw * 10, ch);
  TextStyle s = style(size, top, bottom, outline);
  s.mono = true;
  for (int d = 0; d < 10; ++d) {
    std::string t(1, char('0' + d));
    int w = textWidth(t, s);
    drawText(im, t, d * cw + (cw - w) / 2.f, (ch - size * 1.17f) / 2.f, s);
  }
  return im;
}

Image title() {
  Image im(360, 480);
  spaceBackdrop(im, hex(0x04060e), hex(0x140a24), 5, 160);
  planet(im, 180, 700, 330, hex(0x4a78c0), hex(0x0a1020), hex(0x3aa0ff));
  Image big = shipPicture(2.f);
  glow(im, 180, 372, 40, hex(0x2080ff) * 0.6f, 1.6f);
  im.blit(big, 120, 250);
  for (int s = -1; s <= 1; s += 2) glowEllipse(im, 180 + s * 18, 395, 6, 16, hex(0x60d0ff), 1.2f);
  // The title is fitted to 344 pixels, leaving 8 pixels on each side of the 360-wide picture.
  TextStyle t = fit(style(46, hex(0xe8f8ff), hex(0x3a8cff), 3, hex(0x2060ff) * 0.8f, 7), "VORNAKESTRIL", 344);
  t.spacing = 0;
  drawTextCentered(im, "VORNAKESTRIL", 180, 36, t);
  glowLine(im, 30, 104, 330, 104, 2.5f, hex(0x40c0ff), 1.2f);
  TextStyle sub = style(12, hex(0xa0c0e0), hex(0x7090c0), 1);
  sub.spacing = 2;
  drawTextCentered(im, "DEEP SPACE INTERCEPTOR", 180, 110, sub);
  TextStyle c = style(12, hex(0xe0e8f0), hex(0xb0c0d8), 1.5f);
  c.bold = true;
  const char* lines[] = {"ARROW KEYS . . . . . . MOVE", "SHIFT / C . . . TWIN LASER", "V . . . . . . . . . . WAVE",
                         "CTRL / B . . . . . . SPREAD", "N . . . . . . . . . MISSILE", "M . . . . . . . . . . BOMB"};
  for (int i = 0; i < 6; ++i) drawTextCentered(im, lines[i], 180, 140 + i * 17.f, c);
  TextStyle o = style(11, hex(0x90e0a0), hex(0x60b070), 1);
  drawTextCentered(im, "TITLE:  K KEYBOARD   M MOUSE   O NO DEATH", 180, 248, o);
  TextStyle push = style(30, hex(0xfff0a0), hex(0xff8020), 2.5f, hex(0xff6000) * 0.7f, 5);
  drawTextCentered(im, "PUSH ENTER", 180, 410, push);
  TextStyle f = style(10, hex(0x8090a8), hex(0x6070a0), 1);
  drawTextCentered(im, "S PAUSE    T TITLE    ESC QUIT", 180, 456, f);
  return im;
}

Image continuePrompt() {
  Image im(200, 100);
  plate(im, box(100, 50, 97, 47, 12), Material{hex(0x1a2440), 5, 0.5f, 14, 0.4f, 0.02f, hex(0x2050a0)});
  fillSdf(im, box(100, 50, 88, 38, 8), hex(0x0c1226));
  drawTextCentered(im, "CONTINUE?", 100, 14, style(28, hex(0xffffff), hex(0x60c0ff), 2, hex(0x2080ff) * 0.6f, 4));
  TextStyle s = style(15, hex(0xe0e8f0), hex(0xa0b0c8), 1);
  drawText(im, "PUSH", 34, 60, s);
  plate(im, box(106, 69, 14, 13, 3), Material{hex(0xd8dce4), 3, 0.8f, 20, 0.45f, 0.02f, {}});
  drawTextCentered(im, "Y", 106, 57, style(17, hex(0x102040), hex(0x203060), 0));
  drawText(im, "KEY", 128, 60, s);
  return im;
}

Image mymy(const Image& ship) {
  Image im(240, 80);
  // Row 70: seven star looks (x 139..160), 7 x 10 digits (x 8..77) and the energy label (x 200..223).
  const uint32_t starCols[7] = {0xffffff, 0xa0c8ff, 0xfff0a0, 0xffa0a0, 0x80ffff, 0xc0a0ff, 0x9098b0};
  for (int n = 0; n < 7; ++n) {
    Col c = hex(starCols[n]);
    // The stars sit 3 pixels apart from x 139. The full-strength pixels are in column x+1 on rows
    // 74 and 75, with dimmer pixels above and below. Only the first three stars get side pixels on
    // row 74.
    int x = 139 + 3 * n;
    im.set(x + 1, 74, c, 1);
    im.set(x + 1, 75, c, 1);
    im.set(x + 1, 73, c * 0.45f, 1);
    im.set(x + 1, 76, c * 0.45f, 1);
    if (n < 3) {
      im.set(x, 74, c * 0.4f, 1);
      im.set(x + 2, 74, c * 0.4f, 1);
    }
  }
  Image d = digits(7, 10, 11, hex(0xffffff), hex(0xa0d0ff), 0);
  // Ten 7-pixel cells starting at x 8 cover x 8..77.
  im.blit(d, 8, 70);
  TextStyle l = style(9, hex(0x80ff90), hex(0x40c060), 0);
  drawText(im, "EN", 202, 69, l);
  // Top rows (not used in play): the ship at a small size beside a life gauge.
  Image icon = resample(ship, 180, 0, 60, 70, 30, 35);
  im.blit(icon, 4, 4);
  // Eight boxes 12 pixels apart from x 48, shading from the first colour at k = 0 to the second at
  // k = 7.
  for (int k = 0; k < 8; ++k) fillSdf(im, box(48 + k * 12.f, 20, 4, 10, 1), mix(hex(0x40ff90), hex(0xff4040), k / 7.f));
  return im;
}

Image ranking() {
  Image im(400, 100);
  // The fill shades by (y - 14)/60, from the box's top edge at y 14 down to its bottom at 74,
  // where the two lines are drawn.
  fillSdf(im, box(200, 44, 176, 30, 6), [](float, float y, float) { return mix(hex(0x182850), hex(0x0c1228), (y - 14) / 60.f); });
  glowLine(im, 30, 14, 370, 14, 2, hex(0x40c0ff), 1.2f);
  glowLine(im, 30, 74, 370, 74, 2, hex(0x40c0ff), 1.2f);
  drawTextCentered(im, "RANKING", 200, 16, style(40, hex(0xffffff), hex(0x60b0ff), 2.5f, hex(0x2070ff) * 0.6f, 5));
  TextStyle s = style(13, hex(0xffe080), hex(0xe0a040), 1);
  drawText(im, "NO.", 28, 80, s);
  drawText(im, "SCORE", 176, 80, s);
  return im;
}

Image banner() {
  Image im(300, 100);
  plate(im, box(150, 50, 146, 40, 10), Material{hex(0x603818), 5, 0.9f, 20, 0.35f, 0.03f, hex(0x804010)});
  fillSdf(im, box(150, 50, 136, 31, 6), [](float, float y, float) { return mix(hex(0x28140c), hex(0x100806), (y - 20) / 60.f); });
  TextStyle t = fit(style(30, hex(0xfff8d0), hex(0xffa020), 2, hex(0xff8000) * 0.6f, 4), "CONGRATULATIONS!", 264);
  drawTextCentered(im, "CONGRATULATIONS!", 150, 22, t);
  drawTextCentered(im, "THE ENEMY FLEET IS DESTROYED", 150, 62, style(12, hex(0xf0e0c0), hex(0xc0a070), 1));
  for (int s = -1; s <= 1; s += 2) glow(im, 150 + s * 138, 50, 6, hex(0xffd060), 1.2f);
  return im;
}

Image closingOne() {
  Image im(360, 480);
  spaceBackdrop(im, hex(0x0a0818), hex(0x301020), 9, 120);
  planet(im, 180, 560, 260, hex(0x60a0e0), hex(0x0c1830), hex(0xffa060));
  glow(im, 180, 300, 120, hex(0xffb060) * 0.35f, 1.8f);  // sunrise over the limb
  glowEllipse(im, 180, 302, 170, 6, hex(0xfff0c0), 1.3f);
  Image small = shipPicture(0.8f);
  im.blit(small, 156, 200);
  for (int s = -1; s <= 1; s += 2) glowEllipse(im, 180 + s * 7, 262, 3, 8, hex(0x60d0ff), 1.2f);
  drawTextCentered(im, "MISSION COMPLETE", 180, 60, fit(style(34, hex(0xffffff), hex(0xffc060), 2.5f, hex(0xff8020) * 0.5f, 5), "MISSION COMPLETE", 340));
  drawTextCentered(im, "THE SHIP TURNS FOR HOME", 180, 112, style(14, hex(0xe0e0f0), hex(0xa0b0d0), 1));
  return im;
}

Image closingTwo() {
  Image im(360, 480);
  spaceBackdrop(im, hex(0x02040a), hex(0x0a0a1c), 13, 260);
  drawTextCentered(im, "THE END", 180, 170, style(58, hex(0xffffff), hex(0x80a0ff), 3, hex(0x4060ff) * 0.6f, 8));
  drawTextCentered(im, "THANK YOU FOR PLAYING", 180, 260, style(16, hex(0xe0e8ff), hex(0xa0b8e0), 1.5f));
  drawTextCentered(im, "VORNAKESTRIL", 180, 300, style(20, hex(0xa0d8ff), hex(0x4080d0), 1.5f, hex(0x2060ff) * 0.4f, 3));
  return im;
}

Image levelPlate(const std::string& text) {
  Image im(120, 30);
  plate(im, box(60, 15, 58, 13, 5), Material{hex(0x203050), 3, 0.6f, 14, 0.4f, 0.02f, {}});
  drawTextCentered(im, text, 60, 5, style(14, hex(0xffffff), hex(0x80c0ff), 1));
  return im;
}

}  // namespace

void makeInterfacePictures(Pictures& p) {
  // MYME1 must already be in p before the interface pictures are built.
  const Image& ship = p.at("MYME1");
  p["TITLEC"] = title();
  p["CONTINU1"] = continuePrompt();
  p["SUJI09_2"] = digits(20, 25, 24, hex(0xffffff), hex(0x70c8ff), 1.5f);
  p["SUJI09"] = digits(14, 18, 17, hex(0xfff0c0), hex(0xffa040), 1);
  p["MYMY"] = mymy(ship);
  p["RANKING1"] = ranking();
  p["MYGOODN"] = banner();
  p["TVXR1"] = closingOne();
  p["TVXR2"] = closingTwo();
  p["LEVEL0"] = levelPlate("LEVEL 0");
  p["LEVEL1"] = levelPlate("LEVEL 1");
}

}  // namespace gen
