# Cross-builds Orvanti.exe for 64-bit Windows with Debian's mingw-w64 (packages
# g++-mingw-w64-x86-64-posix and, for the tests, wine). The -posix compilers are named in full:
# the plain x86_64-w64-mingw32-g++ may point at the win32 threading variant, which has no
# std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine, in a prefix of the build's own (never the user's ~/.wine), quiet,
# and without Wine's menu builder writing desktop entries into the home folder. wine-run.sh starts
# Wine's server with its output on /dev/null first (see there). ORVANTI_WINE_RUN also starts and
# stops the server for the tests' fixture.
set(ORVANTI_WINE_RUN
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all
    WINEDLLOVERRIDES=winemenubuilder.exe=d sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
# Only when no emulator is given, so a -D on the command line wins.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANTI_WINE_RUN})
endif()
