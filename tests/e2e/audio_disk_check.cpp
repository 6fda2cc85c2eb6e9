// End-to-end sound check on the play backend: SDL2's "disk" audio driver
// writes the mixed stream to a file, which this program then reads back.
// Music started with elSound::PlayMidi must sound and repeat through the
// completion notice; after the music stops, elSound::Play of a loaded WAV must
// put its samples into the stream.
//
// Run with SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=<raw output file>.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "platform/backend.h"
#include "platform/mci.h"
#include "platform/messages.h"
#include "support/sound_fixtures.h"

namespace {

long FileBytes(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 ? long(st.st_size) : -1;
}

// Keeps the message loop's part: notices reach the window procedure.
int Pump(int ms) {
    int notices = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        pf::Msg msg{};
        while (pf::PeekMessage(&msg, true)) {
            if (msg.message == pf::MsgMciNotify) {
                ++notices;
                elSystem::WindowProc(msg.window, msg.message, msg.wParam, msg.lParam);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return notices;
}

int Peak(const std::vector<int16_t>& s, long fromByte, long toByte) {
    int peak = 0;
    for (long i = fromByte / 2; i < toByte / 2 && i < long(s.size()); ++i) peak = std::max(peak, std::abs(int(s[size_t(i)])));
    return peak;
}

int Fail(const char* what) {
    std::fprintf(stderr, "audio_disk_check: %s\n", what);
    return 1;
}

}  // namespace

int main() {
    const char* out = std::getenv("SDL_DISKAUDIOFILE");
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!out || !driver || std::string(driver) != "disk") return Fail("needs SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE");
    std::remove(out);

    const std::string folder = "disk_check_" + std::to_string(getpid()) + "/";
    const std::string dir = std::string(elSystem::GetProgramFolder()) + folder;
    std::filesystem::create_directories(dir);
    fixtures::WriteFile(dir + "piece.mid", fixtures::MidiNote(96));   // half a second
    fixtures::WriteFile(dir + "beep.wav", fixtures::SimpleWav(11025));

    pf::SelectBackend(pf::SdlBackend());
    if (elSound::Initialize() != 1) return Fail("no audio device");
    elSound::ResetTable();
    elSound::InitMidi();
    const int slot = elSound::LoadObject((folder + "beep.wav").c_str(), 1);
    if (slot < 0) return Fail("the WAV did not load");

    elSound::PlayMidi((folder + "piece.mid").c_str(), 1);
    const long musicStart = FileBytes(out);
    const int notices = Pump(2600);
    char mode[32] = {};
    pf::MciSendString("status midi mode", mode, sizeof mode, nullptr);
    elSound::StopMidi();
    const long musicEnd = FileBytes(out);
    Pump(500);
    const long beepStart = FileBytes(out);
    elSound::Play(slot, -1);
    Pump(500);
    const long beepEnd = FileBytes(out);
    elSound::Release();   // closes the device and flushes the file
    std::filesystem::remove_all(dir);

    std::vector<int16_t> samples(size_t(FileBytes(out) / 2));
    FILE* fp = std::fopen(out, "rb");
    if (!fp || std::fread(samples.data(), 2, samples.size(), fp) != samples.size()) return Fail("cannot read the output");
    std::fclose(fp);

    const long second = 44100 * 4;
    const int musicPeak = Peak(samples, musicStart, musicEnd);
    const int laterMusicPeak = Peak(samples, musicStart + second, musicEnd);   // after the first repeat
    const int quietPeak = Peak(samples, musicEnd + second / 5, beepStart);
    const int beepPeak = Peak(samples, beepStart, beepEnd + second / 10);
    std::printf("output bytes: %zu\nmusic peak: %d\nmusic peak after 1 s: %d\nrepeats: %d\nmode before stop: %s\n"
                "quiet peak: %d\nwav peak: %d\n",
                samples.size() * 2, musicPeak, laterMusicPeak, notices, mode, quietPeak, beepPeak);
    if (musicPeak < 1000 || laterMusicPeak < 1000) return Fail("the music is silent");
    if (notices < 2) return Fail("the music did not repeat");
    if (quietPeak > 100) return Fail("sound after the music stopped");
    if (beepPeak < 4000) return Fail("the WAV added nothing");
    return 0;
}
