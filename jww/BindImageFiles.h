#pragma once

#include <filesystem>
#include <string>

#include "jww/JwwTypes.h"

// How a bound-image entry names its work files, for the operations of both
// documents: the entry's name, its twin (packed <-> unpacked) and where they
// lie in the work folder.
//
// Names come from files, so an entry is used only when both its name and its
// twin are plain names (IsPlainName): ".gz" and "..gz" would otherwise name
// the folder itself or its parent once unpacked.

struct TBindImageNames {
    bool packed = false;  // the name ends in ".gz", in any case
    std::u16string name;
    std::u16string twin;  // packed: the name without ".gz"; else name + ".gz"

    const std::u16string& Unpacked() const { return packed ? twin : name; }
};

// The entry's names, or false when either is not a plain name.
bool BindImageNamesOf(const TBindImageType& b, TBindImageNames& n);

// A plain name inside folder.
std::filesystem::path BindImagePath(const std::filesystem::path& folder, const std::u16string& name);

// True for a regular file that is not a link: nothing outside the work
// folder is read through an entry.
bool IsRegularImageFile(const std::filesystem::path& p);
