# How long a click takes to show, beside the key that does the same, in the
# demonstration program in a pseudo-terminal.
orvalith_pty_bench(click_bench ${CMAKE_CURRENT_LIST_DIR}/click_bench.cpp)
orvalith_bench_runs(click_bench ORVALITH_DEMO_PROGRAM orvalith-demo)
