"""The base of the Python tests that check many values in one pass: each
expectation is a subtest, so that one run reports every value that is
wrong, not only the first."""

import unittest


class TestCase(unittest.TestCase):
    def expect(self, condition, message):
        with self.subTest(message):
            self.assertTrue(condition, message)
        return bool(condition)

    def equal(self, actual, expected, what):
        with self.subTest(what):
            self.assertEqual(actual, expected, what)
        return actual == expected
