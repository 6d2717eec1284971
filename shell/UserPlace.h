#pragma once
// Where the user stands in a grid: the current cell, the selection, the view, and how far
// the work area around it is scrolled.
// The cell checks read the cell they judge as the grid's current one, so a check of
// any other cell walks the current cell there, and the grid scrolls to it. A check
// that passes puts the user's place back whole, so that the view does not move and
// the next key goes to the cell the user sees.
#include "platform/ui/Grid.h"
#include "platform/ui/MainWindow.h"

namespace qv {

class UserPlace {
public:
    explicit UserPlace(pf::Grid& g)
        : g_(g),
          row_(g.Row()),
          col_(g.Col()),
          selStartRow_(g.SelStartRow()),
          selEndRow_(g.SelEndRow()),
          selStartCol_(g.SelStartCol()),
          selEndCol_(g.SelEndCol()),
          topRow_(g.TopRow()),
          leftCol_(g.LeftCol()),
          area_(g) {}

    void restore() {
        // The selection first: the current cell set after it brings its own view, which
        // the user's view then replaces.
        g_.SelStartRow(selStartRow_);
        g_.SelEndRow(selEndRow_);
        g_.SelStartCol(selStartCol_);
        g_.SelEndCol(selEndCol_);
        g_.Row(row_);
        g_.Col(col_);
        // Only a view that moved is set back: a grid of one scrolling column scrolls by
        // pixels, which the first column shown does not tell.
        if (g_.TopRow() != topRow_) g_.TopRow(topRow_);
        if (g_.LeftCol() != leftCol_) g_.LeftCol(leftCol_);
        area_.restore();
    }

private:
    pf::Grid& g_;
    int row_, col_, selStartRow_, selEndRow_, selStartCol_, selEndCol_, topRow_, leftCol_;
    pf::WorkAreaPlace area_;
};

}  // namespace qv
