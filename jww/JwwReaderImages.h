#pragma once

#include "jww/JwDocCore.h"
#include "jww/JwwArchiveReader.h"

// The image section of a JWW file (version 700 on), read into the bound-image
// list of a document core.  The list is emptied first; without BindImageExp
// and BindImageExr the section is not read at all.
//
// Only an image whose name is plain (IsPlainName) is listed and, with
// BindImageExp, written into BindImageFolder; any other is passed over, so
// that no name from a file can reach outside the work folder.  Each file is
// written under a temporary name and renamed into place once all its bytes
// are there.  An image that cannot be written has its bytes passed over and
// reading goes on.  At most TJwDocCore::kBindImageMaxCount images are listed;
// the rest are passed over.  An image cut by the end of the file throws
// TJwwReadError, and then none of the files this reading wrote is left.
void JwwImagesIn(TJwwArchiveReader& ar, TJwDocCore& d);
