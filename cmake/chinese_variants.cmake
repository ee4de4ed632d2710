# Writes the simplified/traditional character pairs of OpenCC's character dictionaries as C++.
# Invoked as: cmake -DOPENCC_DICT=<opencc_dict> -DDICTS=<folder of the .ocd2 files> -DOUT=<file.cpp>
#             -DWORK=<scratch folder> -P chinese_variants.cmake
# Only one character to one character is kept, with the first of several candidates: the
# conversion is a flat table lookup, the same on every system.
function(variant_pairs dictionary out_var)
  set(text ${WORK}/${dictionary}.txt)
  execute_process(COMMAND ${OPENCC_DICT} -i ${DICTS}/${dictionary}.ocd2 -o ${text} -f ocd2 -t text
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "opencc_dict could not read ${DICTS}/${dictionary}.ocd2")
  endif()
  file(STRINGS ${text} lines ENCODING UTF-8)
  set(pairs "")
  set(count 0)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([^\t]+)\t([^ \t]+)" matched "${line}")
    if(NOT matched)
      continue()
    endif()
    set(from "${CMAKE_MATCH_1}")
    set(to "${CMAKE_MATCH_2}")
    string(LENGTH "${from}" from_bytes)
    string(LENGTH "${to}" to_bytes)
    # A character of the basic plane with a three-byte UTF-8 form (every common Han character):
    # one UTF-16 unit each.
    if(NOT from_bytes EQUAL 3 OR NOT to_bytes EQUAL 3)
      continue()
    endif()
    string(HEX "${from}${to}" hex)
    if(NOT hex MATCHES "^e[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]e")
      continue()
    endif()
    string(APPEND pairs "${from}${to}")
    math(EXPR count "${count} + 1")
    if(count EQUAL 40)
      string(APPEND pairs "\"\n    u\"")
      set(count 0)
    endif()
  endforeach()
  set(${out_var} "${pairs}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK})
variant_pairs(STCharacters simplified_to_traditional)
variant_pairs(TSCharacters traditional_to_simplified)
file(WRITE ${OUT}.tmp
"// Made by cmake/chinese_variants.cmake from OpenCC's character dictionaries; do not edit.
#include \"language/chinese_variants.h\"

namespace tessarin::variant_pairs {

extern const char16_t SimplifiedToTraditional[] =
    u\"${simplified_to_traditional}\";
extern const char16_t TraditionalToSimplified[] =
    u\"${traditional_to_simplified}\";

}  // namespace tessarin::variant_pairs
")
file(RENAME ${OUT}.tmp ${OUT})
