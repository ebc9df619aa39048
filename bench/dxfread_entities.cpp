// Times the entity pair readers on a generated drawing of LINE, CIRCLE, TEXT,
// LWPOLYLINE, POLYLINE (with vertices), SPLINE, HATCH, MTEXT and LEADER
// entities: the file is read into lines, its ENTITIES section located, and
// every pair of it handed to the readers as a section reader hands them.
// Reports the read rate of the whole and the peak memory.
//
//   bench_dxfread_entities [megabytes=100] [runs=3]

#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfModel.h"

#include "bench/BenchDxfWriter.h"

namespace {

using bench::Random;
using bench::Writer;
using bench::PeakKiB;

// Writes the pairs that open an entity, up to its subclass marker. The handle is taken by
// reference and moves on by one per call, vertices and SEQEND included, so on return it is the
// next free one and the entity just written has handle - 1.
void Entity(Writer& w, const char* name, unsigned long& handle, const char* layer, const char* subclass) {
    w.Pair(0, name);
    w.Hex(5, handle++);
    w.Hex(330, 0x1F);
    w.Pair(100, "AcDbEntity");
    w.Pair(8, layer);
    w.Pair(100, subclass);
}

void Generate(const std::filesystem::path& p, std::uint64_t bytes) {
    Writer w(p);
    const char* layers[] = {"0", "WALLS", "DOORS", "TEXT", "HATCHES"};
    w.Pair(0, "SECTION");
    w.Pair(2, "HEADER");
    w.Pair(9, "$ACADVER");
    w.Pair(1, "AC1015");
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    Random r;
    unsigned long handle = 0x100;
    // The size is tested before an entity is begun, so none is cut short and the file ends a
    // little above the requested size. Nine kinds against five layers repeat after 45 entities,
    // which puts each kind on each layer.
    for (int n = 0; w.Written() < bytes; ++n) {
        const char* layer = layers[n % 5];
        switch (n % 9) {
            case 0:
                Entity(w, "LINE", handle, layer, "AcDbLine");
                for (int c : {10, 20, 11, 21}) w.Real(c, r.Next(0, 10000));
                break;
            case 1:
                Entity(w, "CIRCLE", handle, layer, "AcDbCircle");
                w.Real(10, r.Next(0, 10000));
                w.Real(20, r.Next(0, 10000));
                w.Real(40, r.Next(1, 500));
                break;
            case 2:
                Entity(w, "TEXT", handle, layer, "AcDbText");
                w.Real(10, r.Next(0, 10000));
                w.Real(20, r.Next(0, 10000));
                w.Real(40, 2.5);
                w.Pair(1, "Room 101 - north wall");
                break;
            case 3:
                Entity(w, "LWPOLYLINE", handle, layer, "AcDbPolyline");
                // Group 90 is the vertex count and must agree with the loop below; group 70 = 1
                // closes the polyline.
                w.Int(90, 4);
                w.Int(70, 1);
                for (int k = 0; k < 4; ++k) {
                    w.Real(10, r.Next(0, 10000));
                    w.Real(20, r.Next(0, 10000));
                }
                break;
            case 4:
                Entity(w, "POLYLINE", handle, layer, "AcDb2dPolyline");
                // Group 66 = 1 says that vertices follow. Here they are entities of their own up
                // to SEQEND, unlike the plain 10/20 pairs of LWPOLYLINE, and this is what takes
                // ReadEntities through its states 7, 8 and 9.
                w.Int(66, 1);
                w.Int(70, 1);
                for (int k = 0; k < 6; ++k) {
                    Entity(w, "VERTEX", handle, layer, "AcDbVertex");
                    w.Real(10, r.Next(0, 10000));
                    w.Real(20, r.Next(0, 10000));
                    // A bulge is the tangent of a quarter of the arc's angle, so 0.5 gives an arc
                    // of about 106 degrees and 0 a straight segment.
                    w.Real(42, k % 2 ? 0.5 : 0.0);
                }
                Entity(w, "SEQEND", handle, layer, "AcDbEntity");
                break;
            case 5:
                Entity(w, "SPLINE", handle, layer, "AcDbSpline");
                // The counts depend on one another: degree 3 with 8 control points needs 8 + 3 + 1
                // = 12 knots. Flag 12 is planar (8) plus rational (4), hence the weight in group
                // 41 for each control point.
                w.Int(70, 12);
                w.Int(71, 3);
                w.Int(72, 12);
                w.Int(73, 8);
                w.Int(74, 0);
                // Gives the knots 0 0 0 0 1 2 3 4 5 5 5 5. The fourfold ends make the curve start
                // and finish at its outer control points.
                for (int k = 0; k < 12; ++k) w.Real(40, k < 4 ? 0 : k > 7 ? 5 : k - 3);
                for (int k = 0; k < 8; ++k) {
                    w.Real(10, r.Next(0, 10000));
                    w.Real(20, r.Next(0, 10000));
                    w.Real(30, 0);
                    w.Real(41, 1);
                }
                break;
            case 6: {
                Entity(w, "HATCH", handle, layer, "AcDbHatch");
                w.Real(10, 0);
                w.Real(20, 0);
                w.Real(30, 0);
                w.Pair(2, "ANSI31");
                w.Int(70, 0);
                w.Int(71, 0);
                // Two boundary paths follow, the first as separate edges and the second as a
                // polyline, so that both forms are read.
                w.Int(91, 2);
                const double x = r.Next(0, 10000), y = r.Next(0, 10000);
                w.Int(92, 1);
                w.Int(93, 4);
                // The fifth row repeats the first, so that edge 3 can take its end from row k + 1
                // = 4 and close the square.
                const double sq[5][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
                for (int k = 0; k < 4; ++k) {
                    w.Int(72, 1);
                    w.Real(10, x + sq[k][0]);
                    w.Real(20, y + sq[k][1]);
                    w.Real(11, x + sq[k + 1][0]);
                    w.Real(21, y + sq[k + 1][1]);
                }
                w.Int(97, 0);
                // Path type 2 is a polyline, and it changes the meaning of the next codes: 72 now
                // says that bulges are present instead of naming an edge type, 73 closes the path,
                // and 93 counts vertices instead of edges.
                w.Int(92, 2);
                w.Int(72, 1);
                w.Int(73, 1);
                w.Int(93, 4);
                for (int k = 0; k < 4; ++k) {
                    // An inner square of side 50 centred in the outer one, from x + 25 to x + 75.
                    // The bulge of 0.4 bows its right side out by 0.4 * 25 = 10, to x + 85, still
                    // inside the outer square.
                    w.Real(10, x + 25 + sq[k][0] / 2);
                    w.Real(20, y + 25 + sq[k][1] / 2);
                    w.Real(42, k == 1 ? 0.4 : 0.0);
                }
                w.Int(97, 0);
                w.Int(75, 1);
                w.Int(76, 1);
                w.Real(52, 0);
                w.Real(41, 1);
                w.Int(77, 0);
                w.Int(78, 2);
                // Two families of pattern lines at 45 and 135 degrees, as announced by group 78.
                // Group 79 gives the number of dash lengths that follow; a negative length is a
                // gap.
                for (int k = 0; k < 2; ++k) {
                    w.Real(53, 45 + 90 * k);
                    w.Real(43, 0);
                    w.Real(44, 0);
                    w.Real(45, -2.2);
                    w.Real(46, 2.2);
                    w.Int(79, 2);
                    w.Real(49, 3);
                    w.Real(49, -1.5);
                }
                // One seed point follows. It reuses codes 10 and 20, so a reader can tell it from
                // a boundary vertex only by its place after group 98.
                w.Int(98, 1);
                w.Real(10, x + 1);
                w.Real(20, y + 1);
                break;
            }
            case 7:
                Entity(w, "MTEXT", handle, layer, "AcDbMText");
                w.Real(10, r.Next(0, 10000));
                w.Real(20, r.Next(0, 10000));
                w.Real(40, 2.5);
                w.Pair(1, "Leader note\\Psecond line");
                break;
            default:
                Entity(w, "LEADER", handle, layer, "AcDbLeader");
                w.Int(76, 3);
                for (int k = 0; k < 3; ++k) {
                    w.Real(10, r.Next(0, 10000));
                    w.Real(20, r.Next(0, 10000));
                    w.Real(30, 0);
                }
                // Entity has already moved the handle on, so the LEADER is handle - 1 and the
                // MTEXT handle - 2: after MTEXT 200 and LEADER 201 the next handle is 202. This
                // holds because case 7 comes directly before this one and uses a single handle.
                w.Hex(340, handle - 2);  // the MTEXT before it
                break;
        }
    }
    w.Pair(0, "ENDSEC");
    w.Pair(0, "EOF");
}

// Opens the reading steps that the walk needs.
struct Model : LoadUnit::TDXFmodel {
    using TDXFmodel::EntityPair;
    using TDXFmodel::EntityReader;
    using TDXFmodel::FindBlockSection;
    using TDXFmodel::FindClassSection;
    using TDXFmodel::FindEntitySection;
    using TDXFmodel::FindTableSection;
    using TDXFmodel::GetHeaderInfo;
    using TDXFmodel::ReadDXFFile;

    // The dispatch of the ENTITIES section, reduced to what the readers need.
    std::size_t ReadEntities() {
        // FindEntitySection has to run first, as the walk relies on these bounds. A pair takes two
        // lines, code and value, hence the step of 2 and the test of i + 1.
        const int end = EntityInfoEnd;
        auto rd = EntityReader();
        std::size_t pairs = 0;
        // A state of 0 or more is passed to SetEnt as the kind being read. 7 and 8 accept a
        // vertex, 8 means that one was taken and 9 that SEQEND was; -1 and -2 drop the pairs that
        // follow.
        int state = -1;
        // SetEnt returns how many of the following pairs to pass over. They still count in
        // `pairs`, because continue goes through the loop's increment.
        int skip = 0;
        for (int i = EntityInfoStart; i + 1 < end; i += 2, ++pairs) {
            if (skip > 0) {
                --skip;
                continue;
            }
            const LoadUnit::TDXFPair p = EntityPair(i, end);
            if (p.code != 0) {
                if (state >= 0) skip = rd.SetEnt(state, p, EntityInfo);
                continue;
            }
            const int kind = LoadUnit::EntKindOfName(p.clean);
            if (kind == LoadUnit::ekVertex) {
                // After a refused vertex the state is -2, which neither this test nor the SEQEND
                // test accepts, so the rest of that polyline is dropped until another entity
                // begins.
                if (state == 7 || state == 8) state = rd.NewEntVertex(EntityInfo) ? 8 : -2;
            } else if (kind == LoadUnit::ekSeqEnd) {
                if (state == 7 || state == 8) state = LoadUnit::TDXFEntityReader::EndEntVertex(EntityInfo) ? 9 : -2;
            } else if (kind >= 0) {
                // The kind doubles as the state, so the literal 7 in the vertex tests depends on
                // the numbering behind EntKindOfName.
                state = rd.NewEnt(kind, EntityInfo) ? kind : -1;
            } else {
                LoadUnit::TDXFEntityReader::NewEntElse(p.raw, EntityInfo);
                state = -1;
            }
        }
        // Done after the walk, when the whole section has been read, because a leader may name an
        // annotation anywhere in it. The time counts as part of the entity reading.
        LoadUnit::LinkLeaderAnnotations(EntityInfo);
        return pairs;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 100.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    // atof and atoi return 0 for text that is not a number, so such arguments end here too.
    if (megabytes <= 0 || runs < 1) {
        std::cerr << "usage: bench_dxfread_entities [megabytes] [runs]\n";
        return 2;
    }
    const auto file = std::filesystem::temp_directory_path() /
                      ("bench_dxfread_entities_" + std::to_string(::getpid()) + ".dxf");
    Generate(file, static_cast<std::uint64_t>(megabytes * 1e6));
    const double size = static_cast<double>(std::filesystem::file_size(file));
    const double mb = size / 1e6;
    std::cout << "file           " << mb << " MB\n";

    bool ok = true;
    for (int run = 1; run <= runs; ++run) {
        // The model is local to the loop, so its memory is released before the next run and the
        // peak does not add up over the runs.
        Model m;
        const auto t0 = std::chrono::steady_clock::now();
        ok = m.ReadDXFFile(file) && ok;
        m.GetHeaderInfo();
        // The generated file has just HEADER and ENTITIES, so the next three calls look for
        // sections that are not in it.
        m.FindClassSection();
        m.FindTableSection();
        m.FindBlockSection();
        m.FindEntitySection();
        const auto t1 = std::chrono::steady_clock::now();
        const std::size_t pairs = m.ReadEntities();
        const auto t2 = std::chrono::steady_clock::now();
        const double lines = std::chrono::duration<double>(t1 - t0).count();
        const double entities = std::chrono::duration<double>(t2 - t1).count();
        // Guards against timing a walk that stored nothing. A hatch is the seventh entity written,
        // so a size too small to reach it also ends with exit code 1.
        ok = ok && !m.EntityInfo.eHatch.empty();
        std::cout << "run " << run << "          lines " << lines << " s, entities " << entities << " s ("
                  << pairs / entities / 1e6 << " M pairs/s), " << m.EntityInfo.eNo.size() << " entities, "
                  << mb / (lines + entities) << " MB/s\n";
    }
    std::filesystem::remove(file);
    const long peak = PeakKiB();
    std::cout << "peak resident  " << peak / 1024.0 << " MiB = " << (peak * 1024.0) / size << " x file size\n";
    return ok ? 0 : 1;
}
