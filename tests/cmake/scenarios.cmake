# Long scenarios: whole stretches of the game played headless on the virtual
# clock, each registered under its own name. Built beside the game's executable
# so that they load its pictures, sounds and music.
vk_program_beside_game(scenario_tests ${PROJECT_SOURCE_DIR}/tests/scenarios/scenarios_test.cpp)
add_test(NAME stage_one_run COMMAND scenario_tests --gtest_filter=Scenario.StageOneRun)
add_test(NAME whole_game COMMAND scenario_tests --gtest_filter=Scenario.WholeGame)
set_tests_properties(stage_one_run whole_game PROPERTIES TIMEOUT 600)
