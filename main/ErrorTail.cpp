#include "main/ErrorTail.h"

#include <QList>
#include <QString>

#include <algorithm>

void TErrorTail::Append(const QByteArray& bytes)
{
    tail_.append(bytes);
    if (tail_.size() > kErrorTailBytes) {
        tail_.remove(0, tail_.size() - kErrorTailBytes);
        cut_ = true;
    }
}

void TErrorTail::Clear()
{
    tail_.clear();
    cut_ = false;
}

std::vector<std::u16string> TErrorTail::Lines(int most) const
{
    QList<QByteArray> raw = tail_.split('\n');
    if (cut_ && !raw.isEmpty()) raw.removeFirst();
    std::vector<std::u16string> lines;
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
