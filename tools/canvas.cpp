/*
 * Implements the procedural drawing toolkit declared in canvas.h. Shapes are signed-distance
 * functions that return closures, and the compose helpers wrap them into larger closures that are
 * evaluated per pixel. fillSdf and plate walk only the pixels near a shape, turn distance into
 * anti-aliased coverage and composite with Image::over, while the glow helpers add light with
 * Image::add. Images hold premultiplied float RGBA until toRGB8 quantises them, and saveBMP writes
 * that result to disk. The noise functions are pure, so the same arguments always give the same
 * value.
 */
#include "canvas.h"

#include <cstdio>

namespace gen {

// Assumes stops are sorted by position. t before the first stop or after the last clamps to that
// end colour, and an empty ramp yields black.
Col Ramp::at(float t) const {
  if (stops.empty()) return {};
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      // u is t's fraction between the bracketing stops. With stops at 0.2 and 0.6 and t = 0.3, u =
      // 0.1 / 0.4 = 0.25.
      float u = (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
      return mix(stops[i - 1].second, stops[i].second, u);
    }
  }
  return stops.back().second;
}

// Target pixels outside this image are skipped one by one, so src may hang over any edge or lie at
// a negative offset.
void Image::blit(const Image& src, int dx, int dy) {
  for (int y = 0; y < src.h(); ++y)
    for (int x = 0; x < src.w(); ++x) {
      if (!inside(x + dx, y + dy)) continue;
      const float* s = src.at(x, y);
      float* p = at(x + dx, y + dy);
      float a = s[3];
      // Source is premultiplied: over = s + p * (1 - a).
      p[0] = s[0] + p[0] * (1 - a);
      p[1] = s[1] + p[1] * (1 - a);
      p[2] = s[2] + p[2] * (1 - a);
      // Coverage combines the same way as colour, so two half-covered layers give 0.5 + 0.5 * 0.5
      // = 0.75.
      p[3] = a + p[3] * (1 - a);
    }
}

// Each output pixel averages the source block it maps to. Shrinking 100 to 25 wide gives sx = 4,
// so output x = 3 averages source columns 12 to 15.
Image Image::scaled(int nw, int nh) const {
  Image out(nw, nh);
  float sx = float(w_) / nw, sy = float(h_) / nh;
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < nw; ++x) {
      // The max keeps the block at least one source pixel wide when enlarging (sx < 1).
      int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
      int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
      float acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int yy = y0; yy < y1 && yy < h_; ++yy)
        for (int xx = x0; xx < x1 && xx < w_; ++xx) {
          const float* p = at(xx, yy);
          for (int k = 0; k < 4; ++k) acc[k] += p[k];
          ++n;
        }
      float* o = out.at(x, y);
      // The n check keeps an empty block at zero instead of dividing by zero.
      for (int k = 0; k < 4; ++k) o[k] = n ? acc[k] / n : 0;
    }
  return out;
}

void Image::toRGB8(std::vector<uint8_t>& out) const {
  out.assign(size_t(w_) * h_ * 3, 0);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const float* p = at(x, y);
      uint8_t* o = &out[(size_t(y) * w_ + x) * 3];
      // The pixel was already zeroed by assign, so pixels under half coverage stay pure black, the
      // key colour.
      if (p[3] < 0.5f) continue;  // colour key
      float c[3] = {std::max(0.f, p[0]), std::max(0.f, p[1]), std::max(0.f, p[2])};
      float m = std::max(c[0], std::max(c[1], c[2]));
      // Over-bright colours are normalised by their largest channel and then pushed toward white.
      // With m = 2, bleed is 0.7, so a channel at 2 becomes 1 and a channel at 0 becomes 0.7.
      if (m > 1) {  // over-bright light bleeds to white
        float bleed = std::min(1.f, (m - 1) * 0.7f);
        for (float& v : c) v = v / m + (1 - v / m) * bleed;
      }
      static const int floorv[3] = {8, 8, 12};  // dark detail, never the key
      // The per-channel floor keeps visible pixels off exact black, so they can never match the
      // key.
      for (int k = 0; k < 3; ++k) o[k] = uint8_t(std::max(floorv[k], std::min(255, int(c[k] * 255.f + 0.5f))));
    }
}

bool Image::saveBMP(const std::string& path) const {
  std::vector<uint8_t> rgb;
  toRGB8(rgb);
  // BMP rows are padded to a multiple of 4 bytes. A width of 5 gives 15 bytes, which rounds to 16.
  int stride = (w_ * 3 + 3) & ~3;
  uint32_t dataSize = uint32_t(stride) * h_;
  uint32_t fileSize = 54 + dataSize;
  uint8_t hdr[54] = {'B', 'M'};
  auto put32 = [&](int off, uint32_t v) {
    for (int i = 0; i < 4; ++i) hdr[off + i] = uint8_t(v >> (8 * i));
  };
  auto put16 = [&](int off, uint16_t v) {
    hdr[off] = uint8_t(v);
    hdr[off + 1] = uint8_t(v >> 8);
  };
  // The header fields are written little-endian at their fixed offsets: file size, pixel data
  // offset, info header size, width, height, one plane, 24 bits, no compression and data size.
  put32(2, fileSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(w_));
  put32(22, uint32_t(h_));
  put16(26, 1);
  put16(28, 24);
  put32(30, 0);
  put32(34, dataSize);
  put32(38, 2835);
  put32(42, 2835);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(hdr, 1, 54, f);
  std::vector<uint8_t> row(stride, 0);
  // Rows are written bottom row first with bytes in B, G, R order, as a positive-height BMP
  // expects.
  for (int y = h_ - 1; y >= 0; --y) {
    for (int x = 0; x < w_; ++x) {
      const uint8_t* p = &rgb[(size_t(y) * w_ + x) * 3];
      row[x * 3 + 0] = p[2];
      row[x * 3 + 1] = p[1];
      row[x * 3 + 2] = p[0];
    }
    std::fwrite(row.data(), 1, stride, f);
  }
  return std::fclose(f) == 0;
}

// ---- shapes ----
Sdf circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Sdf ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float k = std::sqrt(dx * dx + dy * dy);
    // First-order distance estimate; good enough for anti-aliasing and bevels.
    float g = std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
    // Divides the normalised radius error by the gradient length to approximate pixels. At the
    // exact centre g is zero, so the result falls back to minus the smaller radius.
    return g > 1e-6f ? (k - 1) * k / g : -std::min(rx, ry);
  };
}
Sdf box(float cx, float cy, float hw, float hh, float round) {
  return [=](float x, float y) {
    float qx = std::fabs(x - cx) - hw + round, qy = std::fabs(y - cy) - hh + round;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    // Shrinks the box by round, measures to that inner box, then subtracts round to give rounded
    // corners. Points inside get the negative distance to the nearest side.
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - round;
  };
}
Sdf segment(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // h is the clamped projection onto the segment. The max guards a zero-length segment, which
    // then behaves like a circle at a.
    float h = clamp01((px * dx + py * dy) / std::max(1e-6f, dx * dx + dy * dy));
    return std::hypot(px - dx * h, py - dy * h) - r;
  };
}
Sdf polygon(std::vector<std::pair<float, float>> v) {
  return [v](float x, float y) {
    float d = 1e30f, s = 1;
    size_t n = v.size();
    // j trails i, starting at the last vertex, so every edge including the closing one is visited.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
      float wx = x - v[i].first, wy = y - v[i].second;
      float h = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
      float bx = wx - ex * h, by = wy - ey * h;
      d = std::min(d, bx * bx + by * by);
      bool c1 = y >= v[i].second, c2 = y < v[j].second, c3 = ex * wy > ey * wx;
      // Each edge that the horizontal ray from the point crosses flips the sign. An odd count
      // leaves the point inside and negative.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}
// Evaluating s at the reflected x and taking the minimum adds the mirror image.
Sdf mirrorX(Sdf s, float axis) {
  return [=](float x, float y) { return std::min(s(x, y), s(2 * axis - x, y)); };
}
Sdf unite(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf subtract(Sdf a, Sdf b) {
  // Negating b turns its inside into outside, so the maximum keeps a only where b is absent.
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf intersect(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf uniteAll(std::vector<Sdf> v) {
  return [v](float x, float y) {
    float d = 1e30f;
    for (auto& s : v) d = std::min(d, s(x, y));
    return d;
  };
}
Sdf offset(Sdf s, float o) {
  return [=](float x, float y) { return s(x, y) - o; };
}

// Visits the pixels of [x0, x1) x [y0, y1) that may lie inside the shape, skipping 8 x 8
// blocks whose centre is far outside (distances grow at most about one pixel per pixel).
template <typename F>
void forEachNear(const Sdf& s, int x0, int y0, int x1, int y1, F&& visit) {
  constexpr int B = 8;
  for (int by = y0; by < y1; by += B)
    for (int bx = x0; bx < x1; bx += B) {
      int ex = std::min(x1, bx + B), ey = std::min(y1, by + B);
      // The block is skipped when its centre lies more than 12 pixels outside the shape. That
      // margin exceeds the half-diagonal of an 8 by 8 block, assuming distances change at most
      // about one per pixel.
      if (s((bx + ex) * 0.5f, (by + ey) * 0.5f) > B * 1.5f) continue;
      for (int y = by; y < ey; ++y)
        for (int x = bx; x < ex; ++x) visit(x, y);
    }
}

void fillSdf(Image& im, const Sdf& s, const std::function<Col(float, float, float)>& shader,
             int x0, int y0, int x1, int y1) {
  // A negative right or bottom bound means the image's full width or height.
  if (x1 < 0) x1 = im.w();
  if (y1 < 0) y1 = im.h();
  forEachNear(s, std::max(0, x0), std::max(0, y0), std::min(im.w(), x1), std::min(im.h(), y1), [&](int x, int y) {
    float fx = x + 0.5f, fy = y + 0.5f;
    float d = s(fx, fy);
    // Coverage is 1 at half a pixel inside the edge, 0.5 on it and 0 at half a pixel outside.
    float cov = clamp01(0.5f - d);
    if (cov <= 0) return;
    im.over(x, y, shader(fx, fy, d), cov);
  });
}

void plate(Image& im, const Sdf& s, const Material& m,
           const std::function<Col(float, float, Col)>& detail) {
  const float lx = -0.45f, ly = -0.65f, lz = 0.62f;  // light from the upper left
  float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  float Lx = lx / ll, Ly = ly / ll, Lz = lz / ll;
  // The Blinn half-vector between the light and a viewer looking straight down the z axis.
  float hx = Lx, hy = Ly, hz = Lz + 1;
  float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  hx /= hl; hy /= hl; hz /= hl;
  // Gives a quarter-round bevel profile. With bevel 4 and d = -2, t = 0.5 and height = sqrt(0.75)
  // * 3.2, about 2.77.
  auto height = [&](float d) {
    float t = clamp01(-d / m.bevel);
    float u = 1 - t;
    return std::sqrt(std::max(0.f, 1 - u * u)) * m.bevel * 0.8f;
  };
  forEachNear(s, 0, 0, im.w(), im.h(), [&](int x, int y) {
      float fx = x + 0.5f, fy = y + 0.5f;
      float d = s(fx, fy);
      float cov = clamp01(0.5f - d);
      if (cov <= 0) return;
      float e = 0.75f;
      // Central differences of the height give the slope, and the surface normal is built from
      // that slope.
      float gx = (height(s(fx + e, fy)) - height(s(fx - e, fy))) / (2 * e);
      float gy = (height(s(fx, fy + e)) - height(s(fx, fy - e))) / (2 * e);
      float nx = -gx, ny = -gy, nz = 1;
      float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= nl; ny /= nl; nz /= nl;
      float diff = std::max(0.f, nx * Lx + ny * Ly + nz * Lz);
      float sp = std::pow(std::max(0.f, nx * hx + ny * hy + nz * hz), m.shine) * m.spec;
      float grain = (hash2(x, y, 77) - 0.5f) * m.grain;
      Col c = m.base * (m.ambient + (1 - m.ambient) * diff + grain) + Col(sp, sp, sp * 1.05f);
      // The rim is full at the outline and fades to zero at depth max(1, bevel).
      float edge = 1 - clamp01(-d / std::max(1.f, m.bevel));
      c = c + m.rim * edge;
      if (detail) c = detail(fx, fy, c);
      im.over(x, y, c, cov);
  });
}

void glow(Image& im, float cx, float cy, float radius, Col c, float falloff) {
  glowEllipse(im, cx, cy, radius, radius, c, falloff);
}
void glowEllipse(Image& im, float cx, float cy, float rx, float ry, Col c, float falloff) {
  // The loop bounds are clipped to the image, with one pixel of margin around the ellipse.
  int x0 = std::max(0, int(cx - rx - 1)), x1 = std::min(im.w(), int(cx + rx + 2));
  int y0 = std::max(0, int(cy - ry - 1)), y1 = std::min(im.h(), int(cy + ry + 2));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      float r = std::sqrt(dx * dx + dy * dy);
      if (r >= 1) continue;
      // With falloff 2, a pixel halfway out gets 0.25 of c.
      float k = std::pow(1 - r, falloff);
      im.add(x, y, c * k);
    }
}
void glowLine(Image& im, float ax, float ay, float bx, float by, float radius, Col c,
              float falloff) {
  // A zero radius gives the plain distance to the segment, so r is that distance as a fraction of
  // radius.
  auto s = segment(ax, ay, bx, by, 0);
  int x0 = std::max(0, int(std::min(ax, bx) - radius - 1));
  int x1 = std::min(im.w(), int(std::max(ax, bx) + radius + 2));
  int y0 = std::max(0, int(std::min(ay, by) - radius - 1));
  int y1 = std::min(im.h(), int(std::max(ay, by) + radius + 2));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float r = s(x + 0.5f, y + 0.5f) / radius;
      if (r >= 1) continue;
      im.add(x, y, c * std::pow(1 - r, falloff));
    }
}
void line(Image& im, float ax, float ay, float bx, float by, float width, Col c, float a) {
  // The radius is half the width, and the bounds are padded by width before fillSdf clips them to
  // the image.
  auto s = segment(ax, ay, bx, by, width * 0.5f);
  int x0 = int(std::min(ax, bx) - width - 1), x1 = int(std::max(ax, bx) + width + 2);
  int y0 = int(std::min(ay, by) - width - 1), y1 = int(std::max(ay, by) + width + 2);
  fillSdf(im, s, [&](float, float, float) { return c; }, x0, y0, x1, y1);
  (void)a;
}

// ---- noise ----
float hash2(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits divided by 2^24 give a value in [0, 1).
  return (h & 0xFFFFFF) / float(0x1000000);
}
float vnoise(float x, float y, int px, int py, int seed) {
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  float fx = x - xi, fy = y - yi;
  // Wraps lattice coordinates into [0, p), so -1 with p = 4 becomes 3. A p of zero or less leaves
  // the value unwrapped.
  auto w = [](int v, int p) { return p > 0 ? ((v % p) + p) % p : v; };
  float a = hash2(w(xi, px), w(yi, py), seed), b = hash2(w(xi + 1, px), w(yi, py), seed);
  float c = hash2(w(xi, px), w(yi + 1, py), seed), d = hash2(w(xi + 1, px), w(yi + 1, py), seed);
  // The smoothstep fade gives zero slope at lattice points, which hides the cell edges.
  float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
  return lerp(lerp(a, b, ux), lerp(c, d, ux), uy);
}
float fbm(float x, float y, int px, int py, int octaves, int seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * vnoise(x, y, px, py, seed + o * 101);
    norm += amp;
    x *= 2; y *= 2;
    // The period doubles along with the coordinates, so every octave repeats over the same
    // base-cell span.
    px = px > 0 ? px * 2 : 0;
    py = py > 0 ? py * 2 : 0;
    amp *= 0.5f;
  }
  // Dividing by the sum of the amplitudes keeps the result in the 0..1 range of a single octave.
  return sum / norm;
}

}  // namespace gen
