/*
 * Answers the platform services through the helpers under platform/, converting between their
 * UTF-8 and the program's UTF-16. GetTextMetrics also hands the text over as code points and
 * scales the measured cell values to the requested font height. The class holds no state, so its
 * methods need no order.
 */
#include "common/InstalledFonts.h"

#include "common/Encoding.h"
#include "platform/FontFamilies.h"
#include "platform/FontMeasure.h"
#include "platform/Processes.h"

namespace {

// The code points of s; a lone surrogate becomes U+FFFD.
std::u32string CodePoints(const std::u16string& s)
{
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i keeps the
            // low half from being read again as a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(s[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        out.push_back(c);
    }
    return out;
}

} // namespace

void TPlatformExtensionsLinux::GetSystemFonts(std::vector<std::u16string>& FontList)
{
    for (const std::string& family : InstalledFontFamilies()) {
        FontList.push_back(Utf8BytesToStr(family));
    }
}

void TPlatformExtensionsLinux::GetRunningAplications(std::vector<std::u16string>& Applist)
{
    for (const std::string& name : RunningProgramNames()) {
        Applist.push_back(Utf8BytesToStr(name));
    }
}

void TPlatformExtensionsLinux::GetTextMetrics(const std::u16string& Text, const TFontDesc& Font, TRectF& TextRect,
                                              float& Ascent, float& Descent, float& CapHeight, float& XHeight)
{
    TextRect = TRectF{};
    std::optional<PlatformTextMeasure> m =
        MeasureTextInFont(StrToUtf8Bytes(Font.Family), Font.Bold, Font.Italic, Font.Size, CodePoints(Text));
    // Line spacing is a divisor below, so zero must stop here; the four metrics then keep the
    // caller's values.
    if (!m || m->lineSpacing <= 0) {
        return;
    }
    const double h = Font.Size;
    const double a = m->cellAscent;
    const double d = m->cellDescent;
    const double l = m->lineSpacing;
    // With ascent 9, descent 3, em height 10, line spacing 12 and Size 24, leading is 2, Ascent
    // 18, Descent 6, CapHeight 14 and XHeight 9.8.
    const double leading = a + d - m->emHeight;
    Ascent = static_cast<float>(a * h / l);
    Descent = static_cast<float>(d * h / l);
    CapHeight = static_cast<float>((a - leading) * h / l);
    XHeight = static_cast<float>(0.7 * (a - leading) * h / l);
    if (!Text.empty()) {
        TextRect.Right = static_cast<float>(m->advance);
        TextRect.Bottom = static_cast<float>(l * h / m->emHeight);
    }
}

void TPlatformExtensionsLinux::ShellOpen(const std::u16string& Url)
{
    OpenWithDesktop(StrToUtf8Bytes(Url));
}
