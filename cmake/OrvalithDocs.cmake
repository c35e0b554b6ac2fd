# cmake --build build --target docs: the API reference in build/docs/html,
# from the public headers, through Doxygen (Debian: doxygen). Every public
# name must be documented: ORVALITH_DOCS_STRICT (our CI sets it) makes an
# undocumented one, or any other Doxygen warning, an error.
option(ORVALITH_DOCS_STRICT "Treat Doxygen warnings as errors in the docs target" OFF)
find_package(Doxygen QUIET)
set(ORVALITH_DOCS_DIR ${PROJECT_BINARY_DIR}/docs)
if(DOXYGEN_FOUND)
  if(ORVALITH_DOCS_STRICT)
    set(ORVALITH_DOCS_WARN_AS_ERROR YES)
  else()
    set(ORVALITH_DOCS_WARN_AS_ERROR NO)
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/Doxyfile.in ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)
  add_custom_target(docs
    COMMAND ${DOXYGEN_EXECUTABLE} ${PROJECT_BINARY_DIR}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "API reference in ${ORVALITH_DOCS_DIR}/html"
    VERBATIM)
else()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "The docs target needs Doxygen (Debian: doxygen)"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
