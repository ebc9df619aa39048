// The four documents that a viewer opens files into, with the opening host
// over them that clears a drawing as the viewer does: the base of the tests
// that open a written drawing before they export it.
#pragma once

#include "draw/JwFileOpen.h"
#include "jwother/JwcData.h"
#include "jwother/JwkData.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"

struct JwOpenDocs {
    TJwwData jww;
    TJwsData jws;
    TJwcData jwc;
    TJwkData jwk;
    TJwOpenHost host{jww, jws, jwc, jwk,
                     [](TJwwData& d) {
                         d.DataFree();
                         d.BindImageInit();
                     },
                     [] {}};
};
