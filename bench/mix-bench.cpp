// The audio thread's cost: CPU time to mix one second of the stream with ten
// effect buffers playing and a MIDI piece running, against one second of wall
// time; and the cost of one ending text line (font made, line drawn, font
// deleted). Runs on the headless backend, whose output is pulled by hand.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/mci.h"
#include "tests/support/sound_fixtures.h"

namespace {

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double WallUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// A piece shaped like a game's background music, 120 beats per minute for 20 s:
// a lead line in eighths, a bass on each beat, a three-note pad changing every
// two beats, and kick and hi-hat on the drum channel.
fixtures::Bytes GamePiece() {
    fixtures::Bytes track;
    uint32_t pending = 0;   // ticks since the last event
    auto event = [&](std::initializer_list<uint8_t> bytes) {
        fixtures::PutVarLen(track, pending);
        pending = 0;
        track.insert(track.end(), bytes);
    };
    event({0xC0, 80});   // lead
    event({0xC1, 33});   // bass
    event({0xC2, 89});   // pad
    const int scale[8] = {0, 2, 4, 7, 9, 12, 9, 7};
    int lead = -1, bass = -1, pad = -1;
    for (int eighth = 0; eighth < 80; ++eighth) {
        const int beat = eighth / 2;
        if (lead >= 0) event({0x80, uint8_t(lead), 64});
        lead = 72 + scale[(eighth * 3) % 8];
        event({0x90, uint8_t(lead), 100});
        event({0x99, 42, 70});   // closed hi-hat
        if (eighth % 2 == 0) {
            if (bass >= 0) event({0x81, uint8_t(bass), 64});
            bass = 36 + scale[beat % 4];
            event({0x91, uint8_t(bass), 110});
            event({0x99, 36, 110});   // kick
        }
        if (eighth % 4 == 0) {
            if (pad >= 0)
                for (int k = 0; k < 3; ++k) event({0x82, uint8_t(pad + 4 * k), 64});
            pad = 55 + scale[(beat / 2) % 4];
            for (int k = 0; k < 3; ++k) event({0x92, uint8_t(pad + 4 * k), 80});
        }
        pending += 48;
    }
    event({0xFF, 0x2F, 0x00});
    return fixtures::MidiFile(track);
}

// CPU milliseconds to pull one second (44100 frames) in 10 ms blocks, best of `runs`.
double MixOneSecond(int runs) {
    static int16_t block[2 * 441];
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
        const double t0 = ThreadCpuMs();
        for (int i = 0; i < 100; ++i) pf::headless::PullAudio(block, 441);
        best = std::min(best, ThreadCpuMs() - t0);
    }
    return best;
}

void PlayTenEffects(int slot) {
    for (int k = 0; k < 10; ++k) elSound::Play(slot, -1);
}

}  // namespace

int main() {
    pf::SelectBackend(pf::HeadlessBackend());
    pf::headless::Reset();
    const std::string folder = "mix_bench_" + std::to_string(getpid()) + "/";
    const std::string dir = std::string(elSystem::GetProgramFolder()) + folder;
    std::filesystem::create_directories(dir);
    fixtures::WriteFile(dir + "piece.mid", GamePiece());
    fixtures::WriteFile(dir + "long.wav", fixtures::SimpleWav(22050 * 30, 2, 22050));   // 30 s, resampled to 44.1 kHz

    if (elSound::Initialize() != 1) {
        std::fprintf(stderr, "mix-bench: no audio output\n");
        return 1;
    }
    elSound::ResetTable();
    elSound::InitMidi();
    const int slot = elSound::LoadObject((folder + "long.wav").c_str(), 10);

    // Baseline: the bare pull of one second with nothing playing.
    const double idle = MixOneSecond(5);
    PlayTenEffects(slot);
    const double effects = MixOneSecond(5);
    elSound::PlayMidi((folder + "piece.mid").c_str(), 1);
    MixOneSecond(1);   // the synthesiser warms up
    const double both = MixOneSecond(5);
    elSound::Release();
    fixtures::CloseAllSound();
    elSound::Initialize();
    elSound::InitMidi();
    elSound::PlayMidi((folder + "piece.mid").c_str(), 1);
    MixOneSecond(1);
    const double music = MixOneSecond(5);
    elSound::StopMidi();
    elSound::Release();

    std::printf("mix_idle_ms_per_s: %.3f\n", idle);
    std::printf("mix_10_effects_ms_per_s: %.3f\n", effects);
    std::printf("mix_midi_only_ms_per_s: %.3f\n", music);
    std::printf("mix_10_effects_and_midi_ms_per_s: %.3f\n", both);
    std::printf("mix_10_effects_and_midi_share_of_wall: %.2f %%\n", both / 10.0);

    // One ending text line, on the display's back buffer.
    if (elDraw::Screen(BuildScreenWidth, BuildScreenHeight, 1) == 1) {
        const char line[] = "STAFF \x83\x58\x83\x5e\x83\x62\x83\x74 VORNAKESTRIL";
        auto drawLine = [&](int y) {
            elDraw::BeginText(1, 12, 0, 0, 0, 0);
            elDraw::SetTextColors(Rgb(255, 255, 255), Rgb(0, 0, 128), 0);
            elDraw::PutText(FieldOffsetX + 60, y, line);
            elDraw::EndText();
        };
        for (int i = 0; i < 50; ++i) drawLine(180);   // caches warm, as after the first frame of the ending
        const int lines = 2000;
        double t0 = WallUs();
        for (int i = 0; i < lines; ++i) drawLine(180 + 20 * (i % 7));
        const double perLine = (WallUs() - t0) / lines;
        // Baseline: the same font made and deleted without drawing.
        t0 = WallUs();
        for (int i = 0; i < lines; ++i) {
            elDraw::BeginText(1, 12, 0, 0, 0, 0);
            elDraw::EndText();
        }
        const double fontOnly = (WallUs() - t0) / lines;
        std::printf("text_line_us: %.1f\n", perLine);
        std::printf("text_font_create_delete_us: %.1f\n", fontOnly);
        elDraw::Release();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
