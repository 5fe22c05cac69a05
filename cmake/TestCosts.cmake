# What the longer tests take on a 2-core machine (scripts/test held to two cores), in seconds.
# ctest starts tests in descending COST, so the long ones start first and both cores stay busy to
# the end. A build folder that has run the suite orders the tests not named here by its own
# timings; a clean one (CI) knows only these.
set(MURRIN_TEST_COSTS
    tst_video_panel 120
    tst_kills 86
    tst_lifecycle 77
    tst_sound_players_media 67
    tst_lesson_playback 65
    tst_sound_players 61
    tst_exits 57
    tst_lesson_app 56
    tst_walk 51
    tst_lesson_video 45
    content_check 40
    content_checker_finds_damage 40
    tst_soak 38
    video_screen 36
    lesson_video_screen 34
    game_screenshots 32
    tst_lesson_download 32
    tst_letter_video 26
    lesson_screenshots 26
    tst_lesson_parts 24
    tst_game 23
    tst_lesson_outside 22
    record_screenshots 21
    test_guard 20
    tst_video_heard 19
    tst_sound_servers 17
    tst_corner_heard 17
    app_screenshots 16
    tst_home 16)
