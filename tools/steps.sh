# Helpers for ./run.sh and ./test.sh (sourced): each step says what it does in one
# line, keeps the tool's own output in a log under build/, and shows that log only
# when the step fails.

STEP_LOGS=build/logs
mkdir -p "$STEP_LOGS"

step() { printf '%s\n' "$*"; }

# The tail of a failed step's log, and the step's exit code.
failed() {
  local log=$1 code=$2
  if grep -q 'tests passed' "$log"; then
    # A test run: the failed tests with their output, then the summary.
    printf '\nfailed tests (all output in %s):\n' "$log" >&2
    awk '/^ *[0-9]+\/[0-9]+ Test/ { show = /\*\*\*|Failed|Not Run/ } show; /tests passed/ { show = 1 }' "$log" >&2
  else
    printf '\nfailed (exit %s); the end of %s:\n' "$code" "$log" >&2
    tail -n 60 "$log" >&2
  fi
  exit "$code"
}

# quietly LOG COMMAND...: runs the command with its output in LOG.
quietly() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || failed "$log" $?
}

# with_progress LOG LABEL COMMAND...: runs a build (or test run) with its output in
# LOG and a progress line that follows its "[ 42%]" or "12/180 Test" lines.
with_progress() {
  local log=$1 label=$2
  shift 2
  local tty=0
  [ -t 1 ] && tty=1
  set +e
  "$@" 2>&1 | tee "$log" | awk -v label="$label" -v tty="$tty" '
    # On a terminal one line that updates; in a log a line at each quarter.
    function show(percent, text) {
      if (tty) { printf "\r\033[K  %s %s", label, text; fflush() }
      else if (percent >= next_mark) { printf "  %s %s\n", label, text; fflush(); while (next_mark <= percent) next_mark += 25 }
    }
    /^\[ *[0-9]+%\]/ { match($0, /[0-9]+%/); p = substr($0, RSTART, RLENGTH) + 0; show(p, p "%"); next }
    /^ *[0-9]+\/[0-9]+ Test/ {
      match($0, /[0-9]+\/[0-9]+/); split(substr($0, RSTART, RLENGTH), n, "/")
      show(int(100 * n[1] / n[2]), n[1] " of " n[2]); next
    }
    END { if (tty) printf "\r\033[K" }'
  local code=${PIPESTATUS[0]}
  set -e
  [ "$code" -eq 0 ] || failed "$log" "$code"
}
