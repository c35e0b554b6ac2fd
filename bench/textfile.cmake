# The file viewer on a 1 MB and a 1 GB file against less, in pseudo-terminals:
# time to the first page, time per PgDown, peak memory. Reuses the end-to-end
# harness and its file viewer program, which links only the library, as an
# application would.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TEXTFILE_BENCH_VTERM REQUIRED IMPORTED_TARGET vterm)
add_executable(textfile_viewer ${PROJECT_SOURCE_DIR}/tests/e2e/textfile_e2e_program.cpp)
target_link_libraries(textfile_viewer PRIVATE orvalith)
orvalith_warnings(textfile_viewer)
add_executable(textfile_bench ${CMAKE_CURRENT_LIST_DIR}/textfile_bench.cpp
               ${PROJECT_SOURCE_DIR}/tests/e2e/ptyharness.cpp)
target_include_directories(textfile_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/e2e)
target_link_libraries(textfile_bench PRIVATE orvalith_support_internal PkgConfig::TEXTFILE_BENCH_VTERM
                      util)
target_compile_definitions(textfile_bench PRIVATE TEXTFILE_VIEWER="$<TARGET_FILE:textfile_viewer>")
add_dependencies(textfile_bench textfile_viewer)
orvalith_warnings(textfile_bench)
