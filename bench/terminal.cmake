# The terminal backend's output in a pseudo-terminal: bytes and time per
# frame, and the cost of waiting idle. Reuses the end-to-end harness.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TERMINAL_BENCH_VTERM REQUIRED IMPORTED_TARGET vterm)
add_executable(terminal_bench ${CMAKE_CURRENT_LIST_DIR}/terminal_bench.cpp
               ${PROJECT_SOURCE_DIR}/tests/e2e/ptyharness.cpp)
target_include_directories(terminal_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/e2e)
target_link_libraries(terminal_bench PRIVATE orvalith_support_internal PkgConfig::TERMINAL_BENCH_VTERM util)
orvalith_warnings(terminal_bench)
# The demonstration program's screens are measured too.
target_compile_definitions(terminal_bench PRIVATE ORVALITH_DEMO_PROGRAM="$<TARGET_FILE:orvalith-demo>")
add_dependencies(terminal_bench orvalith-demo)
