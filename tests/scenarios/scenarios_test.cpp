// Whole stretches of the game played as a player would: an invincible ship
// holding every fire key, from the title on, on the virtual clock.
#include <vector>

#include "scene_fixture.h"

namespace {

class Scenario : public SceneTest {
protected:
    std::vector<int> scenes;
    bool bossOneByDamage = false, bossTwoByDamage = false;

    // Title with O (invincible), Enter, then every fire key held.
    void StartInvincibleGame() {
        ASSERT_TRUE(RunFrame());
        ASSERT_TRUE(HoldForFrame(Key::O));
        ASSERT_EQ(Invincible, 1);
        scenes.push_back(CurrentScene);
        StartGame();
        for (int key : FireKeys) pf::headless::PressKey(key);
    }

    // Frames until the scene differs from `scene` or the limit passes; notes
    // whether each boss went down before its forced end.
    void PlayWhile(int scene, int maxFrames) {
        for (int i = 0; i < maxFrames && CurrentScene == scene; ++i) {
            if (scene == Scene::StageOne && BossOne.hitPoints <= 0 && StageDistance < 10000) bossOneByDamage = true;
            if (scene == Scene::StageTwo && BossTwo.hitPoints <= 0 && StageDistance < 11000) bossTwoByDamage = true;
            ASSERT_TRUE(RunFrame());
        }
        scenes.push_back(CurrentScene);
    }
};

TEST_F(Scenario, StageOneRun) {
    StartInvincibleGame();
    scenes.push_back(CurrentScene);
    PlayWhile(Scene::StageOne, 60 * 600);
    EXPECT_EQ(scenes, (std::vector<int>{Scene::Title, Scene::StageOne, Scene::StageTwo}));
    EXPECT_TRUE(bossOneByDamage) << "the boss went down by distance, not by the ship's fire";
    EXPECT_GT(Score, 0);
}

TEST_F(Scenario, WholeGame) {
    const int32_t highBefore = HighScore;
    StartInvincibleGame();
    scenes.push_back(CurrentScene);
    PlayWhile(Scene::StageOne, 60 * 600);
    PlayWhile(Scene::StageTwo, 60 * 700);
    for (int key : FireKeys) pf::headless::ReleaseKey(key);
    PlayWhile(Scene::Ending, 60 * 120);
    EXPECT_EQ(scenes, (std::vector<int>{Scene::Title, Scene::StageOne, Scene::StageTwo, Scene::Ending, Scene::Title}));
    EXPECT_TRUE(bossOneByDamage);
    EXPECT_TRUE(bossTwoByDamage);
    EXPECT_GT(HighScore, highBefore);
}

}  // namespace
