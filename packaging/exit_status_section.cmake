# cmake -DINPUT=help2man's page -DOUTPUT=page -P exit_status_section.cmake
# help2man makes a subsection of every heading of --help that it has no section for, so that
# "Exit status:" would stand inside OPTIONS; in the manual page it is the EXIT STATUS section,
# after OPTIONS and before ENVIRONMENT, where manual pages have it.
file(READ ${INPUT} page)
string(REPLACE "\n.SS \"Exit status:\"\n" "\n.SH \"EXIT STATUS\"\n" page "${page}")
if(NOT page MATCHES "\n\\.SH \"EXIT STATUS\"\n")
  message(FATAL_ERROR "${INPUT}: --help has no \"Exit status:\" heading for EXIT STATUS")
endif()
file(WRITE ${OUTPUT} "${page}")
