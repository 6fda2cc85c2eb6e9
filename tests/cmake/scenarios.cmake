# Long scenarios: whole stretches of the game played headless on the virtual
# clock, each registered under its own name. Built beside the game's executable
# so that they load its pictures, sounds and music.
add_executable(scenario_tests ${PROJECT_SOURCE_DIR}/tests/scenarios/scenarios_test.cpp)
set_target_properties(scenario_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(scenario_tests PRIVATE vk_game GTest::gtest GTest::gtest_main)
target_include_directories(scenario_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/scenes)
if(TARGET vk_assets)
  add_dependencies(scenario_tests vk_assets)
endif()
add_test(NAME stage_one_run COMMAND scenario_tests --gtest_filter=Scenario.StageOneRun)
add_test(NAME whole_game COMMAND scenario_tests --gtest_filter=Scenario.WholeGame)
set_tests_properties(stage_one_run whole_game PROPERTIES TIMEOUT 600)
