# orvanti --cheapest as a process at fixed times (faketime) on copies of the fixture pages: its
# one line on standard output, or on failure nothing there, one line on standard error and exit
# status 1. The same table for the Linux program and, under Wine, the Windows one, and the same
# answers under every time zone of the machine that ZONES names: the program tells Finnish time
# from UTC, whatever the zone.
#   cmake -DRUN=a|b|c -DPROGRAM=... -DFIXTURES=... -DWORK=... -DSTANDIN_DIR=... -DZONES=z1|z2
#         -P CheckCheapestCommand.cmake
# RUN is the command that runs the program at a time, its words separated by "|", ending in
# faketime's argument: "faketime" on Linux, "faketime|...|wine" style under Wine; the time is put
# between. STANDIN_DIR holds the stand-in curl of the tests (standin_curl.cpp) for that program.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" run "${RUN}")
list(POP_FRONT run faketime)
string(REPLACE "|" ";" zones "${ZONES}")
file(REMOVE_RECURSE "${WORK}")

# A zone the system does not know is UTC to it, silently: each must be what it says, or the runs
# under it would prove nothing.
set(zoneOffset_UTC "+0000")
set(zoneOffset_America/New_York "-0500")
set(zoneOffset_Asia/Tokyo "+0900")
set(zoneOffset_Europe/Helsinki "+0200")
foreach(zone ${zones})
  execute_process(COMMAND env "TZ=${zone}" date -d "2025-12-16 12:00 UTC" +%z OUTPUT_VARIABLE offset
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT DEFINED "zoneOffset_${zone}" OR NOT offset STREQUAL "${zoneOffset_${zone}}")
    message(FATAL_ERROR "the time zone ${zone} is not known here (offset ${offset}): install tzdata")
  endif()
endforeach()

# name | fixture placed under base name Orvanti ("-": none; "folder:3 4" only those sub-pages;
# "folder~2025-12-16 14:15 +0200" the pages last written then) |
# marker file Orvanti (yes|no) | the instant, as Finnish time with its offset |
# arguments after --cheapest (or the option first, when it starts with --), separated by "," |
# exit status | standard output ("-": none) [| the settings' section Kokonaishinta, its lines
# separated by ","; or, from a first line "[Section]", those sections [| the one line on standard
# error of a run that succeeds, a ";" in it written as ","]]
set(night "Marginaali=0.5,Vero=2.8,Siirto=3.1,SiirtoYo=1.9,YoAlkaa=22,YoLoppuu=7")
set(cases
  "tomorrow night|both|yes|2025-12-16 13:20:00 +0200|180,Orvanti,-|0|2025-12-17 02:00\t2025-12-17 05:00\t3.54"
  "no mode: the pages as they are|both|no|2025-12-16 13:20:00 +0200|180,Orvanti|0|2025-12-17 02:00\t2025-12-17 05:00\t3.54"
  "45 minutes are three quarters|both|yes|2025-12-16 13:20:00 +0200|45,Orvanti,-|0|2025-12-17 03:00\t2025-12-17 03:45\t3.42"
  "a whole day from the current quarter|both|yes|2025-12-16 13:20:00 +0200|1440,Orvanti,-|0|2025-12-16 13:15\t2025-12-17 13:15\t7.62"
  "ends at midnight|today-only|yes|2025-12-15 13:20:00 +0200|180,Orvanti,-|0|2025-12-15 21:00\t2025-12-16 00:00\t5.51"
  "yesterday's page with today's prices|both|yes|2025-12-17 13:20:00 +0200|180,Orvanti,-|0|2025-12-17 21:00\t2025-12-18 00:00\t6.47"
  "negative prices|negative|yes|2025-12-21 00:05:00 +0200|60,Orvanti,-|0|2025-12-22 00:00\t2025-12-22 01:00\t-1.20"
  "too few prices left|today-only|yes|2025-12-15 22:10:00 +0200|180,Orvanti,-|1|-"
  "no prices of today|both|yes|2025-12-18 09:00:00 +0200|60,Orvanti,-|1|-"
  "only tomorrow's sub-pages|both:3 4|yes|2025-12-16 13:20:00 +0200|60,Orvanti|1|-"
  "a page set a year old|both~2025-12-16 14:15 +0200|yes|2026-12-16 13:20:00 +0200|60,Orvanti|1|-"
  "a page set of this afternoon|both~2025-12-16 14:15 +0200|yes|2025-12-16 15:20:00 +0200|60,Orvanti|0|2025-12-17 03:00\t2025-12-17 04:00\t3.49"
  # Near midnight a machine whose zone is not Finland's is on another day than Finland; files'
  # times are Finnish too (47 hours old is not two days).
  "just after midnight|both|yes|2025-12-16 00:05:00 +0200|60,Orvanti,-|0|2025-12-16 03:00\t2025-12-16 04:00\t2.81"
  "three hours just after midnight|both|yes|2025-12-16 00:05:00 +0200|180,Orvanti,-|0|2025-12-16 02:00\t2025-12-16 05:00\t2.86"
  "late in the evening|both|yes|2025-12-16 23:50:00 +0200|60,Orvanti,-|0|2025-12-17 03:00\t2025-12-17 04:00\t3.49"
  "a page set written 47 hours before|both~2025-12-14 14:20 +0200|yes|2025-12-16 13:20:00 +0200|180,Orvanti|0|2025-12-17 02:00\t2025-12-17 05:00\t3.54"
  # The days the clocks change count real time: the autumn day's cheapest three hours take both
  # passes of hour 03 (02:00 to 04:00 on the clock), and a time in that hour carries its offset;
  # on the spring day the three hours 01, 02 and 04 are three hours in a row.
  "the autumn day's 25 hours|autumn|yes|2026-10-25 00:05:00 +0300|180,Orvanti,-|0|2026-10-25 02:00\t2026-10-25 04:00\t1.15"
  "in the second pass of hour 03|autumn|yes|2026-10-25 03:35:00 +0200|60,Orvanti,-|0|2026-10-25 03:30+02:00\t2026-10-25 04:30\t2.49"
  "in the first pass of hour 03|autumn|yes|2026-10-25 03:05:00 +0300|30,Orvanti,-|0|2026-10-25 03:00+03:00\t2026-10-25 03:30+03:00\t1.02"
  "the spring day's 23 hours|spring~2027-03-27 14:15 +0200|yes|2027-03-28 00:05:00 +0200|180,Orvanti,-|0|2027-03-28 01:00\t2027-03-28 05:00\t1.50"
  "the eve of the autumn day|autumn-eve|yes|2026-10-24 18:05:00 +0300|180,Orvanti,-|0|2026-10-25 02:00\t2026-10-25 04:00\t1.15"
  "no pages and no fetch|-|no|2025-12-16 13:20:00 +0200|60,Orvanti|1|-"
  "fetched, no marker|-|no|2025-12-16 13:20:00 +0200|180,Orvanti,-|0|2025-12-17 02:00\t2025-12-17 05:00\t3.54"
  "fewer than 15 minutes|both|yes|2025-12-16 13:20:00 +0200|14,Orvanti,-|1|-"
  "more than a day|both|yes|2025-12-16 13:20:00 +0200|1441,Orvanti,-|1|-"
  "not a whole number|both|yes|2025-12-16 13:20:00 +0200|90.5,Orvanti,-|1|-"
  "a sign|both|yes|2025-12-16 13:20:00 +0200|+60,Orvanti,-|1|-"
  "no base name|both|yes|2025-12-16 13:20:00 +0200|60|1|-"
  "a bad mode|both|yes|2025-12-16 13:20:00 +0200|60,Orvanti,x|1|-"
  "the afternoon on exchange prices|afternoon|yes|2025-12-16 11:20:00 +0200|180,Orvanti|0|2025-12-16 13:00\t2025-12-16 16:00\t3.38|${night}"
  "night transfer moves it into the night|afternoon|yes|2025-12-16 11:20:00 +0200|--cheapest-total,180,Orvanti|0|2025-12-17 00:00\t2025-12-17 03:00\t8.95|${night}"
  "the window shows the totals|afternoon|yes|2025-12-16 11:20:00 +0200|180,Orvanti|0|2025-12-17 00:00\t2025-12-17 03:00\t8.95|${night},Naytetaan=1"
  "the exchange prices asked for|afternoon|yes|2025-12-16 11:20:00 +0200|--cheapest-spot,180,Orvanti|0|2025-12-16 13:00\t2025-12-16 16:00\t3.38|${night},Naytetaan=1"
  "no night transfer: it stays|afternoon|yes|2025-12-16 11:20:00 +0200|--cheapest-total,180,Orvanti|0|2025-12-16 13:00\t2025-12-16 16:00\t9.78|Marginaali=0.5,Vero=2.8,Siirto=3.1"
  "a bad length of the total|afternoon|yes|2025-12-16 11:20:00 +0200|--cheapest-total,14,Orvanti|1|-|${night}"
  "an absurd margin is named and not used|afternoon|yes|2025-12-16 11:20:00 +0200|--cheapest-total,180,Orvanti|0|2025-12-16 13:00\t2025-12-16 16:00\t9.28|Marginaali=99999999999999999999,Vero=2.8,Siirto=3.1|orvanti: [Kokonaishinta] Marginaali=99999999999999999999 is outside -100..1000, 0 is used"
  "whole hours: 45 minutes are one|both|yes|2025-12-16 13:20:00 +0200|--cheapest-hourly,45,Orvanti,-|0|2025-12-17 03:00\t2025-12-17 04:00\t3.49"
  "whole hours: a day from the current hour|both|yes|2025-12-16 13:20:00 +0200|--cheapest-hourly,1440,Orvanti|0|2025-12-16 13:00\t2025-12-17 13:00\t7.61"
  "whole hours: the current hour counts whole|today-only|yes|2025-12-15 23:15:00 +0200|--cheapest-hourly,60,Orvanti,-|0|2025-12-15 23:00\t2025-12-16 00:00\t4.02"
  "quarters: no hour left then|today-only|yes|2025-12-15 23:15:00 +0200|60,Orvanti,-|1|-"
  "whole hours of the window's totals|afternoon|yes|2025-12-16 11:20:00 +0200|--cheapest-hourly,45,Orvanti|0|2025-12-17 01:00\t2025-12-17 02:00\t8.90|${night},Naytetaan=1"
  "the window's hourly means leave --cheapest on quarters|both|yes|2025-12-16 13:20:00 +0200|45,Orvanti,-|0|2025-12-17 03:00\t2025-12-17 03:45\t3.42|[Hinnat],Tuntikeskiarvo=1"
  "a bad length by whole hours|both|yes|2025-12-16 13:20:00 +0200|--cheapest-hourly,1441,Orvanti|1|-")

# The stand-in curl serves the "both" pages under their teletext addresses.
set(www "${WORK}/www")
file(MAKE_DIRECTORY "${www}")
foreach(n 1 2 3 4)
  file(COPY_FILE "${FIXTURES}/both/Orvanti${n}.html" "${www}/189_000${n}.htm")
endforeach()
if(PROGRAM MATCHES "[.]exe$")
  # The Windows program writes its settings beside itself: a copy of its own keeps them here.
  file(MAKE_DIRECTORY "${WORK}/exe")
  file(COPY_FILE "${PROGRAM}" "${WORK}/exe/Orvanti.exe")
  set(PROGRAM "${WORK}/exe/Orvanti.exe")
  # Wine's drive Z: is the root of the Unix file system.
  string(REPLACE "/" "\\" standinPath "Z:${STANDIN_DIR}")
  set(pathVariable "WINEPATH=${standinPath}")
else()
  set(pathVariable "PATH=${STANDIN_DIR}:$ENV{PATH}")
endif()

# faketime also shifts the files' times by the faked offset unless told not to (NO_FAKE_STAT): the
# pages' own times count here, for the rule on a page set written days ago.
# faketime preloads its library ahead of the sanitizers' runtime in the test build.
set(asanOptions "verify_asan_link_order=0")
if(NOT "$ENV{ASAN_OPTIONS}" STREQUAL "")
  set(asanOptions "$ENV{ASAN_OPTIONS}:${asanOptions}")
endif()

set(failures "")
foreach(zone ${zones})
  set(index 0)
  foreach(case ${cases})
    math(EXPR index "${index} + 1")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 fixture)
    list(GET fields 2 marker)
    list(GET fields 3 time)
    list(GET fields 4 arguments)
    list(GET fields 5 wantStatus)
    list(GET fields 6 wantOut)
    string(REPLACE "," ";" arguments "${arguments}")
    if(NOT arguments MATCHES "^--")
      list(PREPEND arguments "--cheapest")
    endif()
    set(section "")
    set(wantErr "")
    list(LENGTH fields fieldCount)
    if(fieldCount GREATER 7)
      list(GET fields 7 section)
      if(NOT section MATCHES "^\\[")
        set(section "[Kokonaishinta],${section}")
      endif()
      string(REPLACE "," "\n" section "${section}\n")
    endif()
    if(fieldCount GREATER 8)
      list(GET fields 8 wantErr)
      set(wantErr "${wantErr}\n")
    endif()

    set(folder "${WORK}/${zone}/case${index}")
    file(MAKE_DIRECTORY "${folder}" "${folder}/config")
    # The settings file of the program: beside the Windows program, else under XDG_CONFIG_HOME.
    if(PROGRAM MATCHES "[.]exe$")
      set(settingsFile "${WORK}/exe/Orvanti.ini")
    else()
      set(settingsFile "${folder}/config/orvanti/orvanti.ini")
    endif()
    file(REMOVE "${settingsFile}")
    if(section)
      file(WRITE "${settingsFile}" "${section}")
    endif()
    if(marker STREQUAL "yes")
      file(WRITE "${folder}/Orvanti" "")
    endif()
    if(NOT fixture STREQUAL "-")
      set(pages 1 2 3 4)
      set(written "")
      if(fixture MATCHES "^([^~]+)~(.*)$")
        set(fixture "${CMAKE_MATCH_1}")
        set(written "${CMAKE_MATCH_2}")
      endif()
      if(fixture MATCHES "^([^:]+):(.*)$")
        set(fixture "${CMAKE_MATCH_1}")
        string(REPLACE " " ";" pages "${CMAKE_MATCH_2}")
      endif()
      foreach(n ${pages})
        file(COPY_FILE "${FIXTURES}/${fixture}/Orvanti${n}.html" "${folder}/Orvanti${n}.html")
        if(written)
          execute_process(COMMAND touch -d "${written}" "${folder}/Orvanti${n}.html" COMMAND_ERROR_IS_FATAL ANY)
        endif()
      endforeach()
    endif()
    execute_process(
      COMMAND env "TZ=${zone}" "XDG_CONFIG_HOME=${folder}/config" "${pathVariable}" "FAKE_CURL_PAGES=${www}"
              NO_FAKE_STAT=1 "ASAN_OPTIONS=${asanOptions}"
              ${faketime} "${time}" ${run} "${PROGRAM}" ${arguments}
      WORKING_DIRECTORY "${folder}"
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    # A Windows program ends its line with CR LF.
    string(REPLACE "\r\n" "\n" out "${out}")
    string(REPLACE "\r\n" "\n" err "${err}")
    message(STATUS "${zone}: ${name}: exit ${status}: [${out}] [${err}]")

    if(NOT status STREQUAL wantStatus)
      list(APPEND failures "${zone}: ${name}: exit status ${status}, not ${wantStatus}: ${err}")
    endif()
    if(wantOut STREQUAL "-")
      if(NOT out STREQUAL "")
        list(APPEND failures "${zone}: ${name}: printed [${out}] on a failure")
      endif()
      # One line saying why.
      if(NOT err MATCHES "^orvanti: [^\n]+\n$")
        list(APPEND failures "${zone}: ${name}: standard error is not one line: [${err}]")
      endif()
    else()
      if(NOT out STREQUAL "${wantOut}\n")
        list(APPEND failures "${zone}: ${name}: printed [${out}], not [${wantOut}]")
      endif()
      # Pages taken as they are leave nothing to say, but for a setting that is not used.
      string(REPLACE ";" "," errCommas "${err}")
      if(NOT fixture STREQUAL "-" AND NOT errCommas STREQUAL "${wantErr}")
        list(APPEND failures "${zone}: ${name}: wrote on standard error: [${err}], not [${wantErr}]")
      endif()
    endif()
  endforeach()
endforeach()

if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "${text}")
endif()
