#include "lp/core/LPSolution.h"

#include <algorithm>
#include <cmath>

#include "lp/core/ExactLP.h"
#include "platform/core/Format.h"
#include "shell/core/State.h"

namespace QVLP {

std::string ReportPattern(int decimals) {
    return pf::Repeat('#', 13 - decimals) + "0." + pf::Repeat('0', decimals);
}

std::string NumberField(const qv::ShownNumber& v, int decimals, int w) {
    const std::string pattern = ReportPattern(decimals);
    return pf::RightAlignNumber(v.digits.empty() ? pf::Format(v.value, pattern) : pf::FormatDecimal(v.digits, pattern), w);
}

qv::ShownNumber Magnitude(qv::ShownNumber v) {
    v.value = std::fabs(v.value);
    if (!v.digits.empty() && v.digits[0] == '-') v.digits.erase(0, 1);
    return v;
}

double Clamped(double v) { return std::fabs(v) < kDisplayTolerance ? 0.0 : v; }

void PadTo(std::string& line, int col) {
    const std::size_t c = col < 0 ? 0 : static_cast<std::size_t>(col);
    if (line.size() < c)
        line.append(c - line.size(), ' ');
    else if (line.size() > c && line.back() != ' ')
        line += ' ';
}

void CutVariableNames(qv::LPBlock& lp) {
    for (int j = 1; j <= lp.intVariableCount; ++j) {
        std::string& name = lp.strVariableNames(j);
        if (name.size() > 14) name.resize(14);
    }
}

void ComputeObjectiveValue(qv::LPBlock& lp) {
    double v = 0;
    for (int r = 1; r <= lp.intConstraintCount; ++r)
        v += lp.dblPhaseCosts(lp.intBasisColumns(r)) * lp.dblBasicValues(r);
    for (int j = 1; j <= lp.intColumnCount; ++j) {
        if (lp.intColumnStatuses(j) == -1)
            v += lp.dblPhaseCosts(j) * lp.dblLowerBounds(j);
        else if (lp.intColumnStatuses(j) == 1)
            v += lp.dblPhaseCosts(j) * lp.dblUpperBounds(j);
    }
    lp.dblObjectiveValue = v;
}

namespace {

// Last basis position holding column k, 0 when it is not basic.
int BasisPosition(const qv::LPBlock& lp, int k) {
    int pos = 0;
    for (int r = 1; r <= lp.intConstraintCount; ++r)
        if (lp.intBasisColumns(r) == k) pos = r;
    return pos;
}

qv::ShownLimits ShownRange(const qv::Exact::Range& g) {
    qv::ShownLimits s;
    s.noLower = g.noLower;
    s.noUpper = g.noUpper;
    if (!g.noLower) s.lower = qv::Exact::ShownNumberOf(g.lower);
    s.current = qv::Exact::ShownNumberOf(g.current);
    if (!g.noUpper) s.upper = qv::Exact::ShownNumberOf(g.upper);
    return s;
}

// The shown numbers, filled on first use (with the ranges when asked).
const qv::ShownNumbers& Shown(qv::LPBlock& lp, bool ranges = false) {
    if (!lp.shown.filled || (ranges && lp.shown.objectiveRange.empty())) FillShownNumbers(lp, ranges);
    return lp.shown;
}

}  // namespace

void FillShownNumbers(qv::LPBlock& lp, bool ranges) {
    qv::ShownNumbers& s = lp.shown;
    s = qv::ShownNumbers{};
    s.filled = true;
    if (!lp.exactOutcome) return;
    const qv::Exact::Outcome& o = *lp.exactOutcome;
    const qv::Exact::Problem& p = o.problem();
    const qv::Exact::Result& r = o.result();
    const auto Shown = [](const qv::Exact::Q& q) { return qv::Exact::ShownNumberOf(q); };
    const auto n = static_cast<std::size_t>(p.n), m = static_cast<std::size_t>(p.m);
    s.objective = Shown(p.opt == 1 ? qv::Exact::Q(-r.objective) : r.objective);
    s.value.assign(n + 1, qv::ShownNumber{});
    s.reducedCost.assign(n + 1, qv::ShownNumber{});
    for (std::size_t j = 1; j <= n; ++j) {
        if (j < r.x.size()) s.value[j] = Shown(r.x[j]);
        if (j < r.d.size()) s.reducedCost[j] = Shown(r.d[j]);
    }
    // The logical s_i = b_i - a_i x is the slack of a "<" row and minus the
    // surplus of a ">" row.
    s.slack.assign(m + 1, qv::ShownNumber{});
    s.dual.assign(m + 1, qv::ShownNumber{});
    for (std::size_t i = 1; i <= m; ++i) {
        if (n + i < r.x.size()) s.slack[i] = Shown(abs(r.x[n + i]));
        if (i < r.y.size()) s.dual[i] = Shown(r.y[i]);
    }
    if (!ranges || r.verdict != qv::Exact::Verdict::Optimal) return;
    const qv::Exact::AllRanges g = qv::Exact::Ranges(p, o.box(), r);
    s.objectiveRange.assign(n + 1, qv::ShownLimits{});
    s.rhsRange.assign(m + 1, qv::ShownLimits{});
    for (std::size_t j = 1; j <= n; ++j) s.objectiveRange[j] = ShownRange(g.objective[j]);
    for (std::size_t i = 1; i <= m; ++i) s.rhsRange[i] = ShownRange(g.rhs[i]);
}

qv::ShownNumber ShownObjective(qv::LPBlock& lp) {
    if (lp.exactOutcome) return Shown(lp).objective;
    ComputeObjectiveValue(lp);
    return lp.intOptimizationType == 1 ? -lp.dblObjectiveValue : lp.dblObjectiveValue;
}

qv::ShownNumber VariableValue(qv::LPBlock& lp, int j) {
    const int r = BasisPosition(lp, j);
    if (r > 0) lp.intBasisPositions(j) = r;
    if (lp.exactOutcome) return Shown(lp).value[static_cast<std::size_t>(j)];
    if (r > 0) {
        const double v = lp.dblBasicValues(r);
        return Clamped(v < 0 ? 0.0 : v);
    }
    return Clamped(lp.intColumnStatuses(j) == -1 ? lp.dblLowerBounds(j) : lp.dblUpperBounds(j));
}

qv::ShownNumber ReducedCost(qv::LPBlock& lp, int j) {
    if (lp.exactOutcome) return Shown(lp).reducedCost[static_cast<std::size_t>(j)];
    return lp.dblReducedCosts(j);
}

int ConstraintColumn(const qv::LPBlock& lp, int i) {
    int before = 0;
    for (int k = 1; k < i; ++k)
        if (lp.intConstraintRelations(k) == 4) ++before;
    return lp.intVariableCount + i + before;
}

qv::ShownNumber SlackSurplus(qv::LPBlock& lp, int i) {
    if (lp.exactOutcome) return Shown(lp).slack[static_cast<std::size_t>(i)];
    const int r = BasisPosition(lp, ConstraintColumn(lp, i));
    if (r == 0) return 0.0;
    const double v = lp.dblBasicValues(r);
    return Clamped(v < 0 ? 0.0 : v);
}

qv::ShownNumber DualPrice(qv::LPBlock& lp, int i) {
    if (lp.exactOutcome) return Shown(lp).dual[static_cast<std::size_t>(i)];
    return Clamped(lp.dblDualPrices(i));
}

Range ObjectiveRange(qv::LPBlock& lp, int j) {
    if (!lp.exactOutcome) return Range{};
    const qv::ShownNumbers& s = Shown(lp, true);
    return static_cast<std::size_t>(j) < s.objectiveRange.size() ? s.objectiveRange[static_cast<std::size_t>(j)] : Range{};
}

Range RhsRange(qv::LPBlock& lp, int i) {
    if (!lp.exactOutcome) return Range{};
    const qv::ShownNumbers& s = Shown(lp, true);
    return static_cast<std::size_t>(i) < s.rhsRange.size() ? s.rhsRange[static_cast<std::size_t>(i)] : Range{};
}

namespace {

// Columns 1-22 of a variable row: the name centred in 14 after three blanks.
std::string VariableNameField(const std::string& name) {
    const int len = static_cast<int>(name.size());
    std::string s = "   " + pf::Spaces((14 - len) / 2) + name;
    PadTo(s, 22);
    return s;
}

// Columns 1-16 of an objective-range row: the name centred in 12 after one blank.
std::string RangeNameField(const std::string& name) {
    const int len = static_cast<int>(name.size());
    std::string s = " " + pf::Spaces((12 - len) / 2) + name;
    PadTo(s, 16);
    return s;
}

// The three limit fields of a window ranging row, from column 17.
void AppendWindowLimits(std::string& line, const Range& g, int d) {
    line += g.noLower ? std::string(kNoLowerLimit) : NumberField(g.lower, d, 15);
    PadTo(line, 35);
    line += NumberField(g.current, d, 14);
    PadTo(line, 52);
    line += g.noUpper ? std::string(kNoUpperLimit) : NumberField(g.upper, d, 15);
}

}  // namespace

std::vector<std::string> BuildLPSolutionLines(qv::LPBlock& lp, int integerLP) {
    const int m = lp.intConstraintCount;
    const int n = lp.intVariableCount;
    const int d = lp.intReportDecimals;
    const bool linear = integerLP == 0;
    std::vector<std::string> out;

    CutVariableNames(lp);
    if (lp.exactOutcome) FillShownNumbers(lp, linear);
    ComputeObjectiveValue(lp);
    out.emplace_back("Optimal Solution");
    out.push_back("Objective Function Value = " + NumberField(ShownObjective(lp), d, 15));
    out.emplace_back();

    out.emplace_back(linear ? kVariablesHeaderLP : kVariablesHeaderIP);
    out.emplace_back(linear ? kVariablesRuleLP : kVariablesRuleIP);
    for (int j = 1; j <= n; ++j) {
        std::string line = VariableNameField(lp.strVariableNames(j)) + NumberField(VariableValue(lp, j), d, 14);
        if (linear) {
            PadTo(line, 43);
            line += NumberField(Magnitude(ReducedCost(lp, j)), d, 16);
        }
        out.push_back(line);
    }
    out.emplace_back();
    if (n + m > 12) out.insert(out.end(), 2, std::string());

    out.emplace_back(linear ? kConstraintsHeaderLP : kConstraintsHeaderIP);
    out.emplace_back(linear ? kConstraintsRuleLP : kConstraintsRuleIP);
    for (int i = 1; i <= m; ++i) {
        std::string line = pf::Spaces(9) + " " + std::to_string(i);
        PadTo(line, 22);
        line += NumberField(SlackSurplus(lp, i), d, 14);
        if (linear) {
            PadTo(line, 43);
            line += NumberField(DualPrice(lp, i), d, 16);
        }
        out.push_back(line);
    }
    if (!linear) return out;

    out.insert(out.end(), 2, std::string());
    out.emplace_back("OBJECTIVE COEFFICIENT RANGES");
    out.emplace_back();
    out.emplace_back(kObjectiveRangesHeader);
    out.emplace_back(kRangesRule);
    for (int j = 1; j <= n; ++j) {
        std::string line = RangeNameField(lp.strVariableNames(j));
        AppendWindowLimits(line, ObjectiveRange(lp, j), d);
        out.push_back(line);
    }
    out.emplace_back();
    out.emplace_back("RIGHT HAND SIDE RANGES");
    out.emplace_back();
    out.emplace_back(kRhsRangesHeader);
    out.emplace_back(kRangesRule);
    for (int i = 1; i <= m; ++i) {
        std::string line = pf::Spaces(5) + pf::RightAlignNumber(std::to_string(i), 3);
        PadTo(line, 16);
        AppendWindowLimits(line, RhsRange(lp, i), d);
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> BuildLPSolutionLines() { return BuildLPSolutionLines(qv::S().lp, qv::S().intIntegerLP); }

}  // namespace QVLP
