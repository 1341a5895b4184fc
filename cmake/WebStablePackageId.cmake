# The file packager gives each build's data a random id; an unchanged rebuild would then differ
# and make returning players fetch the whole offline copy again. This names the data by its
# contents instead, in SITE/index.js.
file(READ "${SITE}/index.js" script)
file(SHA256 "${SITE}/index.data" digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*" "\\1-\\2-\\3-\\4-\\5" id "${digest}")
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" stable "${script}")
if(stable STREQUAL script AND NOT script MATCHES "\"package_uuid\":\"${id}\"")
  message(FATAL_ERROR "no package id found in ${SITE}/index.js")
endif()
file(WRITE "${SITE}/index.js" "${stable}")
