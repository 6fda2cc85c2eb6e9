// Lettering: glyphs from a Debian font found through fontconfig, rendered by FreeType.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <map>
#include <mutex>

#include "canvas.h"

namespace gen {
namespace {

// Asks fontconfig for the best match to the pattern. It returns the file path, or an empty string
// when there is no match or the match has no file entry. Both patterns are destroyed before
// returning.
std::string findFont(const char* pattern) {
  FcInit();
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  std::string path;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    path = reinterpret_cast<const char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pat);
  return path;
}

struct Fonts {
  FT_Library lib = nullptr;
  std::map<int, FT_Face> faces;  // 0 regular, 1 bold, 2 mono bold
  bool ok = false;
  Fonts() {
    if (FT_Init_FreeType(&lib)) return;
    const char* pats[3] = {"DejaVu Sans:style=Book", "DejaVu Sans:style=Bold",
                           "DejaVu Sans Mono:style=Bold"};
    // ok starts true and is cleared by any face that fails, so it is true only if all three faces
    // load.
    ok = true;
    for (int i = 0; i < 3; ++i) {
      std::string p = findFont(pats[i]);
      FT_Face f = nullptr;
      if (p.empty() || FT_New_Face(lib, p.c_str(), 0, &f)) {
        std::fprintf(stderr, "vk_assets: no font for '%s'\n", pats[i]);
        ok = false;
        continue;
      }
      faces[i] = f;
    }
  }
  FT_Face face(const TextStyle& st) {
    int k = st.mono ? 2 : (st.bold ? 1 : 0);
    auto it = faces.find(k);
    // A missing face falls back to the lowest-keyed face that did load. The result is null only
    // when none loaded.
    if (it == faces.end()) it = faces.begin();
    return it == faces.end() ? nullptr : it->second;
  }
};

Fonts& fonts() {
  // A function-local static, so the fonts are loaded once, on first use.
  static Fonts f;
  return f;
}

// Coverage mask of one line of text, with a margin for outline and glow.
struct Mask {
  int w = 0, h = 0, originX = 0, originY = 0;  // origin: where the text's top-left lies in the mask
  std::vector<float> a;
  float at(int x, int y) const {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : a[size_t(y) * w + x];
  }
};

// Makes two passes over the bytes, each taken as an unsigned character code: the first measures,
// the second rasterizes. A character that fails to load is skipped in both. The advance is written
// to advanceOut only when a face exists, so callers start it at 0.
Mask render(const std::string& s, const TextStyle& st, int margin, int* advanceOut) {
  // FreeType faces are not safe to share between threads; picture families run in parallel.
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  Mask m;
  FT_Face f = fonts().face(st);
  if (!f) return m;
  FT_Set_Pixel_Sizes(f, 0, FT_UInt(st.size));
  int ascent = int(f->size->metrics.ascender >> 6);
  int descent = int(-(f->size->metrics.descender >> 6));
  int width = 0;
  for (char ch : s) {
    if (FT_Load_Char(f, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_DEFAULT)) continue;
    width += int(f->glyph->advance.x >> 6) + int(st.spacing);
  }
  // The spacing is dropped after the last character. For example, advances of 10 and 11 with
  // spacing 2 give 12 + 13 - 2 = 23.
  if (!s.empty()) width -= int(st.spacing);
  *advanceOut = width;
  // Room for the margin on both sides plus four spare columns. The height is the face's ascent
  // plus descent plus both margins.
  m.w = width + 2 * margin + 4;
  m.h = ascent + descent + 2 * margin;
  m.originX = margin;
  m.originY = margin;
  m.a.assign(size_t(m.w) * m.h, 0.f);
  int pen = margin;
  for (char ch : s) {
    if (FT_Load_Char(f, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_RENDER)) continue;
    FT_GlyphSlot g = f->glyph;
    for (unsigned r = 0; r < g->bitmap.rows; ++r)
      for (unsigned c = 0; c < g->bitmap.width; ++c) {
        int x = pen + g->bitmap_left + int(c);
        int y = margin + ascent - g->bitmap_top + int(r);
        if (x < 0 || y < 0 || x >= m.w || y >= m.h) continue;
        float v = g->bitmap.buffer[r * unsigned(g->bitmap.pitch) + c] / 255.f;
        float& d = m.a[size_t(y) * m.w + x];
        // Overlapping glyphs keep the larger coverage instead of summing, so values stay within
        // 0..1.
        d = std::max(d, v);
      }
    pen += int(g->advance.x >> 6) + int(st.spacing);
  }
  return m;
}

}  // namespace

bool fontsReady() { return fonts().ok; }

int textWidth(const std::string& s, const TextStyle& st) {
  int adv = 0;
  render(s, st, 0, &adv);
  return adv;
}

// Layers are drawn in order: glow added as light, then outline composited over it, then the
// gradient fill on top. The margin is ceil(outline) + ceil(glow) + 2 so neither effect is cut off.
// x and y are truncated to whole pixels.
int drawText(Image& im, const std::string& s, float x, float y, const TextStyle& st) {
  int ow = int(std::ceil(st.outlineWidth));
  int gr = int(std::ceil(st.glowRadius));
  int margin = ow + gr + 2;
  int adv = 0;
  Mask m = render(s, st, margin, &adv);
  if (m.w == 0) return 0;
  int ox = int(x) - m.originX, oy = int(y) - m.originY;
  // Glow: a soft disc spread of the letters, added as light.
  if (gr > 0) {
    // A separable box blur of radius gr: a horizontal pass into tmp, then a vertical pass into
    // blur. Each pass divides by 2*gr + 1.
    std::vector<float> blur(m.a.size(), 0.f);
    std::vector<float> tmp(m.a.size(), 0.f);
    for (int yy = 0; yy < m.h; ++yy)
      for (int xx = 0; xx < m.w; ++xx) {
        float acc = 0;
        for (int k = -gr; k <= gr; ++k) acc += m.at(xx + k, yy);
        tmp[size_t(yy) * m.w + xx] = acc / (2 * gr + 1);
      }
    for (int yy = 0; yy < m.h; ++yy)
      for (int xx = 0; xx < m.w; ++xx) {
        float acc = 0;
        for (int k = -gr; k <= gr; ++k) {
          int y2 = yy + k;
          if (y2 >= 0 && y2 < m.h) acc += tmp[size_t(y2) * m.w + xx];
        }
        blur[size_t(yy) * m.w + xx] = acc / (2 * gr + 1);
      }
    for (int yy = 0; yy < m.h; ++yy)
      for (int xx = 0; xx < m.w; ++xx) {
        // The blur is boosted 2.2 times and capped at 1. Faint values at or below 0.01 are
        // skipped.
        float v = std::min(1.f, blur[size_t(yy) * m.w + xx] * 2.2f);
        if (v > 0.01f) im.add(ox + xx, oy + yy, st.glowCol * v, 1.6f);
      }
  }
  // Outline: the mask dilated by a disc.
  if (ow > 0) {
    float r = st.outlineWidth;
    for (int yy = 0; yy < m.h; ++yy)
      for (int xx = 0; xx < m.w; ++xx) {
        float best = 0;
        for (int dy = -ow; dy <= ow; ++dy)
          for (int dx = -ow; dx <= ow; ++dx) {
            // Offsets beyond r + 0.5 are ignored. Nearer ones are weighted by r + 0.5 - dist,
            // clamped. For example, with r = 1.5, offset (1,1) has dist 1.414 and weight about
            // 0.59, while (2,0) has weight 0.
            float dist = std::sqrt(float(dx * dx + dy * dy));
            if (dist > r + 0.5f) continue;
            float v = m.at(xx + dx, yy + dy) * clamp01(r + 0.5f - dist);
            best = std::max(best, v);
          }
        if (best > 0) im.over(ox + xx, oy + yy, st.outline, best);
      }
  }
  // The fill gradient runs from the text box top (t 0) to ascent plus descent below it (t 1).
  // Margin rows clamp to the end colours.
  float top = float(m.originY), bot = float(m.h - m.originY);
  for (int yy = 0; yy < m.h; ++yy) {
    float t = clamp01((yy - top) / std::max(1.f, bot - top));
    Col c = mix(st.top, st.bottom, t);
    for (int xx = 0; xx < m.w; ++xx) {
      float v = m.a[size_t(yy) * m.w + xx];
      if (v > 0) im.over(ox + xx, oy + yy, c, v);
    }
  }
  return adv;
}

int drawTextCentered(Image& im, const std::string& s, float cx, float y, const TextStyle& st) {
  // The text is rendered once to measure it and again to draw it.
  int w = textWidth(s, st);
  return drawText(im, s, cx - w / 2.f, y, st);
}

}  // namespace gen
