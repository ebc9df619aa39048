#pragma once

// The end of what an outside program wrote to its error output, kept while
// it runs so that the log page can show why it failed. Only the last bytes
// are kept, however much the program writes.

#include <QByteArray>

#include <string>
#include <vector>

// The most of the error output that is kept, and the most lines shown.
inline constexpr qsizetype kErrorTailBytes = 4096;
inline constexpr int kErrorTailLines = 5;

class TErrorTail {
public:
    void Append(const QByteArray& bytes);
    void Clear();
    // The last lines that hold something, oldest first, as UTF-8 text
    // without control characters or surrounding blanks. A line cut by the
    // byte limit is left out.
    std::vector<std::u16string> Lines(int most = kErrorTailLines) const;

private:
    QByteArray tail_;
    bool cut_ = false;
};
