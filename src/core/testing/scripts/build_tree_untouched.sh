#!/bin/sh
# After every test program has run: the tests' folder of the build tree holds the programs the build put
# there and nothing a test wrote (a test's files go to its own temporary folder).
folder=$1
found=$(find "$folder" -mindepth 1 ! -type l ! \( -type f -perm -u+x \) -print)
if [ -n "$found" ]; then
  echo "files a test left in the build tree ($folder):"
  echo "$found"
  exit 1
fi
