# Warnings for our own targets only (not for generated or system code).
function(zovaps_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                             -Wimplicit-fallthrough)
    # GCC 12 reports "literal" + std::string&& as overlapping memcpy at -O2 (a false positive).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(ZOVAPS_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
