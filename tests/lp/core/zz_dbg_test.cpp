/*
 * Solves one ten-row, six-column program as a plain LP and prints what the exact stage ended with:
 * pivots, the held flag, objective, point and basis. It then runs the exact simplex again on the
 * same problem and box from the slack basis and prints that outcome for comparison. Nothing is
 * asserted.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "lp/core/ExactLP.h"
#include "lp/core/ExactSolve.h"
#include "engine_fixture.h"
using namespace enginetest;
TEST(Dbg, One) {
    // Row 2 reads X2 - M·X4 <= 0, so X2 can be positive only where X4 is.
    double M = 1e6;
    Problem p = Make(1, {3, 5, 2, 40, 4, 6},
                {{{1, 1, 1, 0, 0, 0}, GE, 12},
                 {{0, 1, 0, -M, 0, 0}, LE, 0},
                 {{1, 0, 0, 0, 1, 0}, GE, 4},
                 {{0, 0, 1, 0, 0, 1}, GE, 3},
                 {{2, 1, 0, 0, 1, 0}, LE, 30},
                 {{1, 0, 1, 0, 0, 0}, LE, 10.5},
                 {{0, 0, 0, 0, 1, 1}, GE, 2.5},
                 {{1, -1, 0, 0, 0, 0}, LE, 8},
                 {{0, 0, 1, 0, -1, 0}, LE, 6},
                 {{1, 1, 1, 0, 1, 1}, LE, 40}});
    qv::LPBlock lp;
    qv::EngineResult r = SolveLP(lp, p, 0, TestLimits());
    auto& e = r.exact->result;
    std::cout << "pivots " << e.pivots << " held " << e.startHeld << " obj " << e.objective << "\nx:";
    for (auto& v : e.x) std::cout << " " << v;
    std::cout << "\nbasis:";
    for (int k : e.basis.basic) std::cout << " " << k;
    qv::Exact::Work w;
    // Six structural columns and ten rows make the slacks columns 7..16. atUpper covers columns
    // 0..16, all zero, so every nonbasic starts at its lower bound.
    auto s = qv::Exact::Decide(r.exact->problem, r.exact->box, qv::Exact::Basis{{7,8,9,10,11,12,13,14,15,16}, std::vector<signed char>(17,0)}, w);
    std::cout << "\nslack start obj " << s.objective << " pivots " << s.pivots << "\nx:";
    for (auto& v : s.x) std::cout << " " << v;
    std::cout << "\n";
}
