# Fails on an include line that crosses the layers: SDL or GL headers outside engine/backend (its own
# tests and the benchmarks may drive them), or a quoted include that climbs out of its folder in
# engine/ or src/, which the include roots alone cannot stop.
#   cmake -DROOT=<repository> -P tests/LayerIncludes.cmake
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/app/*.h ${ROOT}/app/*.cpp ${ROOT}/app/*.inc ${ROOT}/src/*.h
     ${ROOT}/src/*.cpp ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/tests/app/*.h ${ROOT}/tests/app/*.cpp
     ${ROOT}/tests/game/*.h ${ROOT}/tests/game/*.cpp ${ROOT}/cli/*.h ${ROOT}/cli/*.cpp)
set(crossings 0)
foreach(file ${files})
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    set(why "")
    if(NOT file MATCHES "^engine/backend/" AND line MATCHES "<(SDL2?/|SDL[_.]|epoxy/|GL/|GLES[0-9]*/|EGL/|KHR/)")
      set(why "SDL and GL headers belong to engine/backend")
    elseif(file MATCHES "^(engine|src)/" AND line MATCHES "\"\\.\\./")
      set(why "climbs out of its folder")
    endif()
    if(why)
      message(SEND_ERROR "${file}: ${line}: ${why}")
      math(EXPR crossings "${crossings} + 1")
    endif()
  endforeach()
endforeach()
if(crossings GREATER 0)
  message(FATAL_ERROR "${crossings} include lines cross the layers")
endif()
