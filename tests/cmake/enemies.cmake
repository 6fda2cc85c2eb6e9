# Game tests record the sprite blits and sound plays they cause
# (tests/support/call_recorder.h): the engine's two calls are wrapped at link time.
target_link_options(unit_tests PRIVATE
  -Wl,--wrap=_ZN6elDraw10DrawSpriteEiiiiiii
  -Wl,--wrap=_ZN7elSound4PlayEii)
