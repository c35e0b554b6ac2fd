# The clock's cost to an idle program, measured in pseudo-terminals.
add_executable(clock_idle_bench ${CMAKE_CURRENT_LIST_DIR}/clock_idle_bench.cpp)
target_link_libraries(clock_idle_bench PRIVATE orvalith util)
orvalith_warnings(clock_idle_bench)
