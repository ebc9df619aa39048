// The four documents a viewer holds and the opening host over them, for
// tests that open Jw_cad files as the viewer does.
#pragma once

#include "draw/JwFileOpen.h"
#include "jwother/JwcData.h"
#include "jwother/JwkData.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"

struct TJwOpenDocs {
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
