# Pastes of growing size into a form's 40-character field, in a
# pseudo-terminal: the time until the form has taken the paste and the Tab
# behind it, and the bytes written to the terminal meanwhile. Reuses the
# end-to-end harness and its form program.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PASTE_BENCH_VTERM REQUIRED IMPORTED_TARGET vterm)
add_executable(paste_form ${PROJECT_SOURCE_DIR}/tests/e2e/form_e2e_program.cpp)
target_link_libraries(paste_form PRIVATE orvalith)
orvalith_warnings(paste_form)
add_executable(paste_bench ${CMAKE_CURRENT_LIST_DIR}/paste_bench.cpp
               ${PROJECT_SOURCE_DIR}/tests/e2e/ptyharness.cpp)
target_include_directories(paste_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/e2e)
target_link_libraries(paste_bench PRIVATE orvalith_support_internal PkgConfig::PASTE_BENCH_VTERM util)
target_compile_definitions(paste_bench PRIVATE PASTE_FORM="$<TARGET_FILE:paste_form>")
add_dependencies(paste_bench paste_form)
orvalith_warnings(paste_bench)
