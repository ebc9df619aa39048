#pragma once

// The end of what an outside program wrote to its error output, kept while
// it runs so that the log page can show why it failed. Only the last bytes
// are kept, however much the program writes. The sub-program ends each line
// with the source it converts (sub/SubFailure.h): that end is taken off as
// the lines come, before they count against the bytes kept, so that a long
// source name leaves the log page as a short one does.

#include <QByteArray>

#include <filesystem>
#include <string>
#include <vector>

// The most of the error output that is kept, and the most lines shown.
inline constexpr qsizetype kErrorTailBytes = 4096;
inline constexpr int kErrorTailLines = 5;

class TErrorTail {
public:
    void Append(const QByteArray& bytes);
    // Starts anew; from now on a line that ends with lineEnd is kept without it.
    void Clear(const QByteArray& lineEnd = {});
    // Starts anew for a run of the sub-program on source: its lines lose
    // the end that names it.
    void ClearForSource(const std::filesystem::path& source);
    // The last lines that hold something, oldest first, as UTF-8 text
    // without control characters or surrounding blanks. A line cut by the
    // byte limit is left out.
    std::vector<std::u16string> Lines(int most = kErrorTailLines) const;

private:
    // A whole line (without its "\n") into the tail, without lineEnd_.
    void Keep(QByteArray line, bool whole);
    QByteArray tail_;
    bool cut_ = false;
    QByteArray lineEnd_;
    // The line that has not ended yet; past the bytes a line may keep with
    // its end, it goes into the tail as it is (it would be cut there anyway).
    QByteArray open_;
};
