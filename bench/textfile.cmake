# The file viewer on a 1 MB and a 1 GB file against less, in pseudo-terminals:
# time to the first page, time per PgDown, peak memory. Runs the end-to-end
# test's file viewer program, which links only the library, as an
# application would.
add_executable(textfile_viewer ${PROJECT_SOURCE_DIR}/tests/e2e/textfile_e2e_program.cpp)
target_link_libraries(textfile_viewer PRIVATE orvalith)
orvalith_warnings(textfile_viewer)
orvalith_pty_bench(textfile_bench ${CMAKE_CURRENT_LIST_DIR}/textfile_bench.cpp)
orvalith_bench_runs(textfile_bench TEXTFILE_VIEWER textfile_viewer)
