#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

// The file of one paper-space or layout drawing, beside the model-space
// drawing dst: dst's name without its extension, "_", part and ".jww". When
// that name is taken - by an earlier drawing of the same conversion (the
// names in taken, compared exactly) or by anything already on disk, which is
// never overwritten - the candidates "-1", "-2" ... "-99998" before ".jww"
// follow. part is cut, whole characters at a time, so that each candidate's
// file name fits in 255 bytes. The chosen name goes into taken; none when
// every candidate is taken or even an empty part would not fit.
std::optional<std::filesystem::path> ChooseSheetFileName(const std::filesystem::path& dst, const std::u16string& part,
                                                         std::set<std::string>& taken);
