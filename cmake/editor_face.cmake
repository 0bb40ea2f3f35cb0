# The editor's face, built into both windows: AR PL UMing CN (from VELMORA_FONT_PACKAGE) with only
# the bitmaps the window draws, made by tools/bitmap_face with Debian's python3-fonttools.
# velmora_editor_face(<variable>) adds the rule that builds it into the calling folder's build
# folder and sets <variable> to its path.
function(velmora_editor_face variable)
  find_program(VELMORA_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED
               NO_CMAKE_FIND_ROOT_PATH)
  find_file(VELMORA_UMING uming.ttc PATHS /usr/share/fonts/truetype/arphic NO_DEFAULT_PATH
            REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(face ${CMAKE_CURRENT_BINARY_DIR}/velmora-uming.ttf)
  set(make_face ${PROJECT_SOURCE_DIR}/tools/bitmap_face/make_bitmap_face.py)
  add_custom_command(OUTPUT ${face}
    COMMAND ${VELMORA_SYSTEM_PYTHON} ${make_face} ${VELMORA_UMING} ${face}
    DEPENDS ${make_face} ${VELMORA_UMING}
    COMMENT "Building the editor's face from ${VELMORA_UMING}")
  set(${variable} ${face} PARENT_SCOPE)
endfunction()
