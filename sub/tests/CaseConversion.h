#pragma once

// The small drawings of fixtures/cases (written by make_cases.py) converted
// in this process with the settings a test chooses, and what the tests look
// up in the JWW files: the entities of one DXF layer, a layer's state, the
// viewport groups of a sheet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Encoding.h"
#include "jww/tests/JwwArchiveWalker.h"
#include "sub/tests/FormFolderTest.h"

namespace casetest {

using namespace subtest;

const fs::path kCases = fs::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures" / "cases";

class CaseConversion : public ConvertingFormTest {
protected:
    CaseConversion() : ConvertingFormTest("cases") {}

    // Converts fixtures/cases/NAME.dxf into out/NAME.jww (sheets beside it
    // as out/NAME_SHEET.jww) with the settings the form holds.
    void Convert(const std::string& name) { form.Proc(kCases / (name + ".dxf"), out / (name + ".jww")); }

    // The model drawing, or one sheet's drawing, read back.
    jwwtest::JwwWalk Walk(const std::string& name, const std::u16string& sheet = u"") const
    {
        const std::u16string stem = std::u16string(name.begin(), name.end()) + (sheet.empty() ? u"" : u"_" + sheet);
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(out / StrToUtf8Bytes(stem + u".jww"));
        EXPECT_TRUE(w.ok) << w.error;
        return w;
    }

};

// The index (group * 16 + layer) of the JWW layer named name, or -1.
inline int LayerIndex(const jwwtest::JwwWalk& w, const std::u16string& name)
{
    for (std::size_t i = 0; i < w.doc.EntLay.size(); ++i) {
        if (w.doc.EntLay[i].aStrLayName == name) return static_cast<int>(i);
    }
    return -1;
}

// The drawing's entities of record type T on the JWW layer named layer.
template <class T>
std::vector<T> OnLayer(const jwwtest::JwwWalk& w, const std::u16string& layer)
{
    std::vector<T> r;
    const int at = LayerIndex(w, layer);
    for (const auto& o : w.entities) {
        if (!std::holds_alternative<T>(o.record)) continue;
        const T& e = o.as<T>();
        if (e.att.nGLayer * 16 + e.att.nLayer == at) r.push_back(e);
    }
    return r;
}

// The layer groups named "ViewPort..." in order, with their scales.
inline std::vector<std::pair<std::u16string, double>> ViewGroups(const jwwtest::JwwWalk& w)
{
    std::vector<std::pair<std::u16string, double>> r;
    for (const auto& g : w.doc.EntLgrp) {
        if (g.aStrGLayName.starts_with(u"ViewPort")) r.emplace_back(g.aStrGLayName, g.adScale);
    }
    return r;
}

}  // namespace casetest
