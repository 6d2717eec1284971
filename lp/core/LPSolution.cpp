#include "lp/core/LPSolution.h"

#include "lp/core/SolveTexts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "lp/core/BasisProof.h"
#include "lp/core/ExactLP.h"
#include "platform/core/Format.h"
#include "shell/core/State.h"

namespace QVLP {

std::string ReportPattern(int decimals) {
    return pf::Repeat('#', 13 - decimals) + "0." + pf::Repeat('0', decimals);
}

namespace {

// |x| 10^d rounded half away from zero, worked out exactly from the double
// (x 10^d = p + e with both parts doubles); false past 10^15.
bool ScaledRounding(double x, int d, long long& out) {
    const double scale = std::pow(10.0, d);  // exact for d <= 22
    const double ax = std::fabs(x);
    const double p = ax * scale;
    if (!(p < 1e15)) return false;
    if (p < 0.25) {
        out = 0;
        return true;
    }
    const double e = std::fma(ax, scale, -p);
    const double f = std::floor(p);
    // (p - f) - 0.5 is exact from a quarter up, and below it the sum is
    // negative either way; a sum of two doubles has the sign of its rounding.
    const double past = ((p - f) - 0.5) + e;
    out = static_cast<long long>(f) + (past >= 0 ? 1 : 0);
    if (x < 0) out = -out;
    return true;
}

// What d decimals show of every number in [lo, hi], as decimal text, when
// both ends show alike (rounding keeps order, so everything between does
// too): nothing when they differ, or where the fifteen-digit cut may apply.
std::optional<std::string> SharedRounding(double lo, double hi, int d) {
    if (d < 0 || d > 13) return std::nullopt;
    const double limit = std::pow(10.0, 15 - d);
    if (!(std::fabs(lo) < limit && std::fabs(hi) < limit)) return std::nullopt;
    long long a = 0, b = 0;
    if (!ScaledRounding(lo, d, a) || !ScaledRounding(hi, d, b) || a != b) return std::nullopt;
    if (a == 0) return std::string("0");
    return std::to_string(a) + "e" + std::to_string(-d);
}

}  // namespace

std::string NumberField(const qv::ShownNumber& v, int decimals, int w) {
    const std::string pattern = ReportPattern(decimals);
    if (v.enclosed) {
        if (const std::optional<std::string> t = SharedRounding(v.lo, v.hi, decimals))
            return pf::RightAlignNumber(pf::FormatDecimal(*t, pattern), w);
        if (v.exact) return NumberField(v.exact(), decimals, w);
    }
    return pf::RightAlignNumber(v.digits.empty() ? pf::Format(v.value, pattern) : pf::FormatDecimal(v.digits, pattern), w);
}

qv::ShownNumber Magnitude(qv::ShownNumber v) {
    v.value = std::fabs(v.value);
    if (!v.digits.empty() && v.digits[0] == '-') v.digits.erase(0, 1);
    if (v.enclosed) {
        const double lo = v.lo, hi = v.hi;
        v.lo = lo >= 0 ? lo : hi <= 0 ? -hi : 0.0;
        v.hi = std::max(std::fabs(lo), std::fabs(hi));
        if (v.exact) v.exact = [exact = std::move(v.exact)] { return Magnitude(exact()); };
    }
    return v;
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

// A number a proof bounded; its exact value read only where a pattern needs it.
qv::ShownNumber Bounded(qv::Exact::Enclosure e, std::function<qv::ShownNumber()> exact) {
    qv::ShownNumber s;
    s.enclosed = true;
    s.lo = e.lo;
    s.hi = e.hi;
    s.value = e.lo / 2 + e.hi / 2;
    s.exact = std::move(exact);
    return s;
}

// Both tables of ranges in exact arithmetic, charged to the Solve's budget as
// they are worked out (OutOfWork past it).
qv::Exact::AllRanges ExactRanges(const qv::Exact::Outcome& o) {
    return qv::Exact::Ranges(o.problem(), o.box(), o.result(), &o.Meter());
}

// The ranging tables of a proved basis from its bounds, where they decide
// every ratio test; a range is worked out exactly, alone, for a limit a
// pattern cannot show from its bounds (on wide data one range's row of the
// tableau costs a hundredth of the whole tableau).
bool FillProvedRanges(qv::ShownNumbers& s, const std::shared_ptr<const qv::Exact::Outcome>& o) {
    const std::optional<qv::Exact::EnclosedRanges> g = qv::Exact::ProvedRanges(o->typed(), *o->proved(), &o->Meter());
    if (!g) return false;
    using Key = std::pair<bool, std::size_t>;  // (a cost range?, its column or row)
    auto exact = std::make_shared<std::map<Key, qv::Exact::Range>>();
    auto solved = std::make_shared<const qv::Exact::SolvedColumns>(g->solved);
    auto limit = [o, exact, solved](bool objective, std::size_t k, bool upper) {
        return [o, exact, solved, objective, k, upper] {
            auto at = exact->find(Key{objective, k});
            if (at == exact->end()) {
                const qv::Exact::OneRange only{objective, static_cast<int>(k)};
                const qv::Exact::AllRanges one =
                    qv::Exact::Ranges(o->problem(), o->box(), o->result(), &o->Meter(), &only, solved.get());
                at = exact->emplace(Key{objective, k}, objective ? one.objective[k] : one.rhs[k]).first;
            }
            return qv::Exact::ShownNumberOf(upper ? at->second.upper : at->second.lower);
        };
    };
    auto fill = [&](std::vector<qv::ShownLimits>& out, const std::vector<qv::Exact::EnclosedRange>& in, bool objective) {
        out.assign(in.size(), qv::ShownLimits{});
        for (std::size_t k = 1; k < in.size(); ++k) {
            qv::ShownLimits& l = out[k];
            l.noLower = in[k].noLower;
            l.noUpper = in[k].noUpper;
            if (!l.noLower) l.lower = Bounded(in[k].lower, limit(objective, k, false));
            // The current value is a number as typed: its decimal at hand.
            const qv::TypedLP::TypedProblem& t = o->typed();
            const double typed = objective ? t.A(0, static_cast<int>(k)) : t.B(static_cast<int>(k));
            l.current = Bounded(in[k].current, [typed] { return qv::Exact::ShownNumberOf(qv::Exact::FromStored(typed)); });
            if (!l.noUpper) l.upper = Bounded(in[k].upper, limit(objective, k, true));
        }
    };
    fill(s.objectiveRange, g->objective, true);
    fill(s.rhsRange, g->rhs, false);
    return true;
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
    const std::shared_ptr<const qv::Exact::Outcome> o = lp.exactOutcome;
    const qv::Exact::ProvedBasis* proved = o->proved();
    // Each number in two ways: exactly from the outcome's result, and, for a
    // proved basis, from the proof's bounds (the exact one then waits until
    // a pattern needs it).
    using Exactly = qv::Exact::Q (*)(const qv::Exact::Result&, const qv::Exact::Problem&, std::size_t);
    auto number = [&](Exactly exactly, std::size_t k, double v, double err, bool negated = false) {
        auto exact = [o, exactly, k] { return qv::Exact::ShownNumberOf(exactly(o->result(), o->problem(), k)); };
        if (!proved) return exact();
        const qv::Exact::Enclosure e = qv::Exact::Within(v, err);
        return Bounded(negated ? qv::Exact::Negated(e) : e, exact);
    };
    const Exactly objective = [](const qv::Exact::Result& r, const qv::Exact::Problem& p, std::size_t) {
        return p.opt == 1 ? qv::Exact::Q(-r.objective) : r.objective;
    };
    const Exactly value = [](const qv::Exact::Result& r, const qv::Exact::Problem&, std::size_t j) {
        return j < r.x.size() ? r.x[j] : qv::Exact::Q(0);
    };
    const Exactly reduced = [](const qv::Exact::Result& r, const qv::Exact::Problem&, std::size_t j) {
        return j < r.d.size() ? r.d[j] : qv::Exact::Q(0);
    };
    // The logical s_i = b_i - a_i x is the slack of a "<" row and minus the
    // surplus of a ">" row.
    const Exactly slack = [](const qv::Exact::Result& r, const qv::Exact::Problem& p, std::size_t i) {
        const std::size_t k = static_cast<std::size_t>(p.n) + i;
        return k < r.x.size() ? qv::Exact::Q(abs(r.x[k])) : qv::Exact::Q(0);
    };
    const Exactly dual = [](const qv::Exact::Result& r, const qv::Exact::Problem&, std::size_t i) {
        return i < r.y.size() ? r.y[i] : qv::Exact::Q(0);
    };
    const int nn = proved ? o->typed().n : o->problem().n, mm = proved ? o->typed().m : o->problem().m;
    const auto n = static_cast<std::size_t>(nn), m = static_cast<std::size_t>(mm);
    static const qv::Exact::ProvedBasis none;  // read only with a proof
    const qv::Exact::ProvedBasis& pb = proved ? *proved : none;
    const qv::Exact::FloatAnswer& a = pb.answer;
    auto at = [](const std::vector<double>& v, std::size_t k) { return k < v.size() ? v[k] : 0.0; };
    s.objective = number(objective, 0, a.objective, pb.objectiveErr, proved && o->typed().opt == 1);
    s.value.assign(n + 1, qv::ShownNumber{});
    s.reducedCost.assign(n + 1, qv::ShownNumber{});
    for (std::size_t j = 1; j <= n; ++j) {
        s.value[j] = number(value, j, at(a.x, j), at(pb.xErr, j));
        s.reducedCost[j] = number(reduced, j, at(a.d, j), at(pb.dErr, j));
    }
    s.slack.assign(m + 1, qv::ShownNumber{});
    s.dual.assign(m + 1, qv::ShownNumber{});
    for (std::size_t i = 1; i <= m; ++i) {
        // The bounds are of s_i itself.
        const qv::ShownNumber logical = number(slack, i, at(a.x, n + i), at(pb.xErr, n + i));
        s.slack[i] = proved ? Magnitude(logical) : logical;
        s.dual[i] = number(dual, i, at(a.y, i), at(pb.yErr, i));
    }
    if (!ranges) return;
    if (proved && FillProvedRanges(s, o)) return;
    const qv::Exact::Result& r = o->result();
    if (r.verdict != qv::Exact::Verdict::Optimal) return;
    const qv::Exact::AllRanges g = ExactRanges(*o);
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
        return v < 0 ? 0.0 : v;
    }
    return lp.intColumnStatuses(j) == -1 ? lp.dblLowerBounds(j) : lp.dblUpperBounds(j);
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
    return v < 0 ? 0.0 : v;
}

qv::ShownNumber DualPrice(qv::LPBlock& lp, int i) {
    if (lp.exactOutcome) return Shown(lp).dual[static_cast<std::size_t>(i)];
    return lp.dblDualPrices(i);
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

// Pads a row's lead with blanks until it is col characters long; a lead past col
// (a long name) gets one blank.
void PadTo(std::string& line, int col) {
    const std::size_t c = col < 0 ? 0 : static_cast<std::size_t>(col);
    if (line.size() < c)
        line.append(c - line.size(), ' ');
    else if (line.size() > c && line.back() != ' ')
        line += ' ';
}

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

std::string NumberText(const qv::ShownNumber& v, int d) { return NumberField(v, d, 0); }

std::vector<std::string> LimitTexts(const Range& g, int d) {
    return {g.noLower ? std::string(kNoLowerLimit) : NumberText(g.lower, d), NumberText(g.current, d),
            g.noUpper ? std::string(kNoUpperLimit) : NumberText(g.upper, d)};
}

}  // namespace

std::vector<std::string> UnprovedLines(const qv::LPBlock& lp) {
    namespace T = qv::SolveTexts;
    const qv::UnprovedAnswer& u = lp.unproved;
    if (!u.shown) return {};
    const int d = lp.intReportDecimals;
    std::vector<std::string> out;
    if (u.hasBound) {
        out.push_back(T::kBestBoundLabel + NumberField(u.bound, d, 15));
        out.push_back(T::kGapLabel + NumberField(u.gap, d, 15));
    }
    out.push_back(u.stopped ? T::StoppedLine(u.nodes) : T::LimitLine(u.nodes));
    out.emplace_back(T::kNotProvedLine);
    return out;
}

SolutionTables BuildSolutionTables(qv::LPBlock& lp, bool linear) {
    const int m = lp.intConstraintCount;
    const int n = lp.intVariableCount;
    const int d = lp.intReportDecimals;
    SolutionTables t;
    CutVariableNames(lp);
    for (int j = 1; j <= n; ++j) {
        TableRow row{VariableNameField(lp.strVariableNames(j)), {NumberText(VariableValue(lp, j), d)}};
        if (linear) row.numbers.push_back(NumberText(Magnitude(ReducedCost(lp, j)), d));
        t.variables.push_back(std::move(row));
    }
    for (int i = 1; i <= m; ++i) {
        std::string lead = pf::Spaces(9) + " " + std::to_string(i);
        PadTo(lead, 22);
        TableRow row{lead, {NumberText(SlackSurplus(lp, i), d)}};
        if (linear) row.numbers.push_back(NumberText(DualPrice(lp, i), d));
        t.constraints.push_back(std::move(row));
    }
    if (!linear) return t;
    for (int j = 1; j <= n; ++j)
        t.objectiveRanges.push_back({RangeNameField(lp.strVariableNames(j)), LimitTexts(ObjectiveRange(lp, j), d)});
    for (int i = 1; i <= m; ++i) {
        std::string lead = pf::Spaces(5) + pf::RightAlignNumber(std::to_string(i), 3);
        PadTo(lead, 16);
        t.rhsRanges.push_back({lead, LimitTexts(RhsRange(lp, i), d)});
    }
    return t;
}

TableColumns FitColumns(const SolutionTables& t, Medium medium) {
    // Value 23-36, reduced cost or dual price 44-59; limits 17-31, 36-49 and 53-67
    // in the window; the report's fields are a little wider.
    const bool window = medium == Medium::Window;
    TableColumns c{pf::NumberColumns({{23, window ? 14 : 15}, {44, window ? 16 : 18}}),
                   pf::NumberColumns({{17, 15}, {36, window ? 14 : 15}, {53, 15}})};
    for (const auto* table : {&t.variables, &t.constraints})
        for (const TableRow& r : *table) c.values.Fit(r.numbers);
    for (const auto* table : {&t.objectiveRanges, &t.rhsRanges})
        for (const TableRow& r : *table) c.ranges.Fit(r.numbers);
    return c;
}

std::vector<std::string> BuildLPSolutionLines(qv::LPBlock& lp, int integerLP) {
    const int m = lp.intConstraintCount;
    const int n = lp.intVariableCount;
    const int d = lp.intReportDecimals;
    const bool linear = integerLP == 0;
    std::vector<std::string> out;

    CutVariableNames(lp);
    if (lp.exactOutcome) FillShownNumbers(lp, linear);
    ComputeObjectiveValue(lp);
    out.emplace_back(lp.unproved.shown ? qv::SolveTexts::kBestFoundHeading : "Optimal Solution");
    out.push_back("Objective Function Value = " + NumberField(ShownObjective(lp), d, 15));
    for (std::string& l : UnprovedLines(lp)) out.push_back(std::move(l));
    out.emplace_back();

    const SolutionTables t = BuildSolutionTables(lp, linear);
    const TableColumns columns = FitColumns(t, Medium::Window);
    auto rows = [&out](const std::vector<TableRow>& table, const pf::NumberColumns& c) {
        for (const TableRow& r : table) out.push_back(c.Line(r.lead, r.numbers));
    };

    out.emplace_back(linear ? kVariablesHeaderLP : kVariablesHeaderIP);
    out.emplace_back(linear ? kVariablesRuleLP : kVariablesRuleIP);
    rows(t.variables, columns.values);
    out.emplace_back();
    if (n + m > 12) out.insert(out.end(), 2, std::string());

    out.emplace_back(linear ? kConstraintsHeaderLP : kConstraintsHeaderIP);
    out.emplace_back(linear ? kConstraintsRuleLP : kConstraintsRuleIP);
    rows(t.constraints, columns.values);
    if (!linear) return out;

    out.insert(out.end(), 2, std::string());
    out.emplace_back("OBJECTIVE COEFFICIENT RANGES");
    out.emplace_back();
    out.emplace_back(kObjectiveRangesHeader);
    out.emplace_back(kRangesRule);
    rows(t.objectiveRanges, columns.ranges);
    out.emplace_back();
    out.emplace_back("RIGHT HAND SIDE RANGES");
    out.emplace_back();
    out.emplace_back(kRhsRangesHeader);
    out.emplace_back(kRangesRule);
    rows(t.rhsRanges, columns.ranges);
    return out;
}

std::vector<std::string> BuildLPSolutionLines() { return BuildLPSolutionLines(qv::S().lp, qv::S().intIntegerLP); }

}  // namespace QVLP
