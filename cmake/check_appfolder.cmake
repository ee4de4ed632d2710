# The files a fresh install needs that the program cannot make itself: run after AppFolder is laid
# out (and after the release is installed) with -DAPPFOLDER=<folder>; a missing one fails the build.
set(REQUIRED_FILES
  "set"
  "扩展设置.ini"
  "首次启动介绍.liu"
  "帮助/微软翻译所需的AppID.txt"
  "固定条目/固定条目.txt"
  "自动登录设置/自动登录设置.ini")
foreach(file ${REQUIRED_FILES})
  if(NOT EXISTS "${APPFOLDER}/${file}")
    message(FATAL_ERROR "AppFolder lacks ${file} (${APPFOLDER})")
  endif()
endforeach()
