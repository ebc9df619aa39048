#pragma once

#include <cstddef>
#include <functional>

#include "jww/JwDocCore.h"
#include "jww/JwwTypes.h"

// Gathering the extents of a Jw_cad document.  Points go through the
// foundation's extent helpers (divisor 1), which ignore absurd coordinates
// and keep the results within +-1e8.  The drawing document seeds the extents
// by its own rule and then measures everything; the symbol document seeds
// them with its base point.  A point that arrives while nothing has seeded
// the extents seeds them itself, under the same rules as any later point, so
// a result never carries values over from an earlier measurement.
class TJwExtents {
public:
    TJwExtents();

    // False until a point has been taken.
    bool IsSet() const;
    // Starts the extents at (x, y); an absurd point leaves them as they were.
    void Set(double x, double y);
    // Widens the extents to hold (x, y); the first point taken starts them.
    void Add(double x, double y);
    // The same for a point of a block definition placed by a tree node.
    void AddTrans(double x, double y, const TEntJwwBlockTree& node);
    // The same for a point already placed: taken unless it is not finite.
    void AddPlaced(double x, double y);

    // Lower left (x1, y1) and upper right (x2, y2).  Unset extents are the
    // empty box (+inf, +inf)-(-inf, -inf), which the first point taken by the
    // foundation's helpers replaces whole.
    double x1;
    double y1;
    double x2;
    double y2;
};

// Measures the main lists and, through the block tree, the contents of the
// definitions that the nodes place.  Texts whose ends coincide and the
// placeholder text from (0, 0) to (0.01, 0.01) add nothing; an image text
// also adds the far corner of its image box.  Top-level block inserts add
// nothing of their own: their contents come in through their nodes.  onNode,
// when given, is called with every node of the tree, in tree order, before
// the node is measured (the symbol sets the scale of the node's layer group).
//
// The nodes that place one definition with one turn, scale and mirror form a
// class: its points are placed once, and each node of the class takes the
// shifted extremes, which are exactly what placing the points node by node
// gives (TTreeMeasure::ByNode does that, for comparison).  An array of a
// million cells of one block thus costs one measurement of the block.
//
// The classes can be as many as the nodes, which nested definitions make
// huge.  Once treeWork has been spent (an arc counts 73, one per point it is
// measured at, any other entity 1), every further class counts by the box of
// its definition's own contents, measured once and placed by its four
// corners: the extents may then be a little wider for a turned node, never
// narrower.  At most kExtentsClasses classes are kept (their memory); the
// nodes of further classes are measured one by one within the same budget.
// A stop signal ends the walk of the tree early: the drawing is not written
// then anyway.
constexpr std::size_t kExtentsTreeWork = 20'000'000;
constexpr std::size_t kExtentsClasses = 65'536;
enum class TTreeMeasure { ByClass, ByNode };
void AddDocExtents(const TJwDocCore& doc, TJwExtents& ext,
                   const std::function<void(const TEntJwwBlockTree&)>& onNode = {},
                   std::size_t treeWork = kExtentsTreeWork, TTreeMeasure how = TTreeMeasure::ByClass);

// Ends a measurement: extents that no point set become the drawing's start
// extents (0, 0)-(400, 400), extents that are a single point are widened by
// 10 on every side, and the result goes to the run-wide extents ZahyoMinX ...
// ZahyoMaxY and to the document's myMinWx ... myMaxWy.
void StoreDocExtents(TJwDocCore& doc, TJwExtents ext);
