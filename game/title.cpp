// The title scene.
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/scenes.h"
#include "game/stage_pools.h"

void UpdateTitleScene() {
    // Whatever the last game chose, a fresh title offers keyboard control and a
    // ship that can be destroyed.
    if (SceneChanged) {
        MouseControl = 0;
        KeyboardControl = 1;
        Invincible = 0;
    }

    elDraw::ClearBackBuffer();
    elDraw::DrawSprite(FieldOffsetX, CentreShiftY, AssetSlots[Asset::TITLEC], 0, 0, 360, 480);
    elDraw::SetVSync(1);
    elDraw::Present();
    if (FramePacing) elSystem::SleepMs(5);

    // Keys are read after the present: a key pressed now acts on the picture
    // already on the screen, which is what the dissolve starts from.
    switch (LastKey) {
    case Key::Enter:
        ResetGameState();
        ResetStageState();
        ResetStagePools();
        StartScreenTransition(TitleToStageSteps);
        CurrentScene = Scene::StageOne;
        PreviousScene = 0;
        LastKey = 0;
        break;
    case Key::M:
        MouseControl = 1;
        KeyboardControl = 0;
        LastKey = 0;
        break;
    case Key::K:
        MouseControl = 0;
        KeyboardControl = 1;
        LastKey = 0;
        break;
    case Key::O:
        Invincible = 1;
        LastKey = 0;
        break;
    default:
        break;
    }
}
