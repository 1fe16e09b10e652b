# An include written with ".." is found next to the including file, past the layer's own
# include folders, so it could reach a higher layer unseen: none is allowed under src/.
file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
set(found)
foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?\\.\\.[/\">]")
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    foreach(line ${lines})
        string(STRIP "${line}" line)
        list(APPEND found "  ${name}: ${line}")
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n" found)
    message(FATAL_ERROR "Includes that climb out of their folder with \"..\"; name the header "
                        "from src/ (\"layer/header.h\") so the layers can check it:\n${found}")
endif()
