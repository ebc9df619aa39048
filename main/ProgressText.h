#pragma once

// The sub-program's progress line as the status bar shows it: its stages,
// written in English to the progress file (whose format stays as it is for
// whoever reads it), in Japanese. A line of another form is shown as it
// comes.

#include <string>

std::u16string ProgressTextShown(const std::u16string& line);
