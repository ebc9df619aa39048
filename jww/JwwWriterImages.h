#pragma once

#include "jww/JwDocCore.h"
#include "jww/JwwArchive.h"

// Marks the bound images that image texts of the main list and of the
// written block definitions name ("^@BM%temp%name,..."; the first image whose
// name begins with that name, letter case ignored) and writes the image
// section: DWORD count, then per marked image STRING name, DWORD size and
// its bytes.  Only images whose file lies in the work folder and can be read
// are marked and counted, so the section always holds exactly what its count
// and sizes announce; neither BindImageExp nor BindImageExr set means no
// image.  False when a marked file fails while it is being copied, which
// leaves the section unusable.
bool JwwImagesOut(TJwwArchiveWriter& ar, TJwDocCore& d);
