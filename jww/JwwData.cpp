#include "jww/JwwData.h"

void TJwwData::DataInit() {
    ClearCore();
    ReleaseList(EntLay);
    ReleaseList(EntCol);
    ReleaseList(EntLtp1);
    ReleaseList(EntLtp2);
    ReleaseList(EntLtp3);
    ReleaseList(EntColS);
    ReleaseList(EntLtpS);
    Enthd = TEntJwwHeader{};
}

// The nested lists belong to the block definitions and export groups they
// sit in, so releasing the outer lists releases them too.
void TJwwData::DataFree() { DataInit(); }
