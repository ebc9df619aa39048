// The reference for bench_convert mixed: Debian's dxflib parses a DXF file
// and counts what it met, nothing more. Built only where dxflib is
// installed (bench/setup.sh); the product never links it.
//
//   bench_dxflib_parse drawing.dxf

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <iostream>

namespace {

class Counter : public DL_CreationAdapter {
public:
    long entities = 0;
    long vertices = 0;

    void addLine(const DL_LineData&) override { ++entities; }
    void addArc(const DL_ArcData&) override { ++entities; }
    void addCircle(const DL_CircleData&) override { ++entities; }
    void addText(const DL_TextData&) override { ++entities; }
    void addMText(const DL_MTextData&) override { ++entities; }
    void addPolyline(const DL_PolylineData&) override { ++entities; }
    void addVertex(const DL_VertexData&) override { ++vertices; }
    void addHatch(const DL_HatchData&) override { ++entities; }
    void addHatchEdge(const DL_HatchEdgeData&) override { ++vertices; }
    void addInsert(const DL_InsertData&) override { ++entities; }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: bench_dxflib_parse drawing.dxf\n";
        return 2;
    }
    Counter c;
    DL_Dxf dxf;
    if (!dxf.in(argv[1], &c)) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::cout << c.entities << " entities, " << c.vertices << " vertices and edges\n";
    return 0;
}
