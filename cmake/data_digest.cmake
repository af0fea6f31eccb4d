# Writes a data package's SHA-256 beside it, as sha256sum prints it, for the page to check the
# package it downloads:  cmake -DPACKAGE=<file> -P data_digest.cmake  writes <file>.sha256
file(SHA256 ${PACKAGE} digest)
get_filename_component(name ${PACKAGE} NAME)
file(WRITE ${PACKAGE}.sha256 "${digest}  ${name}\n")
