# Puts the files a first start needs into the program folder: each one only when it is not there yet, so the
# user's own settings and library groups survive every build.
#   cmake -DSOURCE=<folder of the files> -DTARGET=<program folder> -P seed_program_folder.cmake
file(GLOB_RECURSE seeds RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(seed IN LISTS seeds)
  if(NOT EXISTS "${TARGET}/${seed}")
    get_filename_component(folder "${TARGET}/${seed}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE}/${seed}" "${TARGET}/${seed}")
  endif()
endforeach()
