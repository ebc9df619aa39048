// The four opening operations: one sequence, with each kind's check, read
// and own set-up.

#include "draw/JwFileOpen.h"

#include <cmath>
#include <string>

#include "common/Files.h"
#include "common/RunState.h"
#include "draw/FileDisplaySetup.h"
#include "jwother/JwcData.h"
#include "jwother/JwkData.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"
#include "jww/PaperSheets.h"

namespace {

void ClearAll(const TJwOpenHost& host) {
    if (host.JwwDataFree) {
        host.JwwDataFree(host.JWW);
    } else {
        host.JWW.DataFree();
        host.JWW.BindImageInit();
    }
    host.JWS.DataFree();
    host.JWS.BindImageInit();
    host.JWC.DataFree();
    host.JWK.DataFree();
}

// The values of the file last read, which a reader sets as soon as it has
// read a header: a failed opening puts back those of the file opened before.
struct TFileValues {
    std::filesystem::path name = JwFileName;
    std::u16string drawTime = JwDrawTime;
    std::u16string memo = JwMemo;
    std::u16string memo1 = JwMemo1;
    std::u16string memo2 = JwMemo2;
    double prtScale = PrtScale;

    void Restore() const {
        JwFileName = name;
        JwDrawTime = drawTime;
        JwMemo = memo;
        JwMemo1 = memo1;
        JwMemo2 = memo2;
        PrtScale = prtScale;
    }
};

// The common steps; setUp does the kind's own set-up once the file is read.
template <class Doc, class SetUp>
bool OpenAs(const TJwOpenHost& host, Doc& doc, const std::filesystem::path& fn, SetUp setUp) {
    if (!doc.FileCheck(fn)) return false;
    ClearAll(host);
    const TFileValues before;
    if (!doc.FileIn(fn)) {
        before.Restore();
        return false;
    }
    JwFileName = fn;
    JwFileDate = GetFileDosWriteTime(fn);
    if (host.RefFileOpen) host.RefFileOpen();
    setUp();
    return true;
}

void SetPaperBySheet(int code) {
    const TJwPaperSheet& s = JwPaperSheetOrA0(code);
    PaperWidth = s.width;
    PaperHeight = s.height;
}

// A symbol's paper is the symbol itself.
void SetPaperByExtents() {
    PaperWidth = std::fabs(ZahyoMaxX - ZahyoMinX);
    PaperHeight = std::fabs(ZahyoMaxY - ZahyoMinY);
}

}  // namespace

bool proc2(const TJwOpenHost& host, const std::filesystem::path& fn) {
    TJwwData& d = host.JWW;
    return OpenAs(host, d, fn, [&] {
        d.BindImageExplode();
        FileColorSet(d);
        FileLtypeSet(d);
        SetGAttLayer(d);
        d.GetMinMaxZahyo();
        SetPaperBySheet(d.Enthd.nZumen);
    });
}

bool proc3(const TJwOpenHost& host, const std::filesystem::path& fn) {
    TJwsData& d = host.JWS;
    return OpenAs(host, d, fn, [&] {
        JwsDefaultColorSet();
        JwsDefaultLtypeSet();
        SetGAttLayer(d);
        d.GetMinMaxZahyo();
        SetPaperByExtents();
    });
}

bool proc4(const TJwOpenHost& host, const std::filesystem::path& fn) {
    TJwcData& d = host.JWC;
    return OpenAs(host, d, fn, [&] {
        JwcDefaultColorSet();
        JwcDefaultLtypeSet();
        SetGAttLayer(d);
        d.GetMinMaxZahyo();
        SetPaperBySheet(d.Enthd.psize);
    });
}

bool proc5(const TJwOpenHost& host, const std::filesystem::path& fn) {
    TJwkData& d = host.JWK;
    return OpenAs(host, d, fn, [&] {
        JwcDefaultColorSet();
        JwcDefaultLtypeSet();
        SetGAttLayer(d);
        d.GetMinMaxZahyo();
        SetPaperByExtents();
    });
}
