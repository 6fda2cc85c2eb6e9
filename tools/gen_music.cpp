// The two music pieces, written note by note as standard MIDI files (format 1).
// The stage theme loops, so both pieces end exactly on a bar line.
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "gen.h"

namespace gen {
namespace {

constexpr int kPpq = 480;          // ticks per quarter note
constexpr int k16 = kPpq / 4;      // ticks per sixteenth
constexpr int kBar = kPpq * 4;     // 4/4 throughout

struct Ev {
  int tick, order;  // note-offs sort before note-ons at the same tick
  uint8_t st, a, b;
};

struct Track {
  std::string name;
  int channel = 0;
  std::vector<Ev> ev;
  Track(std::string n, int ch) : name(std::move(n)), channel(ch) {}
  void program(int p) { ev.push_back({0, 0, uint8_t(0xC0 | channel), uint8_t(p), 0}); }
  void control(int c, int v) { ev.push_back({0, 0, uint8_t(0xB0 | channel), uint8_t(c), uint8_t(v)}); }
  void note(int tick, int len, int key, int vel) {
    if (key < 0) return;
    ev.push_back({tick, 2, uint8_t(0x90 | channel), uint8_t(key), uint8_t(vel)});
    ev.push_back({tick + len, 1, uint8_t(0x80 | channel), uint8_t(key), 0});
  }
};

// Note names like "A4", "C#5", "Bb3"; "r" is a rest (-1).
int pitch(const std::string& n) {
  if (n == "r") return -1;
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int k = base[n[0] - 'A'];
  size_t i = 1;
  if (n[i] == '#') { ++k; ++i; }
  else if (n[i] == 'b') { --k; ++i; }
  int oct = std::stoi(n.substr(i));
  return 12 * (oct + 1) + k;
}

// The note `steps` scale degrees away within A minor (the white keys); the raised seventh
// G# moves as G, so the harmony stays in the key.
int diatonic(int key, int steps) {
  static const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
  int pc = key % 12 == 8 ? 7 : key % 12;
  int deg = 0;
  while (deg < 7 && scale[deg] != pc) ++deg;
  if (deg == 7) return key;  // outside the key: leave it
  int idx = (key / 12) * 7 + deg + steps;
  return (idx / 7) * 12 + scale[idx % 7];
}

// Writes a phrase "NOTE:LEN ..." (lengths in sixteenths) from tick; returns the end tick.
// `thirds` moves every note that many scale steps (a harmony part), `transpose` by semitones.
int phrase(Track& t, int tick, const std::string& text, int vel, int transpose = 0, int thirds = 0) {
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) {
    size_t c = tok.find(':');
    int len = std::stoi(tok.substr(c + 1)) * k16;
    int p = pitch(tok.substr(0, c));
    if (p >= 0) t.note(tick, len - 12, (thirds ? diatonic(p, thirds) : p) + transpose, vel);
    tick += len;
  }
  return tick;
}

struct Chord {
  int root;              // MIDI note of the bass root (octave 2)
  std::vector<int> tones;  // chord tones for pads and arpeggios (octave 4)
};
Chord chord(const std::string& name) {
  // Minor chords end in "m"; "E" major is the dominant of A minor.
  bool minor = name.size() > 1 && name.back() == 'm';
  std::string r = minor ? name.substr(0, name.size() - 1) : name;
  int root = pitch(r + "2");
  int third = minor ? 3 : 4;
  int p = pitch(r + "4");
  if (p > pitch("F#4")) p -= 12;
  return {root, {p, p + third, p + 7, p + 12}};
}

bool writeSmf(const std::string& path, int bpm, int bars, std::vector<Track>& tracks) {
  auto vlq = [](std::vector<uint8_t>& o, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n) o.push_back(buf[--n]);
  };
  auto chunk = [](std::vector<uint8_t>& file, const char* id, const std::vector<uint8_t>& body) {
    file.insert(file.end(), id, id + 4);
    uint32_t n = uint32_t(body.size());
    for (int i = 3; i >= 0; --i) file.push_back(uint8_t(n >> (8 * i)));
    file.insert(file.end(), body.begin(), body.end());
  };
  int end = bars * kBar;
  std::vector<uint8_t> file;
  std::vector<uint8_t> hdr = {0, 1, 0, uint8_t(tracks.size() + 1), uint8_t(kPpq >> 8), uint8_t(kPpq & 255)};
  chunk(file, "MThd", hdr);
  // Conductor track: tempo and metre.
  std::vector<uint8_t> t0;
  uint32_t us = uint32_t(60000000 / bpm);
  vlq(t0, 0);
  t0.insert(t0.end(), {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
  vlq(t0, 0);
  t0.insert(t0.end(), {0xFF, 0x58, 0x04, 4, 2, 24, 8});
  vlq(t0, uint32_t(end));
  t0.insert(t0.end(), {0xFF, 0x2F, 0x00});
  chunk(file, "MTrk", t0);
  for (auto& tr : tracks) {
    std::stable_sort(tr.ev.begin(), tr.ev.end(), [](const Ev& a, const Ev& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> b;
    vlq(b, 0);
    b.insert(b.end(), {0xFF, 0x03, uint8_t(tr.name.size())});
    b.insert(b.end(), tr.name.begin(), tr.name.end());
    int last = 0;
    for (auto& e : tr.ev) {
      int tick = std::min(e.tick, end);
      vlq(b, uint32_t(tick - last));
      last = tick;
      b.push_back(e.st);
      b.push_back(e.a);
      if ((e.st & 0xF0) != 0xC0) b.push_back(e.b);
    }
    vlq(b, uint32_t(end - last));  // every track closes on the final bar line
    b.insert(b.end(), {0xFF, 0x2F, 0x00});
    chunk(file, "MTrk", b);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(file.data(), 1, file.size(), f);
  return std::fclose(f) == 0;
}

// Stage theme: A minor, 150 bpm, 48 bars (about 77 seconds), looping.
bool stageTheme(const std::string& path) {
  Track lead{"Lead", 0}, bass{"Bass", 1}, pad{"Pads", 2}, arp{"Arpeggio", 3}, drums{"Drums", 9}, harm{"Harmony", 4};
  lead.program(81);   // saw lead
  bass.program(38);   // synth bass
  pad.program(89);    // warm pad
  arp.program(80);    // square
  harm.program(62);   // brass section
  lead.control(7, 100);
  pad.control(7, 70);
  arp.control(7, 62);
  harm.control(7, 70);
  const char* progA[8] = {"Am", "F", "G", "Em", "Am", "F", "G", "E"};
  const char* progB[8] = {"Dm", "Am", "Bb", "C", "Dm", "Am", "E", "E"};
  const char* progI[4] = {"Am", "F", "G", "E"};
  const char* progBreak[4] = {"Dm", "Am", "Bb", "E"};
  const std::string melA =
      "A4:4 C5:2 E5:2 A5:6 G5:2  F5:4 E5:2 C5:2 A4:8  G4:2 B4:2 D5:4 G5:4 F5:2 E5:2  E5:12 r:4 "
      "A4:4 C5:2 E5:2 A5:4 B5:2 C6:2  C6:4 A5:2 F5:2 A5:8  B5:4 G5:2 D5:2 G5:4 F5:2 D5:2  E5:4 G#5:4 B5:8";
  const std::string melB =
      "D5:6 F5:2 A5:4 F5:4  E5:6 C5:2 A4:8  D5:4 F5:4 Bb5:6 A5:2  G5:8 E5:4 C5:4 "
      "F5:6 E5:2 D5:4 F5:4  E5:4 A5:4 C6:8  B5:6 A5:2 G#5:4 E5:4  G#5:8 B5:4 E6:4";
  struct Section { int bar; int bars; const char* const* prog; int progLen; int kind; };
  // kind: 0 intro, 1 A, 2 A with harmony, 3 B, 4 break
  const Section form[] = {{0, 4, progI, 4, 0},  {4, 8, progA, 8, 1},  {12, 8, progA, 8, 2}, {20, 8, progB, 8, 3},
                          {28, 8, progA, 8, 2}, {36, 4, progBreak, 4, 4}, {40, 8, progB, 8, 3}};
  for (const auto& s : form) {
    int t0 = s.bar * kBar;
    if (s.kind == 1 || s.kind == 2) phrase(lead, t0, melA, 104);
    if (s.kind == 2) phrase(harm, t0, melA, 70, 0, -2);  // a third below, in the key
    if (s.kind == 3) phrase(lead, t0, melB, 108);
    if (s.kind == 3) phrase(harm, t0, melB, 66, -12);
    for (int b = 0; b < s.bars; ++b) {
      int t = t0 + b * kBar;
      Chord c = chord(s.prog[b % s.progLen]);
      // Pads: the chord held for the bar.
      for (int k = 0; k < 3; ++k) pad.note(t, kBar - 10, c.tones[k], s.kind == 4 ? 76 : 62);
      // Bass: driving eighths, root with an octave lift on the off-beats of beat 4.
      for (int e = 0; e < 8; ++e) {
        int key = (e == 3 || e == 7) ? c.root + 12 : c.root;
        if (s.kind == 4 && e % 2) continue;
        bass.note(t + e * 2 * k16, 2 * k16 - 30, key, e % 2 ? 84 : 100);
      }
      // Arpeggio in sixteenths over the break and the B sections.
      if (s.kind == 3 || s.kind == 4 || s.kind == 0) {
        static const int pat[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int i = 0; i < 16; ++i) arp.note(t + i * k16, k16 - 10, c.tones[pat[i % 8]] + 12, i % 4 ? 56 : 72);
      }
      // Drums: kick on 1, the "and" of 2 and 3; snare on 2 and 4; eighth hats; crash at sections.
      bool half = s.kind == 4;
      for (int e = 0; e < 8; ++e) drums.note(t + e * 2 * k16, k16, e % 2 ? 42 : 42, e % 2 ? 60 : 82);
      drums.note(t, k16, 36, 112);
      if (!half) drums.note(t + 6 * k16, k16, 36, 96);
      drums.note(t + 8 * k16, k16, 36, 108);
      drums.note(t + 4 * k16, k16, 38, half ? 70 : 104);
      drums.note(t + 12 * k16, k16, 38, half ? 70 : 108);
      if (b == 0 && s.bar > 0) drums.note(t, kBar / 2, 49, 100);
      if (b == s.bars - 1 && !half)  // fill into the next section
        for (int i = 12; i < 16; ++i) drums.note(t + i * k16, k16, i < 14 ? 45 : 43, 90 + i);
    }
  }
  std::vector<Track> tr = {lead, harm, bass, pad, arp, drums};
  return writeSmf(path, 150, 48, tr);
}

// Ending theme: C major, 80 bpm, 20 bars (60 seconds), gentle.
bool endingTheme(const std::string& path) {
  Track mel{"Melody", 0}, bass{"Bass", 1}, strings{"Strings", 2}, piano{"Piano", 3}, drums{"Drums", 9};
  mel.program(73);      // flute
  bass.program(33);     // fingered bass
  strings.program(48);  // string ensemble
  piano.program(0);     // piano
  strings.control(7, 72);
  piano.control(7, 80);
  const char* prog[20] = {"C", "G", "C", "G", "Am", "F", "Dm", "G", "C", "C",
                          "F", "G", "Em", "Am", "Dm", "G", "C", "C", "F", "C"};
  const std::string melody =
      "E5:6 D5:2 C5:4 G4:4  D5:6 E5:2 D5:4 B4:4  C5:6 B4:2 A4:4 E5:4  F5:8 E5:4 C5:4 "
      "D5:6 E5:2 F5:4 A5:4  G5:6 F5:2 D5:4 B4:4  C5:12 r:4  E5:4 G5:4 C6:8 "
      "A5:6 G5:2 F5:4 C5:4  B4:4 D5:4 G5:8  G5:6 F5:2 E5:4 B4:4  C5:6 D5:2 E5:8 "
      "F5:6 E5:2 D5:4 A4:4  B4:6 C5:2 D5:4 G5:4  E5:16  C5:16";
  phrase(mel, 2 * kBar, melody, 88);
  // The chord names above are the progression for bars 0..19; the melody bars 2..17
  // follow C G Am F | Dm G C C | F G Em Am | Dm G C C.
  const char* sung[16] = {"C", "G", "Am", "F", "Dm", "G", "C", "C", "F", "G", "Em", "Am", "Dm", "G", "C", "C"};
  for (int b = 0; b < 20; ++b) {
    int t = b * kBar;
    std::string name = (b >= 2 && b < 18) ? sung[b - 2] : prog[b];
    Chord c = chord(name);
    for (int k = 0; k < 3; ++k) strings.note(t, kBar - 20, c.tones[k], 58);
    bass.note(t, 6 * k16, c.root, 80);
    bass.note(t + 8 * k16, 6 * k16, c.root + 7, 70);
    static const int pat[8] = {0, 2, 3, 2, 1, 2, 3, 2};
    for (int i = 0; i < 8; ++i) piano.note(t + i * 2 * k16, 2 * k16, c.tones[pat[i]] + 12, i % 4 ? 48 : 60);
    if (b >= 6 && b < 18) {  // a soft pulse in the middle of the piece
      drums.note(t, k16, 36, 64);
      drums.note(t + 8 * k16, k16, 36, 52);
      for (int e = 0; e < 4; ++e) drums.note(t + e * 4 * k16, k16, 51, 46);
    }
  }
  std::vector<Track> tr = {mel, bass, strings, piano, drums};
  return writeSmf(path, 80, 20, tr);
}

}  // namespace

bool writeMusic(const std::string& dir) {
  std::filesystem::create_directories(dir);
  bool ok = stageTheme(dir + "/VNKT1.MID");
  ok = endingTheme(dir + "/VNKTEND.MID") && ok;
  if (!ok) std::fprintf(stderr, "vk_assets: cannot write the music in %s\n", dir.c_str());
  return ok;
}

}  // namespace gen
