#!/bin/sh
# check_isolated.sh NM OBJECT...: fails when an object of kernels compiled for
# a wide instruction set defines code with external linkage (a function, or a
# header's inline function or template emitted as a weak definition). The
# linker could pick such code for callers that never asked the processor, so
# its only external definitions must be its tables, which are data.
nm=$1
shift
status=0
for object in "$@"; do
  # Defined external symbols that are code: T, weak W, indirect i.
  leaks=$("$nm" -g --defined-only "$object" | awk '$2 ~ /^[TWi]$/ { print "  " $2 " " $3 }')
  if [ -n "$leaks" ]; then
    echo "$object defines code other translation units could reach:"
    echo "$leaks" | c++filt
    status=1
  fi
done
[ $status -eq 0 ] && echo "$# object(s): only data defined externally"
exit $status
