# Fails when a lower layer includes what only a higher layer may use.
function(check_folder folder pattern what)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} hits REGEX "${pattern}")
    if(hits)
      message(SEND_ERROR "${file} includes ${what}: ${hits}")
    endif()
  endforeach()
endfunction()

check_folder(model "^#include <Q|^#include <qt|^#include \"(drawing|library|viewer|cli|app)/"
             "Qt or a higher layer")
check_folder(drawing "^#include <(QtWidgets|QWidget|QApplication|QMainWindow|QDialog)|^#include \"(library|viewer|cli|app)/"
             "widgets or a higher layer")
check_folder(publish "^#include <(QtWidgets|QWidget|QApplication|QMainWindow|QDialog)|^#include \"(library|viewer|cli|app)/"
             "widgets or a higher layer")
