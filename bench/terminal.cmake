# The terminal backend's output in a pseudo-terminal: bytes and time per
# frame, and the cost of waiting idle. The demonstration program's screens
# are measured too.
orvalith_pty_bench(terminal_bench ${CMAKE_CURRENT_LIST_DIR}/terminal_bench.cpp)
orvalith_bench_runs(terminal_bench ORVALITH_DEMO_PROGRAM orvalith-demo)
# It also drives the console and its clock directly.
target_link_libraries(terminal_bench PRIVATE orvalith_static orvalith_console_internal)
# The same screens through ncurses, for comparison.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_NCURSESW REQUIRED IMPORTED_TARGET ncursesw)
add_executable(ncurses_replay ${CMAKE_CURRENT_LIST_DIR}/ncurses_replay.cpp)
target_compile_definitions(ncurses_replay PRIVATE _XOPEN_SOURCE_EXTENDED=1)
target_link_libraries(ncurses_replay PRIVATE PkgConfig::BENCH_NCURSESW)
orvalith_warnings(ncurses_replay)
orvalith_bench_runs(terminal_bench ORVALITH_NCURSES_REPLAY ncurses_replay)
