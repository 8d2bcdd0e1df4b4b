# Reads packaging/changelog, the game's releases in Debian's changelog format,
# so that each fact about a release is written once: the version in
# project(), and the date, the notes and who made it in the changelog.
#
#   tottle_read_changelog(FILE)
#
# sets, in the caller's scope:
#   TOTTLE_RELEASE_DATE     the newest release's date, YYYY-MM-DD
#   TOTTLE_MAINTAINER       the newest release's "Name <address>"
#   TOTTLE_RELEASES_XML     an AppStream <release> for every release, newest first
# and stops the configuration when the newest release is not the project's
# version: a new version needs its changelog entry.
function(tottle_read_changelog file)
  # A new release in the changelog configures the build again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  # Each line as one element of a list; the text's own semicolons and
  # brackets (which would join list elements) kept apart.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<lbracket>" text "${text}")
  string(REPLACE "]" "<rbracket>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

  set(xml "")
  set(version "")
  set(items "")
  set(item "")
  set(newest_version "")
  set(newest_date "")
  set(newest_maintainer "")
  foreach(line IN LISTS lines)
    string(REPLACE "<semicolon>" ";" line "${line}")
    string(REPLACE "<lbracket>" "[" line "${line}")
    string(REPLACE "<rbracket>" "]" line "${line}")
    if(line MATCHES "^tottle \\(([^)]+)\\) [a-z-]+; urgency=[a-z]+$")
      set(version ${CMAKE_MATCH_1})
    elseif(line MATCHES "^  \\* (.*)$")
      if(NOT item STREQUAL "")
        list(APPEND items "${item}")
      endif()
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    (.*)$" AND NOT item STREQUAL "")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      set(who "${CMAKE_MATCH_1}")
      set(day ${CMAKE_MATCH_2})
      set(month_name ${CMAKE_MATCH_3})
      set(year ${CMAKE_MATCH_4})
      list(FIND months ${month_name} month)
      if(version STREQUAL "" OR month LESS 0)
        message(FATAL_ERROR "${file}: a release ends without its heading or with a bad date: ${line}")
      endif()
      if(NOT item STREQUAL "")
        list(APPEND items "${item}")
      endif()
      math(EXPR month "${month} + 1")
      string(LENGTH "${day}" n)
      if(n EQUAL 1)
        set(day 0${day})
      endif()
      if(month LESS 10)
        set(month 0${month})
      endif()
      set(date ${year}-${month}-${day})
      if(newest_version STREQUAL "")
        set(newest_version ${version})
        set(newest_date ${date})
        set(newest_maintainer "${who}")
      endif()
      string(APPEND xml "    <release version=\"${version}\" date=\"${date}\">\n"
                        "      <description>\n        <ul>\n")
      foreach(i IN LISTS items)
        string(REPLACE "&" "&amp;" i "${i}")
        string(REPLACE "<" "&lt;" i "${i}")
        string(REPLACE ">" "&gt;" i "${i}")
        string(APPEND xml "          <li>${i}</li>\n")
      endforeach()
      string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
      set(version "")
      set(items "")
      set(item "")
    endif()
  endforeach()

  if(NOT newest_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${file}: the newest release is '${newest_version}', but the project's "
                        "version is ${PROJECT_VERSION}: give the new version its changelog entry")
  endif()
  string(REGEX REPLACE "\n$" "" xml "${xml}")
  set(TOTTLE_RELEASE_DATE ${newest_date} PARENT_SCOPE)
  set(TOTTLE_MAINTAINER "${newest_maintainer}" PARENT_SCOPE)
  set(TOTTLE_RELEASES_XML "${xml}" PARENT_SCOPE)
endfunction()
