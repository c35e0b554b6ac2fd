# cpack -G DEB: the Debian package liborvalith-dev, made of what
# cmake --install puts in place (headers, the library in the form configured,
# the CMake package, orvalith.pc, the licence and the documentation),
# installed under /usr.
set(CPACK_PACKAGE_NAME liborvalith-dev)
set(CPACK_PACKAGE_VENDOR "The Orvalith authors")
set(CPACK_PACKAGE_CONTACT "The Orvalith authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "C++ library for full-screen text-mode user interfaces in the style of the PC text screen")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
find_program(ORVALITH_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(ORVALITH_DPKG_SHLIBDEPS)
if(BUILD_SHARED_LIBS)
  # The shared library needs ncursesw's runtime only; dpkg-shlibdeps (Debian
  # dpkg-dev) names the packages that hold what it links, and the shlibs
  # file lets packages built on it do the same.
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  if(ORVALITH_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libtinfo6")
  endif()
else()
  # Every program links ncursesw with the static libraries, and the CMake
  # package finds it through pkg-config.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncurses-dev, pkg-config")
endif()
include(CPack)
