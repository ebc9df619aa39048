// Block 1, the identification test and the display globals of the old files.

#include "jwother/JwcFileParts.h"

#include "common/Encoding.h"
#include "common/RunState.h"
#include "common/TextCleaners.h"

std::string OldIdentificationBlock(const std::u16string& jwID, const std::u16string& comment1,
                                   const std::u16string& comment2)
{
    std::string block;
    std::string field;
    StrToSjisFixed(jwID, 40, field);
    block += field;
    StrToSjisFixed(comment1, 32, field);
    block += field;
    StrToSjisFixed(comment2, 32, field);
    block += field;
    // 40 + 32 + 32 bytes are filled so far; 95 blanks bring that to 199, and the line feed makes
    // 200.
    block.append(95, ' ');
    block.push_back('\x0A');
    return block;
}

bool IsOldFileId(const std::string& block, std::u16string_view id)
{
    // substr cuts at the end of a shorter block, which then fails the comparison instead of
    // throwing.
    return SjisBytesToStr(block.substr(0, kOldFileIdLength)) == id;
}

void SetOldDisplayGlobals(const std::filesystem::path& FName, const std::u16string& comment1,
                          const std::u16string& comment2)
{
    JwFileName = FName;
    JwDrawTime.clear();
    JwMemo1 = DelCtrlChar(comment1);
    JwMemo2 = DelCtrlChar(comment2);
    // The full-width space is added just when a second memo line remains after cleaning, even if
    // the first is empty.
    JwMemo = JwMemo2.empty() ? JwMemo1 : JwMemo1 + u'\u3000' + JwMemo2;
    PrtScale = 1.0;
}
