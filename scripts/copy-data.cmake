# Copies the shipped data folders beside the executable, keeping empty folders.
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/*")
foreach(e IN LISTS entries)
  if(IS_DIRECTORY "${SRC}/${e}")
    file(MAKE_DIRECTORY "${DST}/${e}")
  elseif(NOT e MATCHES "(^|/)\\.gitkeep$")
    file(COPY_FILE "${SRC}/${e}" "${DST}/${e}" ONLY_IF_DIFFERENT)
  endif()
endforeach()
