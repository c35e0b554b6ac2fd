# Pastes of growing size into a form's 40-character field, in a
# pseudo-terminal: the time until the form has taken the paste and the Tab
# behind it, and the bytes written to the terminal meanwhile. Runs the
# end-to-end test's form program.
add_executable(paste_form ${PROJECT_SOURCE_DIR}/tests/e2e/form_e2e_program.cpp)
target_link_libraries(paste_form PRIVATE orvalith)
orvalith_warnings(paste_form)
orvalith_pty_bench(paste_bench ${CMAKE_CURRENT_LIST_DIR}/paste_bench.cpp)
orvalith_bench_runs(paste_bench PASTE_FORM paste_form)
