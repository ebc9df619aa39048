#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

// The part of a sheet's file name that a layout name gives: the name without
// the characters that file names do not hold (\ : * ? " < > | and control
// characters), except that "/" becomes the full-width "／", so that a name
// such as "1/100 平面" keeps its meaning.
std::u16string SheetNamePart(const std::u16string& layoutName);

// The file of one paper-space or layout drawing, beside the model-space
// drawing dst: dst's name without its extension, "_", part and ".jww". When
// that name is taken - by an earlier drawing of the same conversion (the
// names in taken, compared exactly) or by anything already on disk, which is
// never overwritten - the candidates "-1", "-2" ... "-99998" before ".jww"
// follow. A name past 255 bytes gives way by whole characters: dst's stem
// first, down to half the room it shares with part (or its first character,
// where "~N" leaves less), then part; dst's own "~N" (its number
// among results of one name), the "_" and the candidate's number are kept,
// so that the sheet stays one of its result. The chosen name goes into
// taken; none when every candidate is taken, or when nothing of a part that
// has characters fits, or nothing of dst's stem beside the number (the sheet
// is then left out), which noRoom, when given, is set to tell.
std::optional<std::filesystem::path> ChooseSheetFileName(const std::filesystem::path& dst, const std::u16string& part,
                                                         std::set<std::string>& taken, bool* noRoom = nullptr);
