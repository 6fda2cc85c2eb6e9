// Procedural drawing toolkit for the asset generator: a float RGBA canvas with
// signed-distance shapes, bevelled "plates", glows, tileable noise and BMP output.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

constexpr float kPi = 3.14159265358979f;

struct Col {
  float r = 0, g = 0, b = 0;
  Col() = default;
  constexpr Col(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
  Col operator+(Col o) const { return {r + o.r, g + o.g, b + o.b}; }
  Col operator-(Col o) const { return {r - o.r, g - o.g, b - o.b}; }
  Col operator*(float s) const { return {r * s, g * s, b * s}; }
  Col operator*(Col o) const { return {r * o.r, g * o.g, b * o.b}; }
  float maxc() const { return std::max(r, std::max(g, b)); }
};
// Colours are given in 0..1; hex helper for readability.
inline Col hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f};
}
inline Col mix(Col a, Col b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float smooth(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// A colour ramp: stops at increasing positions.
struct Ramp {
  std::vector<std::pair<float, Col>> stops;
  Col at(float t) const;
};

// Premultiplied colour composited over black, plus coverage. Pixels whose
// coverage stays below one half become the colour key (pure black) on output.
class Image {
 public:
  Image() = default;
  Image(int w, int h) : w_(w), h_(h), px_(size_t(w) * h * 4, 0.f) {}
  int w() const { return w_; }
  int h() const { return h_; }
  float* at(int x, int y) { return &px_[(size_t(y) * w_ + x) * 4]; }
  const float* at(int x, int y) const { return &px_[(size_t(y) * w_ + x) * 4]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  // Paint colour c with opacity a over the pixel.
  void over(int x, int y, Col c, float a) {
    if (!inside(x, y) || a <= 0) return;
    a = std::min(a, 1.f);
    float* p = at(x, y);
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
  }
  // Emitted light: adds colour; coverage grows with brightness so faint halos stay keyed out.
  void add(int x, int y, Col c, float coverGain = 2.5f) {
    if (!inside(x, y)) return;
    float* p = at(x, y);
    p[0] += c.r;
    p[1] += c.g;
    p[2] += c.b;
    p[3] = std::max(p[3], std::min(1.f, c.maxc() * coverGain));
  }
  Col get(int x, int y) const {
    const float* p = at(x, y);
    return {p[0], p[1], p[2]};
  }
  float alpha(int x, int y) const { return at(x, y)[3]; }
  void set(int x, int y, Col c, float a) {
    float* p = at(x, y);
    p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = a;
  }
  // Copy src (its own coverage) over this image at (dx, dy).
  void blit(const Image& src, int dx, int dy);
  // Box-filtered down-scale to the given size (for thumbnails of unused pictures).
  Image scaled(int nw, int nh) const;
  // Final 8-bit pixels: black where transparent, never black where visible.
  void toRGB8(std::vector<uint8_t>& out) const;
  // Uncompressed 24-bit bottom-up BMP.
  bool saveBMP(const std::string& path) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<float> px_;
};

// ---- signed distance shapes (negative inside) ----
using Sdf = std::function<float(float, float)>;
Sdf circle(float cx, float cy, float r);
Sdf ellipse(float cx, float cy, float rx, float ry);
Sdf box(float cx, float cy, float hw, float hh, float round = 0);
Sdf segment(float ax, float ay, float bx, float by, float r);
Sdf polygon(std::vector<std::pair<float, float>> pts);
Sdf mirrorX(Sdf s, float axis);  // union of s and its mirror about x = axis
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf uniteAll(std::vector<Sdf> v);
Sdf offset(Sdf s, float d);

// Solid shape: shader(x, y, d) gives the colour; edges anti-aliased.
void fillSdf(Image& im, const Sdf& s, const std::function<Col(float, float, float)>& shader,
             int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1);
inline void fillSdf(Image& im, const Sdf& s, Col c) {
  fillSdf(im, s, [c](float, float, float) { return c; });
}

// A bevelled, lit plate of material: the look of armour, hulls and panels.
struct Material {
  Col base{0.5f, 0.5f, 0.55f};
  float bevel = 4.f;       // width of the rounded edge in pixels
  float spec = 0.6f;       // specular strength
  float shine = 20.f;      // specular exponent
  float ambient = 0.35f;
  float grain = 0.04f;     // noise speckle on the surface
  Col rim{0.f, 0.f, 0.f};  // coloured edge light
};
void plate(Image& im, const Sdf& s, const Material& m,
           const std::function<Col(float, float, Col)>& detail = nullptr);

// Light effects.
void glow(Image& im, float cx, float cy, float radius, Col c, float falloff = 2.f);
void glowEllipse(Image& im, float cx, float cy, float rx, float ry, Col c, float falloff = 2.f);
void glowLine(Image& im, float ax, float ay, float bx, float by, float radius, Col c,
              float falloff = 2.f);
void line(Image& im, float ax, float ay, float bx, float by, float width, Col c, float a = 1.f);

// ---- noise ----
float hash2(int x, int y, int seed);
// Value noise tileable with periods px, py (in lattice cells).
float vnoise(float x, float y, int px, int py, int seed);
// Fractal sum, tileable: period in lattice cells at the base octave.
float fbm(float x, float y, int px, int py, int octaves, int seed);

// Deterministic small random generator.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  uint32_t next() {
    s ^= s << 13; s ^= s >> 17; s ^= s << 5;
    return s;
  }
  float f() { return (next() & 0xFFFFFF) / float(0x1000000); }
  float range(float a, float b) { return a + (b - a) * f(); }
  int irange(int a, int b) { return a + int(next() % uint32_t(b - a + 1)); }
};

// ---- lettering (FreeType) ----
struct TextStyle {
  float size = 24;           // pixel height
  bool bold = true;
  bool mono = false;
  Col top{1, 1, 1}, bottom{0.6f, 0.7f, 1.f};  // vertical gradient of the letters
  Col outline{0.02f, 0.03f, 0.08f};
  float outlineWidth = 0;    // pixels
  Col glowCol{0, 0, 0};
  float glowRadius = 0;
  float spacing = 0;         // extra pixels between letters
};
// Measures a line of ASCII text; returns width in pixels.
int textWidth(const std::string& s, const TextStyle& st);
// Draws text with its top-left corner at (x, y); returns width.
int drawText(Image& im, const std::string& s, float x, float y, const TextStyle& st);
int drawTextCentered(Image& im, const std::string& s, float cx, float y, const TextStyle& st);
bool fontsReady();

}  // namespace gen
