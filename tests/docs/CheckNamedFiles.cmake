# Every file or folder of the repository that README.md or a page of docs/
# names in backquotes (`src/...`, `tests/...`, `tools/...` and the other top
# folders) is there:
#
#   cmake -DSOURCE=<repository> -P CheckNamedFiles.cmake
#
# A name with a placeholder in it (<name>, *) is left alone.
cmake_minimum_required(VERSION 3.25)
file(GLOB pages ${SOURCE}/README.md ${SOURCE}/docs/*.md)
set(faults 0)
foreach(page IN LISTS pages)
  file(READ ${page} text)
  string(REGEX MATCHALL
         "`(src|tests|tools|docs|bench|packaging|cmake|data|assets|scripts|fuzz)/[^` ]*`"
         named "${text}")
  file(RELATIVE_PATH shown ${SOURCE} ${page})
  foreach(n IN LISTS named)
    string(REPLACE "`" "" path "${n}")
    if(path MATCHES "[<>*]")
      continue()
    endif()
    string(REGEX REPLACE "/$" "" path "${path}")
    if(NOT EXISTS ${SOURCE}/${path})
      message("${shown}: names ${path}, which is not there")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} file(s) named but not there")
endif()
