# cmake -DNM=nm -DLIBRARY=liborvalith.so -P checkexports.cmake
execute_process(COMMAND ${NM} -D -C --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
# A public name and a class's member must be there ...
foreach(name "orvalith::getkey(int, char const*)" "orvalith::twindow::winopen()"
             "orvalith::headless::enable()")
  string(FIND "${symbols}" "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${LIBRARY} does not export ${name}")
  endif()
endforeach()
# ... and nothing of the detail namespace or the rooms' own namespaces
# (internal names write their words apart: orvalith::field_view).
string(REGEX MATCHALL "[^\n]*orvalith::(detail|[a-z]+_[a-z_]+)::[^\n]*" internal "${symbols}")
if(internal)
  list(JOIN internal "\n" internal)
  message(FATAL_ERROR "${LIBRARY} exports internal names:\n${internal}")
endif()
