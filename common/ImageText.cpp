/*
 * Cuts an image text at its commas and stores up to nine fields through pointer tables, so a
 * field's position alone decides which variable it fills.
 */
#include "common/ImageText.h"

#include "common/NumberText.h"

bool GetBmMojiInfo(const std::u16string& s, std::u16string& name, double& R1, double& R2, double& R3,
                   double& R4, double& R5, double& R6, int& K1, int& K2, int& K3) {
    name.clear();
    R1 = R2 = R3 = R4 = R6 = 0;
    R5 = 1.0;
    K1 = K2 = K3 = -1;

    static const std::u16string kPrefix = u"^@BM";
    if (s.compare(0, kPrefix.size(), kPrefix) != 0) return true;
    const std::size_t comma = s.find(u',');
    if (comma == std::u16string::npos) return true;
    name = s.substr(kPrefix.size(), comma - kPrefix.size());

    // Field 7, counted from 0, goes to ints[1], which is K2.
    double* reals[] = {&R1, &R2, &R3, &R4, &R5, &R6};
    int* ints[] = {&K1, &K2, &K3};
    int count = 0;
    std::size_t p = comma + 1;
    while (count < 9) {
        const std::size_t next = s.find(u',', p);
        const std::u16string field = s.substr(p, next == std::u16string::npos ? std::u16string::npos : next - p);
        if (count < 6)
            *reals[count] = StrToRealZ(field);
        else
            *ints[count - 6] = StrToIntZ(field);
        // An empty field counts too: "^@BMa.bmp," has one number, so R1 and R2 are 0, and an empty
        // fifth field turns R5 from 1 to 0.
        ++count;
        if (next == std::u16string::npos) break;
        p = next + 1;
    }

    if (count == 1) R2 = R1;
    if (K1 != -1) {
        if (K2 == -1) K2 = 0;
        if (K3 == -1) K3 = 0;
    }
    return count < 3;
}
