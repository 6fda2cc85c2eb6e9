// The generated sound effects and music: RIFF PCM WAV files and standard MIDI files
// whose every track ends on the same bar line, so the stage theme loops without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#ifndef VK_ASSET_DIR
// Fallback used when the build does not define the asset folder; paths are relative to it.
#define VK_ASSET_DIR "."
#endif

namespace {

// A missing file gives an empty vector, which both parsers then reject by its size.
std::vector<uint8_t> slurp(const std::string& rel) {
  std::ifstream f(std::string(VK_ASSET_DIR) + "/" + rel, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), {});
}
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
// WAV fields are little-endian, while MIDI headers and lengths are big-endian, hence both byte
// orders.
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
  // Samples are counted across all channels, so dividing by channels gives frames. For example,
  // 4410 stereo samples at 22050 give 0.1 s. A rate of zero yields 0 instead of a division by
  // zero.
  double seconds() const { return rate ? double(samples.size()) / channels / rate : 0; }
};

// Walks the RIFF chunks wherever they lie in the form.
bool parseWav(const std::vector<uint8_t>& d, Wav& w) {
  // The 12-byte form header must read RIFF, then a size, then WAVE; the size field is not used,
  // and the walk is bounded by the real file length.
  if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" ||
      std::string(d.begin() + 8, d.begin() + 12) != "WAVE")
    return false;
  size_t p = 12;
  bool fmt = false, data = false;
  // Each chunk is a 4-byte id, a little-endian size and a body, padded to an even length.
  while (p + 8 <= d.size()) {
    std::string id(d.begin() + p, d.begin() + p + 4);
    uint32_t n = le32(&d[p + 4]);
    // A chunk whose stated size runs past the file fails the whole parse.
    if (p + 8 + n > d.size()) return false;
    // Format tag at +8, channels at +10, rate at +12 and bits per sample at +22, after the byte
    // rate and block align.
    if (id == "fmt " && n >= 16) {
      w.format = le16(&d[p + 8]);
      w.channels = le16(&d[p + 10]);
      w.rate = int(le32(&d[p + 12]));
      w.bits = le16(&d[p + 22]);
      fmt = true;
    } else if (id == "data") {
      // Samples are always read as 16-bit; an odd trailing byte is dropped. A later data chunk
      // replaces an earlier one.
      w.samples.resize(n / 2);
      for (size_t i = 0; i < n / 2; ++i) w.samples[i] = int16_t(le16(&d[p + 8 + 2 * i]));
      data = true;
    }
    // Skips the pad byte after an odd-sized body: a size of 5 advances 14 bytes.
    p += 8 + n + (n & 1);
  }
  return fmt && data;
}

TEST(AssetSounds, ShotAndExplosionAreShortPcmEffects) {
  struct Case {
    const char* file;
    double minSeconds, maxSeconds;
  } const cases[] = {{"SOUND/SHOT.WAV", 0.03, 0.2}, {"SOUND/BOM.WAV", 0.35, 0.8}};
  for (const auto& c : cases) {
    Wav w;
    ASSERT_TRUE(parseWav(slurp(c.file), w)) << c.file;
    EXPECT_EQ(w.format, 1) << c.file;
    EXPECT_EQ(w.bits, 16) << c.file;
    EXPECT_GE(w.channels, 1) << c.file;
    EXPECT_GE(w.rate, 11025) << c.file;
    EXPECT_GT(w.seconds(), c.minSeconds) << c.file;
    EXPECT_LT(w.seconds(), c.maxSeconds) << c.file;
    // Loud at the start, quiet at the end: an effect that decays rather than clicks off.
    size_t n = w.samples.size(), q = n / 4;
    // Root mean square over samples a to b - 1, with channels interleaved.
    auto rms = [&](size_t a, size_t b) {
      double s = 0;
      for (size_t i = a; i < b; ++i) s += double(w.samples[i]) * w.samples[i];
      return std::sqrt(s / double(b - a));
    };
    // The opening quarter must be loud on the 16-bit scale, and the closing quarter under a fourth
    // of that level.
    EXPECT_GT(rms(0, q), 2000.0) << c.file;
    EXPECT_LT(rms(n - q, n), rms(0, q) / 4) << c.file;
    // A small final sample means the effect ends near silence, without a click at the cut.
    EXPECT_LT(std::abs(int(w.samples.back())), 800) << c.file;
  }
}

struct Smf {
  int format = -1, tracks = 0, division = 0;
  std::vector<long> trackEnds;      // tick of each track's end
  // Tempo events from every track share one map, keyed by absolute tick; two events at the same
  // tick keep the one parsed last.
  std::map<long, uint32_t> tempos;  // tick -> microseconds per quarter
  // Counts note-ons with non-zero velocity, keyed by channel 0 to 15.
  std::map<int, int> notesPerChannel;
  bool ok = false;
  // Sums each stretch before tick at the tempo in force during it, starting from 500000 µs per
  // quarter until the first tempo event. division is treated as ticks per quarter note. For
  // example, with division 480 and 400000 at tick 0, tick 1920 gives 1920 * 0.4 / 480 = 1.6 s.
  double secondsAt(long tick) const {
    double s = 0;
    long last = 0;
    uint32_t us = 500000;
    for (const auto& [t, v] : tempos) {
      if (t >= tick) break;
      s += double(t - last) * us / 1e6 / division;
      last = t;
      us = v;
    }
    return s + double(tick - last) * us / 1e6 / division;
  }
};

// ok stays false on any structural failure, with the fields parsed so far left in place.
Smf parseSmf(const std::vector<uint8_t>& d) {
  Smf m;
  // The header chunk must be MThd with a length of 6.
  if (d.size() < 14 || std::string(d.begin(), d.begin() + 4) != "MThd" || be32(&d[4]) != 6) return m;
  m.format = d[8] << 8 | d[9];
  m.tracks = d[10] << 8 | d[11];
  m.division = d[12] << 8 | d[13];
  size_t p = 14;
  for (int t = 0; t < m.tracks; ++t) {
    if (p + 8 > d.size() || std::string(d.begin() + p, d.begin() + p + 4) != "MTrk") return m;
    size_t end = p + 8 + be32(&d[p + 4]);
    if (end > d.size()) return m;
    p += 8;
    // Ticks restart at zero in each track, since each track's delta times count from its own
    // start.
    long tick = 0;
    uint8_t status = 0;
    bool ended = false;
    // Reads a variable-length number of up to four bytes, 7 bits each, where a set high bit means
    // another byte follows: 0x81 0x00 gives 128. It never reads past the track's end.
    auto vlq = [&]() {
      uint32_t v = 0;
      for (int i = 0; i < 4 && p < end; ++i) {
        uint8_t b = d[p++];
        v = v << 7 | (b & 0x7F);
        if (!(b & 0x80)) break;
      }
      return v;
    };
    while (p < end && !ended) {
      tick += vlq();
      uint8_t b = d[p];
      // A data byte in place of a status byte reuses the previous status (running status) without
      // consuming the byte.
      if (b & 0x80) { status = b; ++p; }
      if (status == 0xFF) {
        uint8_t type = d[p++];
        uint32_t n = vlq();
        // Tempo is a 3-byte big-endian count of microseconds per quarter note.
        if (type == 0x51 && n == 3) m.tempos[tick] = uint32_t(d[p] << 16 | d[p + 1] << 8 | d[p + 2]);
        // The End of Track event ends the loop; the tick at that point is the track's end.
        if (type == 0x2F) ended = true;
        p += n;
      } else if (status == 0xF0 || status == 0xF7) {
        p += vlq();
      } else {
        int hi = status & 0xF0;
        // Program change and channel pressure carry one data byte; the other channel messages
        // carry two.
        int len = (hi == 0xC0 || hi == 0xD0) ? 1 : 2;
        // A note-on with velocity 0 acts as a note-off and is not counted.
        if (hi == 0x90 && d[p + 1] > 0) m.notesPerChannel[status & 0x0F]++;
        p += len;
      }
    }
    // A track without End of Track fails the whole file.
    if (!ended) return m;
    m.trackEnds.push_back(tick);
    // Resumes at the chunk's stated end, skipping any bytes after End of Track.
    p = end;
  }
  m.ok = true;
  return m;
}

TEST(AssetMusic, BothPiecesAreStandardMidiFilesThatLoopOnABarLine) {
  struct Case {
    const char* file;
    double minSeconds, maxSeconds;
    bool drums;
  } const cases[] = {{"MIDI/VNKT1.MID", 60, 120, true}, {"MIDI/VNKTEND.MID", 45, 80, false}};
  for (const auto& c : cases) {
    Smf m = parseSmf(slurp(c.file));
    ASSERT_TRUE(m.ok) << c.file;
    EXPECT_EQ(m.format, 1) << c.file;
    ASSERT_GT(m.division, 0) << c.file;
    ASSERT_FALSE(m.trackEnds.empty()) << c.file;
    long end = m.trackEnds.front();
    for (long e : m.trackEnds) EXPECT_EQ(e, end) << c.file << ": a track ends off the final bar line";
    // A bar is counted as four quarter notes: with division 480, the end must be a multiple of
    // 1920 ticks.
    EXPECT_EQ(end % (4L * m.division), 0) << c.file << " does not end on a bar line";
    double secs = m.secondsAt(end);
    EXPECT_GT(secs, 30.0) << c.file;
    EXPECT_GE(secs, c.minSeconds) << c.file;
    EXPECT_LE(secs, c.maxSeconds) << c.file;
    EXPECT_GE(m.notesPerChannel.size(), 4u) << c.file << " needs melody, bass, harmony and more";
    if (c.drums) {
      // Index 9 is MIDI channel 10, the General MIDI percussion channel.
      EXPECT_GT(m.notesPerChannel[9], 100) << c.file << " has no drum part on channel 10";
    }
  }
  // The stage theme drives at about 150 beats a minute; the ending is calmer.
  Smf stage = parseSmf(slurp("MIDI/VNKT1.MID")), ending = parseSmf(slurp("MIDI/VNKTEND.MID"));
  ASSERT_FALSE(stage.tempos.empty());
  ASSERT_FALSE(ending.tempos.empty());
  // The first tempo in tick order, converted to beats per minute: 400000 µs gives 60e6 / 400000 =
  // 150.
  double bpmStage = 60e6 / stage.tempos.begin()->second, bpmEnd = 60e6 / ending.tempos.begin()->second;
  EXPECT_NEAR(bpmStage, 150, 10);
  EXPECT_LT(bpmEnd, bpmStage - 30);
}

}  // namespace
