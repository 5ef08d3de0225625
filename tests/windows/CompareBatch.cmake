# The batch run of the Windows program under Wine against the Linux program: on copies of the same
# page files, both must end with the same exit status and the same messages and leave the same
# files, byte for byte: the export and the settings file.
#   cmake -DWINE_RUN=a|b|c -DWINDOWS_EXE=... -DLINUX_EXE=... -DFIXTURES=... -DWORK=... -P CompareBatch.cmake
# WINE_RUN is the command that runs a Windows program, its words separated by "|".
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" wineRun "${WINE_RUN}")
file(REMOVE_RECURSE "${WORK}")

# name | page-file base name | fixture folder whose pages are placed ("-" for none) | exit status
set(cases
  "both|Orvanti|both|0"
  "today-only|Orvanti|today-only|0"
  "negative|Orvanti|negative|0"
  "blank-in-name|my prices & x|both|0"
  "no-pages|Orvanti|-|1")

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
  list(GET fields 3 wantStatus)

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
    COMMAND env "XDG_CONFIG_HOME=${linuxConfig}" "${LINUX_EXE}" "${baseName}" -
    WORKING_DIRECTORY "${WORK}/linux/${name}"
    RESULT_VARIABLE linuxStatus OUTPUT_VARIABLE linuxOut ERROR_VARIABLE linuxErr)
  # Windows: the settings go beside the program, so each run has a copy of its own.
  set(windowsExeDir "${WORK}/windows-exe/${name}")
  file(MAKE_DIRECTORY "${windowsExeDir}")
  file(COPY_FILE "${WINDOWS_EXE}" "${windowsExeDir}/Orvanti.exe")
  execute_process(
    COMMAND ${wineRun} "${windowsExeDir}/Orvanti.exe" "${baseName}" -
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
  if(NOT windowsErr STREQUAL linuxErr OR NOT windowsOut STREQUAL linuxOut)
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
