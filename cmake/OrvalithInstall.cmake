# cmake --install: the public headers, the shared library or the rooms'
# static libraries (as configured, BUILD_SHARED_LIBS), a CMake
# package (find_package(Orvalith), target Orvalith::orvalith) and a
# pkg-config file (orvalith.pc).
include(CMakePackageConfigHelpers)

set(ORVALITH_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orvalith)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The shared library alone, or the rooms' archives under one interface target.
if(BUILD_SHARED_LIBS)
  set(ORVALITH_SHARED ON)
  install(TARGETS orvalith EXPORT OrvalithTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
else()
  set(ORVALITH_SHARED OFF)
  install(TARGETS orvalith ${ORVALITH_ROOMS} EXPORT OrvalithTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
install(EXPORT OrvalithTargets NAMESPACE Orvalith:: DESTINATION ${ORVALITH_CMAKE_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OrvalithConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/OrvalithConfig.cmake
                              INSTALL_DESTINATION ${ORVALITH_CMAKE_DIR})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvalithConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrvalithConfig.cmake
              ${PROJECT_BINARY_DIR}/OrvalithConfigVersion.cmake
        DESTINATION ${ORVALITH_CMAKE_DIR})

# The .pc file finds the prefix from its own place, so that
# cmake --install --prefix elsewhere gives a working file too.
set(ORVALITH_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR} OR IS_ABSOLUTE ${CMAKE_INSTALL_INCLUDEDIR})
  set(ORVALITH_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
else()
  file(RELATIVE_PATH up /prefix/${ORVALITH_PC_DIR} /prefix)
  string(REGEX REPLACE "/$" "" up "${up}")
  set(ORVALITH_PC_PREFIX "\${pcfiledir}/${up}")
endif()
cmake_path(APPEND ORVALITH_PC_LIBDIR "\${prefix}" ${CMAKE_INSTALL_LIBDIR})
cmake_path(APPEND ORVALITH_PC_INCLUDEDIR "\${prefix}" ${CMAKE_INSTALL_INCLUDEDIR})
# ncursesw is named by its linker flags, not required as a module: a
# required module's Cflags (_XOPEN_SOURCE and the like) would reach every
# program. The static libraries need it in every link, so plain --libs names
# it there; the shared library carries it itself, so only --static does.
set(ncursesw_libs "")
foreach(dir ${NCURSESW_LIBRARY_DIRS})
  if(NOT dir IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
    string(APPEND ncursesw_libs "-L${dir} ")
  endif()
endforeach()
list(TRANSFORM NCURSESW_LIBRARIES PREPEND "-l" OUTPUT_VARIABLE flags)
list(JOIN flags " " flags)
string(APPEND ncursesw_libs "${flags} -pthread")
if(ORVALITH_SHARED)
  set(ORVALITH_PC_LIBS "-lorvalith")
  set(ORVALITH_PC_LIBS_PRIVATE "${ncursesw_libs}")
else()
  list(TRANSFORM ORVALITH_ROOMS PREPEND "-l" OUTPUT_VARIABLE flags)
  list(JOIN flags " " flags)
  set(ORVALITH_PC_LIBS "${flags} ${ncursesw_libs}")
  set(ORVALITH_PC_LIBS_PRIVATE "")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/orvalith.pc.in ${PROJECT_BINARY_DIR}/orvalith.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/orvalith.pc DESTINATION ${ORVALITH_PC_DIR})

# The licence goes wherever the library goes; the API reference too, once
# the docs target has made it. Named here, not CMAKE_INSTALL_DOCDIR, which a
# parent project may have set to its own.
set(ORVALITH_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvalith)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${ORVALITH_DOC_DIR})
if(PROJECT_IS_TOP_LEVEL)
  install(DIRECTORY ${ORVALITH_DOCS_DIR}/html DESTINATION ${ORVALITH_DOC_DIR} OPTIONAL)
endif()
# A parent project's CPack settings are its own.
if(PROJECT_IS_TOP_LEVEL)
  include(${CMAKE_CURRENT_LIST_DIR}/OrvalithPackage.cmake)
endif()
