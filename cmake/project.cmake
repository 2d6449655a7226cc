# The names and addresses of project.conf as string literals for the
# resource script: res/project.h in the build tree, on the resource
# compiler's include path, defines GLOMB_NAME, GLOMB_PUBLISHER,
# GLOMB_HOMEPAGE_URL and so on. The build takes the file's values alone;
# only `make dist` lets the environment change the addresses.
set(conf ${PROJECT_SOURCE_DIR}/project.conf)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${conf})
file(STRINGS ${conf} lines REGEX "^[A-Z_]+=")
set(defines "")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^([A-Z_]+)=(.*[^/])/*$" _ "${line}")
    string(APPEND defines "#define GLOMB_${CMAKE_MATCH_1} \"${CMAKE_MATCH_2}\"\n")
endforeach()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/res/project.h
    CONTENT "/* Made by CMake from project.conf. */\n${defines}" @ONLY)
