# `cmake --install`: the reader for one machine and all its users. The executable finds its
# shared files at ../share/quillzen and its own modules (HTTP client, web engine) at
# ../lib/quillzen; each user's skin, settings and lists then live in $XDG_DATA_HOME/quillzen,
# filled from share/quillzen.
if(TARGET quillzen)
  install(TARGETS quillzen RUNTIME DESTINATION bin)
endif()
foreach(module quillzen_http quillzen_webengine)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION lib/quillzen)
  endif()
endforeach()
if(TARGET skin_stage)
  install(DIRECTORY ${QUILLZEN_SKIN_STAGE}/quillzen/ DESTINATION share/quillzen)
  install(DIRECTORY ${QUILLZEN_SKIN_STAGE}/icons/ DESTINATION share/icons)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/desktop/quillzen.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/io.github.quillzen.Quillzen.metainfo.xml
        DESTINATION share/metainfo)
