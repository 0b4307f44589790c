# The report of a case script (scripts/test/*-cases.sh), sourced with the cases' label as its
# argument: report <case> <"" or what went wrong> prints "ok <label>: <case>" or
# "not ok <label>: <case>: …", and a case that is not ok sets $failed, the script's exit code.
cases_label=$1
failed=0
report() {
    if [ -z "$2" ]; then echo "ok $cases_label: $1"; else echo "not ok $cases_label: $1: $2"; failed=1; fi
}
