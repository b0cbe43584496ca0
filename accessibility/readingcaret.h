#pragma once

class QPlainTextEdit;

namespace orvana {

// Left and Right (with Shift, to select) move the readable typing box's
// caret by one character of its reading, a syllable at a time, rather than by
// one byte. A screen reader speaks the character the caret lands on; stepping
// through the bytes of a syllable, which all fall at one place in the
// reading, it would say one letter again and again and skip others. And a
// caret left between a half letter and its stem would split the letter at the
// next key.
void stepCaretByReading(QPlainTextEdit *box);

} // namespace orvana
