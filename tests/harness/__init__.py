"""What the Python tests, the benchmarks and the screenshot script share: a
virtual desktop to run the programs on, starting and ending processes, the
build's list of editions, a private session bus and screenshot references.

CTest puts the folder above this one on PYTHONPATH; the scripts run by hand
(bench/, docs/make-screenshots, scripts/check-leftovers) are small shell
wrappers that set it."""
