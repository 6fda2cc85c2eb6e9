// Fixture for tests of the shared play: a fresh game and stage, keyboard
// control, a 1/60 s frame, every polled key up and the ship mid-field.
#pragma once

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/player.h"
#include "game/stage_pools.h"
#include "platform/headless/headless_audio.h"
#include "platform/resources.h"
#include "support/headless_fixture.h"
#include "support/sound_fixtures.h"

class PlayTest : public HeadlessTest {
public:
    // Where every test starts the ship: the middle of its x range and 120 px
    // above the bottom of its y range, in the field of whichever display the
    // build is for (370, 400 on the 800x600 screen).
    static constexpr float StartX = float(FieldOffsetX + 150);
    static constexpr float StartY = float(BottomShiftY + 280);

protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        HeadlessTest::SetUp();
        ResetGameState();
        ResetStageState();
        ResetStagePools();
        FrameSeconds = Frame;
        TransitionStep = 0;
        KeyboardControl = 1;
        MouseControl = 0;
        Invincible = 0;
        MouseX = MouseY = 0;
        MouseLeftHeld = MouseRightHeld = 0;
        for (int32_t& state : InputKeyStates) state = 0;
        Score = 0;
        PowerLevel = 0;
        StageDistance = 200.0f;
        PlayerX = StartX;
        PlayerY = StartY;
    }
};

// Counts the plays of the two effects: both are loaded with ten copies, which
// play in turn, so the copy counter advances once per play (up to nine plays
// between two readings).
class SoundPlays {
public:
    SoundPlays() {
        pf::headless::SetAudioAvailable(true);
        elSound::Initialize();
        elSound::ResetTable();
        const fixtures::Bytes wav = fixtures::SimpleWav(200);
        pf::AddResource("PLAYTEST.WAV", "WAVE", wav.data(), wav.size());
        AssetSlots[Asset::SHOT] = elSound::LoadObject("PLAYTEST.WAV", 10);
        AssetSlots[Asset::BOM] = elSound::LoadObject("PLAYTEST.WAV", 10);
        shot_ = Copy(Asset::SHOT);
        bom_ = Copy(Asset::BOM);
    }
    ~SoundPlays() {
        elSound::Release();
        pf::ClearAddedResources();
        AssetSlots[Asset::SHOT] = AssetSlots[Asset::BOM] = 0;
    }
    bool Ready() const { return AssetSlots[Asset::SHOT] >= 0 && AssetSlots[Asset::BOM] >= 0; }
    // Plays since the last reading.
    int Shot() { return Since(Asset::SHOT, shot_); }
    int Bom() { return Since(Asset::BOM, bom_); }

private:
    static int Copy(int asset) { return SoundTable[AssetSlots[asset]].currentCopy; }
    static int Since(int asset, int& last) {
        const int now = Copy(asset);
        const int plays = (now - last + 10) % 10;
        last = now;
        return plays;
    }
    int shot_ = 0, bom_ = 0;
};
