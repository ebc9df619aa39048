// Writing JWK files. The whole file is put together in memory and handed to
// an atomic writer: a failure at any point leaves no partial file and
// whatever FName held before.

#include <cstdint>
#include <exception>
#include <limits>

#include "common/Encoding.h"
#include "jwother/JwcFileParts.h"
#include "jwother/JwcRecordCodec.h"
#include "jwother/JwcTextArea.h"
#include "jwother/JwcValueBlock.h"
#include "jwother/JwkData.h"
#include "platform/AtomicFileWriter.h"

namespace {

constexpr std::int64_t kIntegerMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

bool TJwkData::FileOut(const std::filesystem::path& FName)
{
    try {
        // The texts as written: copies, so the document keeps its own.
        std::vector<std::string> texts;
        texts.reserve(EntMoji.size());
        std::int64_t space = 0;
        for (const auto& m : EntMoji) {
            texts.push_back(StrToSjisBytes(JwcFileText(m.s)));
            space += static_cast<std::int64_t>(texts.back().size()) + 1;
            if (space > kIntegerMax) return false;
        }
        const std::int64_t held = static_cast<std::int64_t>(EntLine.size()) + static_cast<std::int64_t>(EntArc.size()) +
                                  static_cast<std::int64_t>(EntTen.size()) + static_cast<std::int64_t>(EntMoji.size());
        if (held > kIntegerMax) return false;
        Enthd.strSpace = static_cast<int>(space);

        std::string out = OldIdentificationBlock(Enthd.jwID, Enthd.comment1, Enthd.comment2);
        std::string block;
        if (!WriteValueBlock({IntValueText(lineN()), IntValueText(arcN()), IntValueText(tenN()), IntValueText(mojiN()),
                              SingleValueText(Enthd.org_x), SingleValueText(Enthd.org_y),
                              SingleValueText(Enthd.dispScale), IntValueText(Enthd.strSpace),
                              SingleValueText(Enthd.scale)},
                             block))
            return false;
        out += block;

        // The checks act on the written copy, never on the document.
        for (TEntJwcLine e : EntLine) {
            JwcColorLtypeCheck(e.col, e.typ);
            JwcLineOut(e, out);
        }
        for (TEntJwcArc2 e : EntArc) {
            JwcColorLtypeCheck(e.col, e.typ);
            if (!JwcArcOut(e, out)) return false;
        }
        for (TEntJwcTen e : EntTen) {
            JwcColorCheck(e.col);
            JwcTenOut(e, out);
        }
        std::uint32_t address = 0;
        for (std::size_t i = 0; i < EntMoji.size(); ++i) {
            JwcMojiOut(EntMoji[i], address, out);
            address += static_cast<std::uint32_t>(texts[i].size() + 1);
        }
        for (const auto& t : texts) {
            out += t;
            out.push_back('\0');
        }

        AtomicFileWriter file(FName);
        return file.Open() && file.Write(out.data(), out.size()) && file.Commit();
    } catch (const std::exception&) {
        return false;
    }
}
