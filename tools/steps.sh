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
    awk '/^ *[0-9]+\/[0-9]+ Test/ { show = /\*\*\*/ } /^ *Start +[0-9]+:/ { show = 0 } show; /tests passed/ { show = 1 }' "$log" >&2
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

# progress_line LABEL TTY: reads a build's "[ 42%]" or a test run's "12/180 Test"
# lines; on a terminal one line that updates, in a log a line at each quarter.
progress_line() {
  local label=$1 tty=$2 line percent text next=0
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
      text="$percent%"
    elif [[ $line =~ ^\ *([0-9]+)/([0-9]+)\ Test ]]; then
      percent=$((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
      text="${BASH_REMATCH[1]} of ${BASH_REMATCH[2]}"
    else
      continue
    fi
    if [ "$tty" = 1 ]; then
      printf '\r\033[K  %s %s' "$label" "$text"
    elif [ "$percent" -ge "$next" ]; then
      printf '  %s %s\n' "$label" "$text"
      while [ "$next" -le "$percent" ]; do next=$((next + 25)); done
    fi
  done
  if [ "$tty" = 1 ]; then printf '\r\033[K'; fi
}

# with_progress LOG LABEL COMMAND...: runs a build (or test run) with its output in
# LOG and a progress line that follows its "[ 42%]" or "12/180 Test" lines.
with_progress() {
  local log=$1 label=$2
  shift 2
  local tty=0
  [ -t 1 ] && tty=1
  set +e
  "$@" 2>&1 | tee "$log" | progress_line "$label" "$tty"
  local code=${PIPESTATUS[0]}
  set -e
  [ "$code" -eq 0 ] || failed "$log" "$code"
}
