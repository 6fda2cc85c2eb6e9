// Key commands, the continue prompt and its answer, and the stage-end check.
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/scenes.h"
#include "game/stage_pools.h"

void HandleKeyCommand(int virtualKey) {
    // A held key repeats its key-down while LastKey still holds its code: only
    // the key's release, or a newer key, takes the code out of LastKey, and the
    // keyboard repeats only the newest key held.
    const bool repeated = LastKey == virtualKey;
    LastKey = virtualKey;

    switch (virtualKey) {
    case Key::Escape:
        elSound::StopMidi();
        elSystem::SetWait(1, 1000);
        elSystem::Shutdown();
        // The paced builds let the close path that the shutdown starts post it.
        if (!FramePacing) elSystem::PostQuit(0);
        break;
    case Key::S:
        // Pause on the press, not on its auto-repeats: a held S would
        // otherwise flicker the pause on and off at the keyboard's repeat rate.
        if (ContinuePrompt == 0 && !repeated) Paused = Paused ? 0 : 1;
        break;
    case Key::T:
        elSound::StopMidi();
        ResetGameState();
        ResetStageState();
        ResetStagePools();
        MouseControl = 0;
        KeyboardControl = 1;
        Invincible = 0;
        CurrentScene = Scene::Title;
        PreviousScene = 0;
        break;
    default:
        break;
    }
}

void ShowContinuePrompt() {
    if (PlayerEnergy > 0 || ContinuePrompt == 1) return;
    elDraw::DrawSprite(FieldOffsetX + 80, 190, AssetSlots[Asset::CONTINU1], 0, 0, 200, 100);
    ContinuePrompt = 1;
    Paused = 1;
    PlayerAlive = 0;
    PlayerVX = 0.0f;
    PlayerVY = 0.0f;
    for (int i = 0; i < 39; ++i) {
        StraightShotsB[i].active = 0;
        StraightShotsB[i].x = ParkedIntX;
        StraightShotsB[i].y = ParkedIntY;
    }
}

void CheckContinueAnswer() {
    if (ContinuePrompt != 1 || Paused != 1 || LastKey != Key::Y) return;
    Paused = 0;
    ContinuePrompt = 0;
    PlayerEnergy = ContinueEnergy;
    Score = 0;
    PlayerDying = 1;
    PlayerAlive = 1;
}

void CheckStageEnd() {
    if (elSystem::CheckWait(1)) {
        CurrentScene = Scene::Title;
        PreviousScene = 0;
    }
}
