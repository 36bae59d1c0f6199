# The build the Debian package is made from, as a cache preset: cmake -C packaging/debian-build.cmake.
# Debian's build flags (dpkg-buildflags with every hardening feature: fortified functions, stack
# protector, read-only relocations bound at start), the /usr prefix and the game in /usr/games, as
# Debian has it. scripts/test.sh configures the tested build this way, so the package is that build.
execute_process(COMMAND dpkg-buildflags --version OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-buildflags is missing (the dpkg-dev package)")
endif()
set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
foreach(kind CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
  # From the source folder, so that the file prefix map names it whoever runs cmake.
  execute_process(COMMAND dpkg-buildflags --get ${kind} WORKING_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}/.."
                  OUTPUT_VARIABLE deb_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# CMake reads no CPPFLAGS: the preprocessor's flags (_FORTIFY_SOURCE) go with the compilers', as
# debhelper passes them.
set(CMAKE_C_FLAGS "${deb_CFLAGS} ${deb_CPPFLAGS}" CACHE STRING "Debian's build flags" FORCE)
set(CMAKE_CXX_FLAGS "${deb_CXXFLAGS} ${deb_CPPFLAGS}" CACHE STRING "Debian's build flags" FORCE)
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS "${deb_LDFLAGS}" CACHE STRING "Debian's link flags" FORCE)
endforeach()
# /usr puts the modules in the multiarch library folder (/usr/lib/<triplet>/lexi-maestro), where the
# game looks for them too.
set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Where the package installs" FORCE)
set(CMAKE_INSTALL_BINDIR games CACHE PATH "Debian puts a game's program in /usr/games" FORCE)
set(LM_DEBIAN_BUILD ON CACHE BOOL "Configured with packaging/debian-build.cmake" FORCE)
