#!/usr/bin/env bash
# The start-up, memory and CPU benchmark: see startup.py beside this file, or
#   bench/startup/run-startup.sh --help
# for what it measures and its options, such as
#   bench/startup/run-startup.sh build --runs 7 --cpus 2,3
exec python3 "$(dirname "$0")/startup.py" "$@"
