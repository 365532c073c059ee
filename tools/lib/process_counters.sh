# What the kernel counts for a running process, for the benchmarks that measure a program and its
# display server side by side (summed over the process's threads).
#   processor_ns PID   nanoseconds on a processor so far (/proc/PID/task/*/schedstat)
#   wakes PID          voluntary context switches so far (/proc/PID/task/*/status)

processor_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{sum += $1} END {printf "%.0f\n", sum}'
}

wakes() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {sum += $2} END {printf "%.0f\n", sum}'
}
