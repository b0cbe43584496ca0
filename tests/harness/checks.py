"""Collects failed expectations so one run reports all of them, and sets
the exit status."""

import sys


class Checks:
    def __init__(self):
        self.failures = []
        self.count = 0

    def expect(self, condition, message):
        self.count += 1
        if not condition:
            self.failures.append(message)
        return condition

    def equal(self, actual, expected, what):
        if isinstance(actual, dict) and isinstance(expected, dict):
            keys = sorted(set(actual) | set(expected))
            differences = "; ".join(f"{key}: expected {expected.get(key)!r}, found {actual.get(key)!r}"
                                    for key in keys if actual.get(key) != expected.get(key))
            return self.expect(actual == expected, f"{what}: {differences}")
        return self.expect(actual == expected, f"{what}: expected {expected!r}, found {actual!r}")

    def finish(self):
        for failure in self.failures:
            print("FAIL:", failure)
        print(f"{self.count - len(self.failures)} passed, {len(self.failures)} failed")
        sys.exit(1 if self.failures else 0)
