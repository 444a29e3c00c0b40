#!/usr/bin/env bash
# The folders every test runs with as its HOME and XDG folders, which no test may write into.
# Usage: untouched.sh prepare DIR   makes them anew, empty;
#        untouched.sh check DIR     fails, listing what is there, unless they are still empty.
set -euo pipefail
action=$1
dir=$2
folders=(home data config cache state)
case $action in
  prepare)
    rm -rf "$dir"
    for folder in "${folders[@]}"; do mkdir -p "$dir/$folder"; done
    ;;
  check)
    for folder in "${folders[@]}"; do
      [ -d "$dir/$folder" ] || { echo "FAIL: $dir/$folder is gone" >&2; exit 1; }
    done
    written=$(find "$dir" -mindepth 2 | sort)
    if [ -n "$written" ]; then
      echo "FAIL: tests wrote into the folders that stand for the user's own:" >&2
      echo "$written" >&2
      exit 1
    fi
    echo "1 passed, 0 failed"
    ;;
  *) echo "usage: $0 prepare|check DIR" >&2; exit 2 ;;
esac
