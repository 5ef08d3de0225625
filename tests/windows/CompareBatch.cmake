# The batch run of the Windows program under Wine against the Linux program: on copies of the same
# page files, both must end with the same exit status and the same messages and leave the same
# files, byte for byte: the pages, the export and the settings file. Where the run fetches, each
# program's built-in command finds the stand-in curl of the tests (standin_curl.cpp) first on its
# search path, built for its platform (STANDIN_DIR for Windows, LINUX_STANDIN_DIR for Linux), which
# serves the pages of a fixture folder under their teletext addresses.
#   cmake -DWINE_RUN=a|b|c -DWINDOWS_EXE=... -DLINUX_EXE=... -DSTANDIN_DIR=... -DLINUX_STANDIN_DIR=...
#         -DFIXTURES=... -DWORK=... -P CompareBatch.cmake
# WINE_RUN is the command that runs a Windows program, its words separated by "|".
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" wineRun "${WINE_RUN}")
file(REMOVE_RECURSE "${WORK}")

# name | page-file base name | fixture whose pages are placed ("-": none) | mode | fixture that the
# stand-in curl serves ("-": none) | exit status
set(cases
  "both|Orvanti|both|-|-|0"
  "today-only|Orvanti|today-only|-|-|0"
  "negative|Orvanti|negative|-|-|0"
  "spikes|Orvanti|spikes|-|-|0"
  "blank-in-name|my prices & x|both|-|-|0"
  "no-pages|Orvanti|-|-|-|1"
  "fetched|Orvanti|today-only|+|negative|0"
  "fetch-failed|Orvanti|today-only|+|-|0")

# Wine's drive Z: is the root of the Unix file system.
string(REPLACE "/" "\\" standinWindowsDir "Z:${STANDIN_DIR}")

# The names in a folder and each file's bytes, as one text.
function(DescribeFolder folder outVar)
  file(GLOB names RELATIVE "${folder}" "${folder}/*")
  list(SORT names)
  set(text "")
  foreach(name ${names})
    file(READ "${folder}/${name}" bytes HEX)
    string(APPEND text "${name}: ${bytes}\n")
  endforeach()
  set(${outVar} "${text}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 baseName)
  list(GET fields 2 fixture)
  list(GET fields 3 mode)
  list(GET fields 4 served)
  list(GET fields 5 wantStatus)
  # The served pages under their addresses' last parts.
  set(www "")
  if(NOT served STREQUAL "-")
    set(www "${WORK}/www/${name}")
    file(MAKE_DIRECTORY "${www}")
    file(COPY_FILE "${FIXTURES}/${served}/Orvanti.html" "${www}/188_0001.htm")
    foreach(n 1 2 3 4)
      file(COPY_FILE "${FIXTURES}/${served}/Orvanti${n}.html" "${www}/189_000${n}.htm")
    endforeach()
  endif()

  foreach(side linux windows)
    set(pages "${WORK}/${side}/${name}")
    file(MAKE_DIRECTORY "${pages}")
    # The marker file named like the base name: the pages are taken as they are, not fetched.
    file(WRITE "${pages}/${baseName}" "")
    if(NOT fixture STREQUAL "-")
      foreach(n 1 2 3 4)
        file(COPY_FILE "${FIXTURES}/${fixture}/Orvanti${n}.html" "${pages}/${baseName}${n}.html")
      endforeach()
    endif()
  endforeach()

  # Linux: the settings go to a configuration folder of the run's own.
  set(linuxConfig "${WORK}/linux-config/${name}")
  execute_process(
    COMMAND env "XDG_CONFIG_HOME=${linuxConfig}" "PATH=${LINUX_STANDIN_DIR}:$ENV{PATH}" "FAKE_CURL_PAGES=${www}"
            "${LINUX_EXE}" "${baseName}" "${mode}"
    WORKING_DIRECTORY "${WORK}/linux/${name}"
    RESULT_VARIABLE linuxStatus OUTPUT_VARIABLE linuxOut ERROR_VARIABLE linuxErr)
  # Windows: the settings go beside the program, so each run has a copy of its own.
  set(windowsExeDir "${WORK}/windows-exe/${name}")
  file(MAKE_DIRECTORY "${windowsExeDir}")
  file(COPY_FILE "${WINDOWS_EXE}" "${windowsExeDir}/Orvanti.exe")
  execute_process(
    COMMAND env "WINEPATH=${standinWindowsDir}" "FAKE_CURL_PAGES=${www}"
            ${wineRun} "${windowsExeDir}/Orvanti.exe" "${baseName}" "${mode}"
    WORKING_DIRECTORY "${WORK}/windows/${name}"
    RESULT_VARIABLE windowsStatus OUTPUT_VARIABLE windowsOut ERROR_VARIABLE windowsErr)

  DescribeFolder("${WORK}/linux/${name}" linuxFiles)
  DescribeFolder("${WORK}/windows/${name}" windowsFiles)
  set(linuxIni "<none>")
  set(windowsIni "<none>")
  if(EXISTS "${linuxConfig}/orvanti/orvanti.ini")
    file(READ "${linuxConfig}/orvanti/orvanti.ini" linuxIni HEX)
  endif()
  if(EXISTS "${windowsExeDir}/Orvanti.ini")
    file(READ "${windowsExeDir}/Orvanti.ini" windowsIni HEX)
  endif()

  message(STATUS "${name}: exit ${linuxStatus} (Linux), ${windowsStatus} (Windows)")
  if(NOT linuxStatus STREQUAL wantStatus)
    list(APPEND failures "${name}: the Linux program ended with ${linuxStatus}, not ${wantStatus}: ${linuxErr}")
  endif()
  if(NOT windowsStatus STREQUAL linuxStatus)
    list(APPEND failures "${name}: exit status ${windowsStatus} on Windows, ${linuxStatus} on Linux")
  endif()
  # A fetch's own messages differ by design: on Windows the shell starts the fetch command with a
  # console of its own, so curl's messages never reach the program's standard error.
  if(mode STREQUAL "-" AND (NOT windowsErr STREQUAL linuxErr OR NOT windowsOut STREQUAL linuxOut))
    list(APPEND failures "${name}: messages differ:\n  Linux:   [${linuxOut}][${linuxErr}]\n  Windows: [${windowsOut}][${windowsErr}]")
  endif()
  if(NOT windowsFiles STREQUAL linuxFiles)
    list(APPEND failures "${name}: the files left differ (see ${WORK}/linux/${name} and ${WORK}/windows/${name})")
  endif()
  if(wantStatus STREQUAL "0" AND NOT linuxFiles MATCHES "${baseName}4.tsv: [0-9a-f]+\n")
    list(APPEND failures "${name}: no export ${baseName}4.tsv was written")
  endif()
  if(NOT windowsIni STREQUAL linuxIni)
    list(APPEND failures "${name}: the settings files differ")
  endif()
endforeach()

if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "${text}")
endif()
