// The two sound effects, synthesised sample by sample into 16-bit PCM WAV files.
#include <cstdio>
#include <filesystem>

#include "gen.h"

namespace gen {
namespace {

constexpr int kRate = 22050;

// Levels against the stage music, which plays at about 1800 RMS (25 dB under
// full scale) with peaks near 12000. A fight restarts the shot every other
// frame and explosions come in bursts, all over the music: the shot's onset
// sits about 3 dB over the music and an explosion's about 10 dB over it, so
// the music carries on under the fire and an explosion stands out from the
// shots (their peaks keep the 4 dB between them that the sounds were made
// with). Music and both effects at their peaks together come near full scale,
// which the mixer's limiter catches in the rare frames where they coincide.
constexpr float kShotPeakDb = -13.f;
constexpr float kBoomPeakDb = -9.f;

bool writeWav(const std::string& path, const std::vector<float>& s) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) std::fputc(int((v >> (8 * i)) & 255), f); };
  auto u16 = [&](uint16_t v) { std::fputc(v & 255, f); std::fputc(v >> 8, f); };
  uint32_t data = uint32_t(s.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + data);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(data);
  for (float v : s) {
    int q = int(std::lround(std::max(-1.f, std::min(1.f, v)) * 32767.f));
    u16(uint16_t(int16_t(q)));
  }
  return std::fclose(f) == 0;
}

// A bright laser chirp: a square wave sweeping down with a click of noise on the attack.
std::vector<float> shot() {
  int n = int(0.14f * kRate);
  std::vector<float> s(n);
  Rng rng{5};
  float phase = 0, lp = 0;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / kRate;
    float freq = 2100.f * std::exp(-t * 16.f) + 420.f;
    phase += freq / kRate;
    phase -= std::floor(phase);
    float sq = phase < 0.5f ? 1.f : -1.f;
    float tri = 4 * std::fabs(phase - 0.5f) - 1;
    float env = std::exp(-t * 26.f) * std::min(1.f, t * 3000.f);
    float noise = rng.range(-1, 1) * std::exp(-t * 120.f);
    float v = (0.45f * sq + 0.4f * tri) * env + 0.35f * noise;
    lp += (v - lp) * 0.55f;  // soften the edge of the square
    s[i] = lp * 0.8f;
  }
  return s;
}

// An explosion: a low thump under filtered noise that darkens as it decays.
std::vector<float> boom() {
  int n = int(0.55f * kRate);
  std::vector<float> s(n);
  Rng rng{9};
  float lp1 = 0, lp2 = 0, phase = 0, crackle = 0;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / kRate;
    float cutoff = 0.5f * std::exp(-t * 5.f) + 0.03f;
    float w = rng.range(-1, 1);
    lp1 += (w - lp1) * cutoff;
    lp2 += (lp1 - lp2) * cutoff;
    float noiseEnv = std::exp(-t * 6.5f) * std::min(1.f, t * 800.f);
    float freq = 90.f * std::exp(-t * 7.f) + 32.f;
    phase += freq / kRate;
    float thump = std::sin(2 * kPi * phase) * std::exp(-t * 9.f);
    if (rng.f() < 0.004f * std::exp(-t * 4)) crackle = rng.range(-0.6f, 0.6f);
    crackle *= 0.93f;
    float v = 1.6f * lp2 * noiseEnv + 0.75f * thump + crackle * 0.5f;
    // Fade the very end to silence so the buffer stops cleanly.
    float tail = std::min(1.f, (n - i) / (0.03f * kRate));
    s[i] = std::tanh(v * 1.3f) * 0.85f * tail;
  }
  return s;
}

// Scales a sound so that its loudest sample is `peakDb` decibels from full scale.
std::vector<float> atPeak(std::vector<float> s, float peakDb) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak > 0) {
    const float gain = std::pow(10.f, peakDb / 20.f) / peak;
    for (float& v : s) v *= gain;
  }
  return s;
}

}  // namespace

bool writeSounds(const std::string& dir) {
  std::filesystem::create_directories(dir);
  bool ok = writeWav(dir + "/SHOT.WAV", atPeak(shot(), kShotPeakDb));
  ok = writeWav(dir + "/BOM.WAV", atPeak(boom(), kBoomPeakDb)) && ok;
  if (!ok) std::fprintf(stderr, "vk_assets: cannot write the sounds in %s\n", dir.c_str());
  return ok;
}

}  // namespace gen
