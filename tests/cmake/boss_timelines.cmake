# The bosses' attack-window test (tests/unit/boss_timelines_test.cpp) records
# the calls the windows make: those five calls are wrapped at link time. With
# nothing recording, each wrapper passes the call straight on.
target_link_options(unit_tests PRIVATE
  -Wl,--wrap=_Z14RunVolleyTimeri
  -Wl,--wrap=_Z15FireAimedVolleyi
  -Wl,--wrap=_Z13LaunchLeftArmv
  -Wl,--wrap=_Z14LaunchRightArmv
  -Wl,--wrap=_Z22LaunchFallingShotGroupi)
