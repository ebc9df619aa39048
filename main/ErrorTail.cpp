/*
 * Cuts a stream of error output into lines and keeps its last bytes. Append gathers chunks in
 * open_ until a newline comes, and Keep then moves the finished line into tail_, trimming that
 * from the front. Lines joins the two on copies, so it can be asked while output still arrives.
 * Clear or ClearForSource comes before a run, as both drop what was gathered.
 */
#include "main/ErrorTail.h"

#include "sub/SubFailure.h"

#include <QList>
#include <QString>

#include <algorithm>

void TErrorTail::Keep(QByteArray line, bool whole)
{
    // A piece of an unfinished line is left as it is, since matching bytes there need not be the
    // line's end.
    if (whole && !lineEnd_.isEmpty() && line.endsWith(lineEnd_)) line.chop(lineEnd_.size());
    tail_.append(line);
    if (whole) tail_.append('\n');
    if (tail_.size() > kErrorTailBytes) {
        tail_.remove(0, tail_.size() - kErrorTailBytes);
        cut_ = true;
    }
}

void TErrorTail::Append(const QByteArray& bytes)
{
    open_.append(bytes);
    qsizetype from = 0;
    for (qsizetype at; (at = open_.indexOf('\n', from)) >= 0; from = at + 1) Keep(open_.mid(from, at - from), true);
    open_.remove(0, from);
    // A line longer than the tail, its end included, never shows whole.
    if (open_.size() > kErrorTailBytes + lineEnd_.size()) {
        Keep(open_, false);
        open_.clear();
    }
}

void TErrorTail::Clear(const QByteArray& lineEnd)
{
    tail_.clear();
    cut_ = false;
    lineEnd_ = lineEnd;
    open_.clear();
}

void TErrorTail::ClearForSource(const std::filesystem::path& source)
{
    Clear(QByteArray::fromStdString(SourceEnd(source)));
}

std::vector<std::u16string> TErrorTail::Lines(int most) const
{
    // The line not ended yet is the last one, as the program left it.
    QByteArray all = tail_;
    bool cut = cut_;
    QByteArray open = open_;
    if (!lineEnd_.isEmpty() && open.endsWith(lineEnd_)) open.chop(lineEnd_.size());
    all.append(open);
    if (all.size() > kErrorTailBytes) {
        all.remove(0, all.size() - kErrorTailBytes);
        cut = true;
    }
    QList<QByteArray> raw = all.split('\n');
    // After a cut the first piece may be the rest of a longer line, even starting inside a
    // character, so it is dropped.
    if (cut && !raw.isEmpty()) raw.removeFirst();
    std::vector<std::u16string> lines;
    // Walking backwards lets blank lines be skipped without counting towards most.
    for (auto it = raw.crbegin(); it != raw.crend() && static_cast<int>(lines.size()) < most; ++it) {
        // Control characters would upset the log page's lines.
        QString text;
        for (const QChar c : QString::fromUtf8(*it))
            if (c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F)) text.append(c);
        text = text.trimmed();
        if (!text.isEmpty()) lines.push_back(text.toStdU16String());
    }
    std::reverse(lines.begin(), lines.end());
    return lines;
}
