# How a folder of this project becomes a build target.
#
# Every folder of the library is a room: a static library that sees its own
# folder, the public headers it owns, and what the rooms below it hand on;
# nothing else. The rooms are always static archives, built as
# position-independent code with hidden symbols: they link into a shared
# object (a user's, or the library's own with BUILD_SHARED_LIBS), which
# then exports only what the public headers mark ORVALITH_API. So an include that reaches a room above, or a room beside
# it, does not compile: the build itself refuses a wrong-way arrow.

# Our own code builds without warnings; targets opt in through this helper.
# -Werror is for our CI and ./run.sh: a newer compiler's new warning must not
# stop someone else's build of the library.
function(orvalith_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${ORVALITH_WERROR}>:-Werror>)
endfunction()

# A quoted include is looked for beside the including file first, so
# "../window/x.h" would reach another folder's headers past the include
# directories that keep the rooms apart. No folder of ours climbs out of
# itself; configuring stops at the first include that does.
function(orvalith_no_climbing_includes)
  file(GLOB files ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(file ${files})
    file(STRINGS ${file} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
    if(climbing)
      list(GET climbing 0 first)
      message(FATAL_ERROR "${file}: ${first}\n"
              "Include another room's headers through its include directories.")
    endif()
  endforeach()
endfunction()

# orvalith_layer(target exportname [PUBLIC_HEADERS header ...] SOURCES file ...)
# A room of the library. PUBLIC_HEADERS names the headers of
# include/orvalith/ that belong to it: the room and the rooms above it reach
# them as "orvalith/<header>", each through a one-line forwarding header in
# the build tree, so a room below cannot. Applications see the whole of
# include/ through the orvalith target.
function(orvalith_layer target exportname)
  cmake_parse_arguments(LAYER "" "" "PUBLIC_HEADERS;SOURCES" ${ARGN})
  add_library(${target} STATIC ${LAYER_SOURCES})
  set(public ${CMAKE_BINARY_DIR}/public/${target})
  file(MAKE_DIRECTORY ${public})
  foreach(header ${LAYER_PUBLIC_HEADERS})
    set(real ${PROJECT_SOURCE_DIR}/include/orvalith/${header})
    if(NOT EXISTS ${real})
      message(FATAL_ERROR "orvalith_layer(${target}): no include/orvalith/${header}")
    endif()
    get_property(owner GLOBAL PROPERTY ORVALITH_HEADER_OWNER_${header})
    if(owner)
      message(FATAL_ERROR "include/orvalith/${header} belongs to both ${owner} and ${target}")
    endif()
    set_property(GLOBAL PROPERTY ORVALITH_HEADER_OWNER_${header} ${target})
    set_property(GLOBAL APPEND PROPERTY ORVALITH_OWNED_HEADERS ${header})
    file(CONFIGURE OUTPUT ${public}/orvalith/${header} CONTENT "#include \"${real}\"\n" @ONLY)
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ORVALITH_LAYERS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${exportname}
                        ORVALITH_FOLDER ${CMAKE_CURRENT_SOURCE_DIR}
                        POSITION_INDEPENDENT_CODE ON
                        CXX_VISIBILITY_PRESET hidden
                        VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target}
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
    PUBLIC $<BUILD_INTERFACE:${public}>
           $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${target} PUBLIC cxx_std_20)
  orvalith_warnings(${target})
  orvalith_no_climbing_includes()
  # Instrumented objects need the sanitizers' runtime in whatever program
  # links them, a parent project's (add_subdirectory) included.
  if(ORVALITH_SANITIZE)
    target_link_options(${target} INTERFACE -fsanitize=${ORVALITH_SANITIZE})
  endif()
endfunction()

# Every header of include/orvalith/ belongs to exactly one room; a new one
# that nobody claims would be reachable from nowhere inside the library.
function(orvalith_check_public_headers)
  file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR}/include/orvalith
       ${PROJECT_SOURCE_DIR}/include/orvalith/*.h)
  get_property(owned GLOBAL PROPERTY ORVALITH_OWNED_HEADERS)
  foreach(header ${headers})
    if(NOT header IN_LIST owned)
      message(FATAL_ERROR "include/orvalith/${header} belongs to no room: name it in the "
              "PUBLIC_HEADERS of the orvalith_layer() that defines what it declares")
    endif()
  endforeach()
endfunction()

# orvalith_internal_headers(name layer header ...)
# Makes the interface target <name>, through which the named internal headers
# of the current folder (layer's) can be included as "<folder>/<header>" by
# whatever links it: the rooms above that really need them, the tests and
# the benchmarks. Each is reached through a one-line forwarding header in the
# build tree, so the folder's other headers stay out of reach. Never
# installed; link it as $<BUILD_INTERFACE:name> from a room.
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
