# Sourced by the end-to-end scripts (which run under set -e): a step that stops one says which it
# was, with its line and status, rather than ending the script in silence. The trap is inherited by
# functions and command substitutions (set -E).
set -E
trap '_step_status=$?; echo "FAIL: line $LINENO of $(basename "$0"): \`$BASH_COMMAND\` ended with status $_step_status"' ERR
