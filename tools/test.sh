#!/usr/bin/env bash
# Installs what the tests need, builds everything (tests included) in build/, runs every test, then
# clicks through the demo report in headless Chromium (tools/clicks/run.sh). ctest's line for each
# test goes to build/Testing/ctest.log; the terminal gets the output of the tests that failed, the
# click test's lines, and last the counts of both and one verdict line ("All tests passed." or
# "FAILED: " and what failed). Exits 1 when anything failed; the click test runs even when a ctest
# test failed, so that one run tells all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
bash "$root/tools/setup.sh" --tests
echo "test.sh: building into $build (the tests included)"
bash "$root/tools/build.sh" "$build" -DQV_TESTS=ON

log="$build/Testing/ctest.log"
mkdir -p "$build/Testing"
total=$(cd "$build" && ctest -N | sed -n 's/^Total Tests: //p')
echo "test.sh: running ${total:-the} tests (about a minute; ctest's line for each is in $log)"
set +e
(cd "$build" && ctest --output-on-failure -j "$(nproc)") >"$log" 2>&1
ctest_status=$?
set -e

# ctest's summary: "98% tests passed, 2 tests failed out of 912"; skipped tests count as passed
# there and are listed under "The following tests did not run:", the failed ones (each with what
# became of it: Failed, Timeout, SEGFAULT, Not Run) under "The following tests FAILED:".
summary=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' \
  "$log")
failed_tests=()
while IFS= read -r line; do
  failed_tests+=("$line")
done < <(awk '/^The following tests FAILED:/ { on = 1; next } on && /^\t/ {
               sub(/^\t *[0-9]+ - /, ""); print; next } { on = 0 }' "$log")
skipped=$(awk '/^The following tests did not run:/ { on = 1; next } on && /^\t/ { n++; next }
               { on = 0 } END { print n + 0 }' "$log")

if ((${#failed_tests[@]})); then
  # Each failed test's output follows its result line, up to the next test's line; the blank lines
  # ctest puts after it are left out. A test that could not start has only its reason, before.
  echo
  tests="${#failed_tests[@]} failed tests"
  [ "${#failed_tests[@]}" -gt 1 ] || tests="failed test"
  echo "test.sh: the output of the $tests (all of ctest's output: $log):"
  awk '/^ *Start +[0-9]+: / || /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / || /^[0-9]+% tests passed/ {
         show = 0; blanks = 0 }
       /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .*\*\*\*/ && !/\*\*\*Skipped/ {
         if (shown++) print ""
         show = 1 }
       /^Unable to find executable/ { print; next }
       !show { next }
       /^$/ { blanks++; next }
       { for (; blanks > 0; blanks--) print ""; print }' "$log"
elif [ "$ctest_status" -ne 0 ] || [ -z "$summary" ]; then
  echo
  echo "test.sh: ctest ended with status $ctest_status without naming a failed test; the end of" \
    "its output ($log):"
  tail -n 30 "$log"
fi

echo
echo "test.sh: the click test (tools/clicks/run.sh)"
clicks_log="$build/Testing/clicks.log"
set +e
bash "$root/tools/clicks/run.sh" "$build" 2>&1 | tee "$clicks_log"
clicks_status=${PIPESTATUS[0]}
set -e
clicks=$(sed -n 's/^clicks: \([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' "$clicks_log" | tail -n 1)
failed_clicks=()
while IFS= read -r line; do
  failed_clicks+=("click test: $line")
done < <(sed -n 's/^clicks: \(.*\): FAILED: .*/\1/p' "$clicks_log")

# The verdict, last.
failures=("${failed_tests[@]}")
echo
if [ -n "$summary" ]; then
  read -r failed out_of <<<"$summary"
  skipped_part=""
  [ "$skipped" -eq 0 ] || skipped_part=", $skipped skipped"
  echo "Tests: $((out_of - failed - skipped)) passed$skipped_part, $failed failed"
  if [ "$ctest_status" -ne 0 ] && [ "$failed" -eq 0 ]; then
    failures+=("ctest (status $ctest_status, see $log)")
  fi
else
  echo "Tests: no count, ctest wrote no summary (status $ctest_status, see $log)"
  failures+=("ctest (no summary, see $log)")
fi
if [ -n "$clicks" ]; then
  read -r clicks_passed clicks_failed <<<"$clicks"
  echo "Click test: $clicks_passed passed, $clicks_failed failed"
else
  echo "Click test: ended with status $clicks_status before its count (its output is above)"
fi
failures+=("${failed_clicks[@]}")
if { [ "$clicks_status" -ne 0 ] || [ -z "$clicks" ]; } && [ ${#failed_clicks[@]} -eq 0 ]; then
  failures+=("click test (status $clicks_status)")
fi
if ((${#failures[@]} == 0)); then
  echo "All tests passed."
  exit 0
fi
# A long list is cut: the failed tests' output above and the logs hold all of it.
shown=("${failures[@]:0:12}")
more=""
((${#failures[@]} <= 12)) || more=" and $((${#failures[@]} - 12)) more"
list=$(printf '%s, ' "${shown[@]}")
echo "FAILED: ${list%, }$more"
exit 1
