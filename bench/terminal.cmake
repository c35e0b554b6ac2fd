# The terminal backend's output in a pseudo-terminal: bytes and time per
# frame, and the cost of waiting idle. The demonstration program's screens
# are measured too.
orvalith_pty_bench(terminal_bench ${CMAKE_CURRENT_LIST_DIR}/terminal_bench.cpp)
orvalith_bench_runs(terminal_bench ORVALITH_DEMO_PROGRAM orvalith-demo)
# It also drives the console and its clock directly.
target_link_libraries(terminal_bench PRIVATE orvalith_static orvalith_console_internal)
