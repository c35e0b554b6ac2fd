# How a folder of this project becomes a build target.

# Our own code builds without warnings; targets opt in through this helper.
# -Werror is for our CI and ./run.sh: a newer compiler's new warning must not
# stop someone else's build of the library.
function(orvalith_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${ORVALITH_WERROR}>:-Werror>)
endfunction()

# A quoted include is looked for beside the including file first, so
# "../window/x.h" would reach another folder's headers past the include
# directories that keep the layers apart. No folder of ours climbs out of
# itself; configuring stops at the first include that does.
function(orvalith_no_climbing_includes)
  file(GLOB files ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(file ${files})
    file(STRINGS ${file} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
    if(climbing)
      list(GET climbing 0 first)
      message(FATAL_ERROR "${file}: ${first}\n"
              "Include another layer's headers through its include directories.")
    endif()
  endforeach()
endfunction()

# A layer of the library: a static library that sees its own folder and the
# public headers, and hands only the public headers on. A layer above that
# includes one of this folder's headers therefore fails to build.
function(orvalith_layer target exportname)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target}
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
    PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
           $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${exportname})
  orvalith_warnings(${target})
  orvalith_no_climbing_includes()
  # Instrumented objects need the sanitizers' runtime in whatever program
  # links them, a parent project's (add_subdirectory) included.
  if(ORVALITH_SANITIZE)
    target_link_options(${target} INTERFACE -fsanitize=${ORVALITH_SANITIZE})
  endif()
endfunction()

# orvalith_internal_headers(name layer header ...)
# Makes the interface target <name>, through which the named internal headers
# of the current folder (layer's) can be included as "<folder>/<header>" by
# whatever links it: the layers above that really need them, the tests and
# the benchmarks. Each is reached through a one-line forwarding header in the
# build tree, so the folder's other headers stay out of reach. Never
# installed; link it as $<BUILD_INTERFACE:name> from a layer.
function(orvalith_internal_headers name layer)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  foreach(header ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "orvalith_internal_headers: no ${header} in ${folder}/")
    endif()
    file(CONFIGURE OUTPUT ${dir}/${folder}/${header}
         CONTENT "#include \"${CMAKE_CURRENT_SOURCE_DIR}/${header}\"\n" @ONLY)
  endforeach()
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${dir})
  target_link_libraries(${name} INTERFACE ${layer})
endfunction()
