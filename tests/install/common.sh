# Sourced by the install checks. A check whose tools are missing is skipped
# (ctest's code 77); a failure is one line and exit 1.
need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is missing (./tools/setup.sh installs it)"
      exit 77
    fi
  done
}
fail() { echo "FAILED: $*"; exit 1; }
