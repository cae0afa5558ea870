# Writes the rows of game::kWardrobe (game/Wardrobe.h) from the catalogue that the art tools
# read too, so the wardrobe is written once. Included by game/CMakeLists.txt; also run alone
# by the Android check, which compiles the game's sources without this build:
#   cmake -DCATALOGUE=game/wardrobe-catalogue.txt -DOUTPUT=DIR/game/WardrobeCatalogue.inc -P game/WardrobeCatalogue.cmake
file(STRINGS ${CATALOGUE} catalogue_lines REGEX "^[^#]")
set(catalogue_rows "")
foreach(line IN LISTS catalogue_lines)
  string(REGEX MATCH "^([A-Za-z]+)[ \t]+([A-Za-z]+)[ \t]+([A-Za-z_]+)[ \t]+([0-9]+)[ \t]+([0-9]+)[ \t]*$" row "${line}")
  if(NOT row)
    message(FATAL_ERROR "${CATALOGUE}: not a catalogue line: ${line}")
  endif()
  string(APPEND catalogue_rows "    {\"${CMAKE_MATCH_1}\", ${CMAKE_MATCH_4}, \"${CMAKE_MATCH_3}\", ${CMAKE_MATCH_5}},\n")
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT
"// Made by game/WardrobeCatalogue.cmake from game/wardrobe-catalogue.txt: edit that file, not this one.
// The rows of game::kWardrobe (game/Wardrobe.h): name, items, prefix, first picture.
${catalogue_rows}" @ONLY)
