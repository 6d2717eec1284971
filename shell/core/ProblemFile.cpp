/*
 * Writes and reads the records of a problem file for the module named by intCurrentModule, moving
 * values between the shared state and a field writer or reader. Each reader sizes its module's
 * tables and runs the module's sizeModule hook, then reads and range-checks every count before it
 * drives a loop or indexes a table, fills the tables, and runs rebuildScreen last. Inventory and
 * waiting lines have no rebuild step; FinishProblemRead then sets their status caption and opens
 * their model form. Each writer emits the same fields in the order its reader consumes them, so a
 * change to either side must be made to both.
 */
#include "shell/core/ProblemFile.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "decision/core/DecisionSetup.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "transport/core/TransportModel.h"

namespace qv {

namespace {

// Counts come from a file that anything may have written: each one is checked against
// what the module holds before it sizes a loop or indexes a table.
void requireRange(long v, long lo, long hi) {
    // Both bounds are inclusive: with lo 1 and hi 50, 50 passes while 0 and 51 raise
    // errCountOutOfRange.
    if (v < lo || v > hi) pf::raise(errCountOutOfRange);
}

int readCount(pf::FieldReader& in, int lo, int hi) {
    // The field is read as a 16-bit integer, so the type bounds the count first and the range
    // check then narrows it.
    int v = in.readInt16();
    requireRange(v, lo, hi);
    return v;
}

// A count kept as a value is taken as a whole number, halves to the even neighbour.
int wholeCount(const pf::Value& v, int lo, int hi) {
    // For example, 2.5 becomes 2 and 3.5 becomes 4; because the test is written as a negation, a
    // NaN fails both comparisons and is refused too.
    double r = pf::RoundHalfEven(v.num());
    if (!(r >= lo && r <= hi)) pf::raise(errCountOutOfRange);
    return static_cast<int>(r);
}

// Keeps an empty count empty, so that it is written back as it was read.
void storeWholeCount(pf::Value& target, const pf::Value& read, int whole) {
    // The caller still loops over the returned whole count; only the stored value differs, so 2.5
    // read is stored as 2, while an empty field stays empty.
    if (read.IsEmpty())
        target = read;
    else
        target = whole;
}

// Decimal places are 0, 1 or 2. Anything else, a fraction included, would steer the
// number patterns of the windows and reports beyond what they show. An empty field is 0:
// files saved before the writer wrote 0 hold one.
pf::Value readDecimalPlaces(pf::FieldReader& in) {
    const pf::Value v = in.readValue();
    // The empty case returns before the range test, so an empty field never raises.
    if (v.IsEmpty()) return pf::Value(0);
    // The test is exact equality, so 1 passes while 1.5 or 3 raise.
    if (!(v.num() == 0 || v.num() == 1 || v.num() == 2)) pf::raise(errCountOutOfRange);
    return v;
}

// Not yet raised by any entry counts as 0, and is written so, for the reader to accept.
void writeDecimalPlaces(pf::FieldWriter& out, const pf::Value& v) {
    if (v.IsEmpty())
        out.writeInt(0);
    else
        out.writeValue(v);
}

// An empty value gives empty text, so a field not yet entered is written back as empty rather than
// as a number.
std::string valueText(const pf::Value& v) { return v.IsEmpty() ? std::string() : pf::PlainNumber(v.num()); }

// ---- Sizing of the tables each format fills (the module's hook may do more). ----

void sizeTransport(SharedState& S) { DimensionNetwork(S); }

void sizeNetwork(SharedState& S) {
    // The array is sized to the module's maximum whatever the file holds; its second bound is
    // kArcDistance, the column the distance is kept in.
    S.net.lngNetworkArcs.ReDim(NetworkBlock::kMaxArcs, NetworkBlock::kArcDistance);
}

void sizePert(SharedState& S) {
    // Every per-activity array gets the module maximum, and the predecessor matrix is that size
    // squared, so any activity index passing readCount stays inside them.
    const int u = PertBlock::kMaxActivities;
    PertBlock& P = S.pert;
    for (auto* a : {&P.intPredecessorCounts, &P.dblExpectedTimes, &P.dblOptimisticTimes,
                    &P.dblMostProbableTimes, &P.dblPessimisticTimes, &P.dblTimeVariances})
        a->ReDim(u);
    P.intPredecessorMatrix.ReDim(u, u);
}

void sizeInventory(SharedState& S) { S.inv.ReDimArrays(); }

void sizeWaiting(SharedState& S) {
    // These sizes are fixed and do not depend on anything the file holds.
    S.wl.intWaitSpareTableA.ReDim(8);
    S.wl.intWaitSpareTableB.ReDim(8);
    S.dblProbabilityTable.ReDim(200, 0);
    S.wl.dblFiniteTerms.ReDim(200);
    S.wl.dblBlockedTerms.ReDim(26);
}

// Decision analysis sizes its tables through the module's own reset, passing it the shared state.
void sizeDecision(SharedState& S) { QVDecisionAnalysis::ResetDecisionProblem(S); }

void sizeForecast(SharedState& S) { S.fc.dblTimeSeries.ReDim(ForecastBlock::kSeriesUpper, 1); }

void sizeMarkov(SharedState& S) {
    const int u = MarkovBlock::kMaxStates;
    S.mk.dblTransitionMatrix.ReDim(u, u);
    S.mk.strTransitionTexts.ReDim(u, u);
}

void runSizeHook(ProblemFileHooks& hooks) {
    // In every reader this runs after the format's own sizing, so the module's set-up finds the
    // tables already sized; an empty hook is skipped.
    if (hooks.sizeModule) hooks.sizeModule();
}

void runRebuildHook(ProblemFileHooks& hooks) {
    // Each reader that calls this does so after its last record is stored, so the screen is built
    // from complete data.
    if (hooks.rebuildScreen) hooks.rebuildScreen();
}

// ---- Writers ----

void writeLP(SharedState& S, pf::FieldWriter& out) {
    LPBlock& L = S.lp;
    L.strModelLines(1) = ModelPathLine(S.strProblemFileName);
    const int m = L.intConstraintCount;
    out.writeInt(m);
    out.endRecord();
    // The count is followed by m + 2 lines; for example, 3 constraints write 5 lines, and readLP
    // reads back the same m + 2.
    for (int i = 1; i <= m + 2; ++i) {
        out.writeString(L.strModelLines(i));
        out.endRecord();
    }
}

void writeTransport(SharedState& S, pf::FieldWriter& out) {
    const TransportBlock& T = S.tr;
    const int m = T.intOriginCount, n = T.intDestinationCount;
    writeDecimalPlaces(out, S.intDecimalPlaces);
    out.writeInt(m);
    out.writeInt(n);
    out.endRecord();
    // The product is taken in long; k runs over the m * n costs row by row, for example 2 origins
    // and 3 destinations give 6 cost records.
    for (long k = 1; k <= static_cast<long>(m) * n; ++k) {
        out.writeValue(T.dblArcCosts(k));
        out.endRecord();
    }
    // Only transportation writes the m + n supplies; assignment writes none, and readTransport
    // sets them to 1 for origins and -1 for destinations.
    if (isTransportation(S)) {
        for (int k = 1; k <= m + n; ++k) {
            out.writeInt(T.lngNodeSupplies(k));
            out.endRecord();
        }
    }
}

void writeNetwork(SharedState& S, pf::FieldWriter& out) {
    writeDecimalPlaces(out, S.intDecimalPlaces);
    out.writeInt(S.intNodeCount);
    out.writeInt(S.intArcCount);
    out.endRecord();
    const auto& arcs = S.net.lngNetworkArcs;
    for (int a = 1; a <= S.intArcCount; ++a) {
        out.writeInt(arcs(a, NetworkBlock::kArcStart));
        out.endRecord();
        out.writeInt(arcs(a, NetworkBlock::kArcEnd));
        out.endRecord();
        // Distances are held in thousandths and written as plain numbers, for example 505500 as
        // 505.5; readNetwork multiplies by 1000 again.
        out.writeDouble(arcs(a, NetworkBlock::kArcDistance) / 1000.0);
        out.endRecord();
    }
}

void writePert(SharedState& S, pf::FieldWriter& out) {
    const PertBlock& P = S.pert;
    const int count = P.intActivityCount;
    writeDecimalPlaces(out, S.intDecimalPlaces);
    // Two decimal-place fields are written: the problem's, then the one kept for expected times;
    // readPert reads them in this order.
    writeDecimalPlaces(out, P.intExpectedTimeDecimals);
    out.writeInt(count);
    out.writeValue(P.intTimeEstimateMode);
    out.endRecord();
    for (int i = 1; i <= count; ++i) {
        out.writeValue(P.dblExpectedTimes(i));
        out.writeValue(P.intPredecessorCounts(i));
        out.endRecord();
    }
    for (int i = 1; i <= count; ++i) {
        // The stored count is a value, so it is rounded half-even to give the number of
        // predecessor records, the same whole number readPert stored.
        const double p = pf::RoundHalfEven(P.intPredecessorCounts(i).num());
        for (int k = 1; k <= p; ++k) {
            out.writeValue(P.intPredecessorMatrix(i, k));
            out.endRecord();
        }
    }
    // The four estimates go out only when the mode is exactly 2, as two records of two fields;
    // readPert reads them as four fields per activity.
    if (P.intTimeEstimateMode.num() == 2) {
        for (int i = 1; i <= count; ++i) {
            out.writeValue(P.dblOptimisticTimes(i));
            out.writeValue(P.dblMostProbableTimes(i));
            out.endRecord();
            out.writeValue(P.dblPessimisticTimes(i));
            out.writeValue(P.dblTimeVariances(i));
            out.endRecord();
        }
    }
}

// A number and the same value as text.
void writePair(pf::FieldWriter& out, const pf::Value& v) {
    // The number is written first and its text second; readPair keeps the number and drops the
    // text.
    out.writeDouble(v.num());
    out.writeString(valueText(v));
}

void writeInventory(SharedState& S, pf::FieldWriter& out) {
    InventoryBlock& I = S.inv;
    // With method 0 the holding-cost text is rebuilt from the number before writing, so this
    // writer changes the shared state; with any other method the stored text is written unchanged.
    if (I.intHoldingCostMethod.num() == 0) I.strHoldingCostText = valueText(I.dblHoldingCost);

    out.writeInt(I.intInventoryModel);
    writePair(out, I.dblAnnualDemand);
    writePair(out, I.dblOrderingCost);
    // The holding cost is written as the number and its own stored text rather than through
    // writePair, so that text may differ from the number.
    out.writeDouble(I.dblHoldingCost.num());
    out.writeString(I.strHoldingCostText);
    writePair(out, I.dblHoldingPercent);
    writePair(out, S.varUnitCost);
    writePair(out, I.dblBackorderCost);
    writePair(out, I.dblWorkingDays);
    writePair(out, I.dblLeadTime);
    writePair(out, I.dblDemandMean);
    out.endRecord();

    writePair(out, I.dblDemandStdDev);
    writePair(out, I.intServiceLevelMethod);
    writePair(out, I.dblStockoutProbability);
    writePair(out, I.dblStockoutsPerYear);
    writePair(out, S.varProductionRate);
    writePair(out, I.intHoldingCostMethod);
    // These three reorder-point fields are written as numbers only, with no text after them;
    // readInventory reads each with readValue alone.
    out.writeDouble(I.intReorderPointMark.num());
    out.writeDouble(I.dblReorderPoint.num());
    out.writeDouble(I.intComputeReorderPoint.num());
    writePair(out, I.intDiscountCount);
    // The plain double cost per unit is wrapped in a value so it can go through writePair like the
    // fields around it.
    writePair(out, pf::Value(S.dblCostPerUnit));
    writePair(out, S.varDemandDistribution);
    writePair(out, S.varUniformLow);
    writePair(out, S.varUniformHigh);
    out.endRecord();

    // The category count is rounded half-even, so the loop writes the same number of category
    // records that readInventory will read.
    const double categories = pf::RoundHalfEven(I.intDiscountCount.num());
    for (int i = 1; i <= categories; ++i) {
        out.writeDouble(I.dblCategoryUnitCosts(i).num());
        out.writeString(I.strCategoryUnitCostTexts(i));
        out.writeDouble(I.dblCategoryMinQuantities(i).num());
        out.writeString(I.strCategoryMinQuantityTexts(i));
        out.endRecord();
    }
}

void writeWaiting(SharedState& S, pf::FieldWriter& out) {
    const WaitingBlock& W = S.wl;
    // The cost per unit is wrapped once so that it can appear both among the values and in the
    // text list below.
    const pf::Value costPerUnit(S.dblCostPerUnit);
    out.writeInt(W.intWaitingLineModel);
    out.writeValue(W.intChannelCount);
    out.writeValue(W.dblArrivalRate);
    out.writeValue(W.dblServiceRate);
    out.writeValue(W.intPopulationSize);
    out.writeValue(W.dblServiceStdDev);
    out.writeString(W.strEconomicAnalysis);
    out.writeValue(costPerUnit);
    out.writeValue(W.dblChannelCost);
    // The six values are written again as text in this order; readWaiting reads these six strings
    // and drops them.
    for (const pf::Value* v : {&W.intChannelCount, &W.dblArrivalRate, &W.dblServiceRate, &W.intPopulationSize,
                               &costPerUnit, &W.dblChannelCost})
        out.writeString(valueText(*v));
    out.endRecord();
}

void writeDecision(SharedState& S, pf::FieldWriter& out) {
    const DecisionBlock& D = S.dec;
    const int states = D.intNatureStateCount, alternatives = D.intAlternativeCount;
    writeDecimalPlaces(out, S.intDecimalPlaces);
    out.writeInt(states);
    out.writeInt(alternatives);
    out.writeValue(D.intStateProbsFlag);
    out.writeValue(D.intStrategyFlag);
    out.writeString(D.strStateProbsGiven);
    out.writeString(D.strStrategyRequested);
    out.endRecord();
    for (int i = 1; i <= alternatives; ++i)
        for (int j = 1; j <= states; ++j) {
            out.writeValue(D.dblPayoffTable(i, j));
            out.endRecord();
        }
    // Probabilities are written only when the flag is exactly 1, and the indicator part only when
    // the strategy flag is also 1, the same nesting readDecision follows.
    if (D.intStateProbsFlag.num() != 1) return;
    for (int j = 1; j <= states; ++j) {
        out.writeValue(D.dblStateProbabilities(j));
        out.endRecord();
    }
    if (D.intStrategyFlag.num() != 1) return;
    const int indicators = D.intIndicatorCount;
    // The strategy flag is written a second time, before the indicator count; readDecision reads
    // it again into intStrategyFlag.
    out.writeValue(D.intStrategyFlag);
    out.writeInt(indicators);
    out.endRecord();
    for (int j = 1; j <= states; ++j)
        for (int k = 1; k <= indicators; ++k) {
            out.writeValue(D.dblIndicatorGivenStateTable(j, k));
            out.endRecord();
        }
}

void writeForecast(SharedState& S, pf::FieldWriter& out) {
    const int periods = S.fc.intPeriodCount;
    // Forecasting writes the period count before the decimal places, the reverse of the other
    // formats, and readForecast reads them in this order.
    out.writeInt(periods);
    writeDecimalPlaces(out, S.intDecimalPlaces);
    out.endRecord();
    for (int t = 1; t <= periods; ++t) {
        out.writeValue(S.fc.dblTimeSeries(t, 1));
        out.endRecord();
    }
}

void writeMarkov(SharedState& S, pf::FieldWriter& out) {
    const MarkovBlock& K = S.mk;
    out.writeValue(K.intStateCount);
    out.endRecord();
    // The state count is rounded half-even and s * s records follow, for example 3 states give 9
    // records.
    const double s = pf::RoundHalfEven(K.intStateCount.num());
    for (int i = 1; i <= s; ++i)
        for (int j = 1; j <= s; ++j) {
            out.writeValue(K.dblTransitionMatrix(i, j));
            out.endRecord();
        }
}

// ---- Readers ----

constexpr int kModelLineUpper = 255;
// This limit is enforced here only when no parseModel hook is set; otherwise the parser judges the
// model.
constexpr int kMaxLPConstraints = 50;

void readLP(SharedState& S, pf::FieldReader& in, ProblemFileHooks& hooks) {
    LPBlock& L = S.lp;
    // The line array is sized before the count is read, and so caps the count: 253 constraints
    // plus two lines fill all 255.
    L.strModelLines.ReDim(kModelLineUpper);
    runSizeHook(hooks);
    // As many constraints as the model's lines can hold are read; beyond the program's
    // 50 the parser refuses the model with its own message and nothing is laid out.
    const int m = readCount(in, 1, kModelLineUpper - 2);
    L.intConstraintCount = m;
    // All m + 2 lines are read before the model is parsed, so the parser sees the whole model.
    for (int i = 1; i <= m + 2; ++i) L.strModelLines(i) = in.readString();
    if (hooks.parseModel) {
        // On a refusal the read returns without rebuilding the screen, leaving the count and lines
        // as read.
        if (!hooks.parseModel()) return;
    } else {
        requireRange(m, 1, kMaxLPConstraints);
    }
    runRebuildHook(hooks);
}

void readTransport(SharedState& S, pf::FieldReader& in, ProblemFileHooks& hooks) {
    TransportBlock& T = S.tr;
    S.intDecimalPlaces = readDecimalPlaces(in);
    // Each count must lie between 1 and the 16-bit maximum of 32767.
    const int m = readCount(in, 1, std::numeric_limits<std::int16_t>::max());
    const int n = readCount(in, 1, std::numeric_limits<std::int16_t>::max());
    // Larger tableaux than the dialogs allow are read as long as every node and arc
    // index still fits the module's 16-bit indexes.
    requireRange(static_cast<long>(m) * n + m + n, 0, std::numeric_limits<std::int16_t>::max());
    T.intOriginCount = m;
    T.intDestinationCount = n;
    // Sizing runs only once both counts have passed the range checks, and after they are stored in
    // the block.
    sizeTransport(S);
    runSizeHook(hooks);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) {
            // Arcs are numbered row by row, for example with n = 3, origin 2 and destination 1
            // give k = 4; tails are origins 1..m and heads are nodes m + j, so destination nodes
            // follow the origins.
            const long k = static_cast<long>(i - 1) * n + j;
            T.dblArcCosts(k) = in.readValue();
            T.lngArcTails(k) = i;
            T.intArcHeads(k) = m + j;
        }
    // Only a transportation file holds supplies; for assignment each origin supplies 1 and each
    // destination takes 1, matching writeTransport, which writes none.
    if (isTransportation(S)) {
        for (int k = 1; k <= m + n; ++k) T.lngNodeSupplies(k) = in.readInt32();
    } else {
        for (int k = 1; k <= m; ++k) T.lngNodeSupplies(k) = 1;
        for (int k = m + 1; k <= m + n; ++k) T.lngNodeSupplies(k) = -1;
    }
    runRebuildHook(hooks);
}

void readNetwork(SharedState& S, pf::FieldReader& in, ProblemFileHooks& hooks) {
    sizeNetwork(S);
    runSizeHook(hooks);
    S.intDecimalPlaces = readDecimalPlaces(in);
    // The node and arc counts are checked against the module's limits before the arc loop uses
    // them.
    S.intNodeCount = readCount(in, NetworkBlock::kMinNodes, NetworkBlock::kMaxNodes);
    S.intArcCount = readCount(in, 1, NetworkBlock::kMaxArcs);
    auto& arcs = S.net.lngNetworkArcs;
    for (int a = 1; a <= S.intArcCount; ++a) {
        arcs(a, NetworkBlock::kArcStart) = in.readInt32();
        arcs(a, NetworkBlock::kArcEnd) = in.readInt32();
        // Held in thousandths. The number read has at most 15 digits, and so has its
        // product with 1000, taken again at 15 digits: a finer distance is kept to the
        // thousandths by its own digits (0.5055 at 505.5, not at the double below it),
        // a half going to the even neighbour. One that does not fit is out of range.
        const double product = 1000.0 * in.readDouble();
        // A non-finite product skips rounding and then fails the range test below, so infinity or
        // NaN raises errOverflow.
        const double held =
            std::isfinite(product) ? pf::RoundHalfEven(pf::ValLeadingData(pf::EntryNumber(product))) : product;
        if (!(held >= std::numeric_limits<std::int32_t>::min() && held <= std::numeric_limits<std::int32_t>::max()))
            pf::raise(pf::errOverflow);
        // The cast comes only after the value has been shown to fit a 32-bit integer.
        arcs(a, NetworkBlock::kArcDistance) = static_cast<std::int32_t>(held);
    }
    runRebuildHook(hooks);
}

void readPert(SharedState& S, pf::FieldReader& in, ProblemFileHooks& hooks) {
    PertBlock& P = S.pert;
    sizePert(S);
    runSizeHook(hooks);
    S.intDecimalPlaces = readDecimalPlaces(in);
    P.intExpectedTimeDecimals = readDecimalPlaces(in);
    const int count = readCount(in, 1, PertBlock::kMaxActivities);
    P.intActivityCount = count;
    // The mode is kept as a value; only a mode of exactly 2 reads the four estimates per activity
    // below.
    P.intTimeEstimateMode = in.readValue();
    for (int i = 1; i <= count; ++i) {
        P.dblExpectedTimes(i) = in.readValue();
        const pf::Value p = in.readValue();
        // Predecessors come before their activity, so activity i has at most i - 1.
        storeWholeCount(P.intPredecessorCounts(i), p, wholeCount(p, 0, i - 1));
    }
    for (int i = 1; i <= count; ++i) {
        // Each stored count came through wholeCount, so it is a whole number and the cast drops
        // nothing.
        const int p = static_cast<int>(P.intPredecessorCounts(i).num());
        for (int k = 1; k <= p; ++k) {
            const pf::Value pred = in.readValue();
            // Each predecessor must be a whole number from 1 to i - 1, for example activity 4
            // accepts 1, 2 or 3 but raises on 2.5 or 4; activity 1 has a count of 0 and reads
            // none.
            if (!(pred.num() >= 1 && pred.num() <= i - 1 && pred.num() == std::floor(pred.num())))
                pf::raise(errCountOutOfRange);
            P.intPredecessorMatrix(i, k) = pred;
        }
    }
    if (P.intTimeEstimateMode.num() == 2) {
        for (int i = 1; i <= count; ++i) {
            P.dblOptimisticTimes(i) = in.readValue();
            P.dblMostProbableTimes(i) = in.readValue();
            P.dblPessimisticTimes(i) = in.readValue();
            P.dblTimeVariances(i) = in.readValue();
        }
    }
    // The problem is marked entered before the screen is rebuilt.
    S.strProblemEntered = "YES";
    runRebuildHook(hooks);
}

// A number and its text; the text is dropped.
pf::Value readPair(pf::FieldReader& in) {
    pf::Value v = in.readValue();
    // The text is read only to advance past it; the number alone is kept.
    in.readString();
    return v;
}

void readInventory(SharedState& S, pf::FieldReader& in, ProblemFileHooks& hooks) {
    InventoryBlock& I = S.inv;
    sizeInventory(S);
    runSizeHook(hooks);
    // A model no form knows would open nothing and leave no problem behind.
    I.intInventoryModel = readCount(in, 1, InventoryBlock::kModelCount);
    I.dblAnnualDemand = readPair(in);
    I.dblOrderingCost = readPair(in);
    // Unlike the pairs around it, the holding cost keeps its text, as writeInventory wrote it
    // separately.
    I.dblHoldingCost = in.readValue();
    I.strHoldingCostText = in.readString();
    I.dblHoldingPercent = readPair(in);
    S.varUnitCost = readPair(in);
    I.dblBackorderCost = readPair(in);
    I.dblWorkingDays = readPair(in);
    I.dblLeadTime = readPair(in);
    I.dblDemandMean = readPair(in);

    I.dblDemandStdDev = readPair(in);
    I.intServiceLevelMethod = readPair(in);
    I.dblStockoutProbability = readPair(in);
    I.dblStockoutsPerYear = readPair(in);
    S.varProductionRate = readPair(in);
    I.intHoldingCostMethod = readPair(in);
    // These three fields have no text after them, matching writeInventory.
    I.intReorderPointMark = in.readValue();
    I.dblReorderPoint = in.readValue();
    I.intComputeReorderPoint = in.readValue();
    const pf::Value categories = readPair(in);
    // The category count is rounded half-even and checked against the maximum, for example 2.5
    // reads 2 categories; 0 reads none.
    const int count = wholeCount(categories, 0, InventoryBlock::kMaxDiscountCategories);
    storeWholeCount(I.intDiscountCount, categories, count);
    // Only the number of this pair is kept, stored as a plain double.
    S.dblCostPerUnit = readPair(in).num();
    S.varDemandDistribution = readPair(in);
    S.varUniformLow = readPair(in);
    S.varUniformHigh = readPair(in);

    // No rebuild hook runs here; FinishProblemRead shows the form for the model just read.
    for (int i = 1; i <= count; ++i) {
        I.dblCategoryUnitCosts(i) = in.readValue();
        I.strCategoryUnitCostTexts(i) = in.readString();
        I.dblCategoryMinQuantities(i) = in.readValue();
        I.strCategoryMinQuantityTexts(i) = in.readString();
    }
}

void readWaiting(SharedState& S, pf::FieldReader& in, ProblemFileHooks& hooks) {
    WaitingBlock& W = S.wl;
    sizeWaiting(S);
    runSizeHook(hooks);
    W.intWaitingLineModel = readCount(in, 1, WaitingBlock::kModelCount);
    const pf::Value channels = in.readValue();
    // Not yet entered is allowed; a number must be a channel count the models hold.
    if (!channels.IsEmpty() && !(channels.num() >= 1 && channels.num() <= WaitingBlock::kMaxChannels))
        pf::raise(errCountOutOfRange);
    W.intChannelCount = channels;
    W.dblArrivalRate = in.readValue();
    W.dblServiceRate = in.readValue();
    W.intPopulationSize = in.readValue();
    W.dblServiceStdDev = in.readValue();
    W.strEconomicAnalysis = in.readString();
    S.dblCostPerUnit = in.readValue().num();
    W.dblChannelCost = in.readValue();
    // The six texts writeWaiting appends are read and dropped, leaving the reader at the end of
    // the record.
    for (int f = 0; f < 6; ++f) in.readString();
}

void readDecision(SharedState& S, pf::FieldReader& in, ProblemFileHooks& hooks) {
    DecisionBlock& D = S.dec;
    sizeDecision(S);
    runSizeHook(hooks);
    S.intDecimalPlaces = readDecimalPlaces(in);
    // States are read before alternatives, and the payoff table is alternatives by states.
    const int states = readCount(in, 1, DecisionBlock::kMaxNatureStates);
    D.intNatureStateCount = states;
    const int alternatives = readCount(in, 1, DecisionBlock::kMaxAlternatives);
    D.intAlternativeCount = alternatives;
    D.intStateProbsFlag = in.readValue();
    D.intStrategyFlag = in.readValue();
    D.strStateProbsGiven = in.readString();
    D.strStrategyRequested = in.readString();
    for (int i = 1; i <= alternatives; ++i)
        for (int j = 1; j <= states; ++j) {
            D.dblPayoffTable(i, j) = in.readValue();
            // The signed payoffs start as a copy of each payoff read.
            D.dblSignedPayoffs(i, j) = D.dblPayoffTable(i, j);
        }
    if (D.intStateProbsFlag.num() == 1) {
        for (int j = 1; j <= states; ++j) D.dblStateProbabilities(j) = in.readValue();
        if (D.intStrategyFlag.num() == 1) {
            // The strategy flag is read a second time and replaces the first, as writeDecision
            // wrote it twice.
            D.intStrategyFlag = in.readValue();
            const int indicators = readCount(in, 1, DecisionBlock::kMaxIndicators);
            D.intIndicatorCount = indicators;
            for (int j = 1; j <= states; ++j)
                for (int k = 1; k <= indicators; ++k) D.dblIndicatorGivenStateTable(j, k) = in.readValue();
        }
    }
    // Whatever the file says, the 1/0 flags decide what is laid out and solved.
    QVDecisionAnalysis::settleFlagsAfterRead(D);
    runRebuildHook(hooks);
}

void readForecast(SharedState& S, pf::FieldReader& in, ProblemFileHooks& hooks) {
    sizeForecast(S);
    runSizeHook(hooks);
    // The period count is read before the decimal places, in the order writeForecast writes them.
    const int periods = readCount(in, 1, ForecastBlock::kMaxPeriods);
    S.fc.intPeriodCount = periods;
    S.intDecimalPlaces = readDecimalPlaces(in);
    // Only column 1 of the series is read.
    for (int t = 1; t <= periods; ++t) S.fc.dblTimeSeries(t, 1) = in.readValue();
    runRebuildHook(hooks);
}

void readMarkov(SharedState& S, pf::FieldReader& in, ProblemFileHooks& hooks) {
    MarkovBlock& K = S.mk;
    sizeMarkov(S);
    runSizeHook(hooks);
    const pf::Value read = in.readValue();
    // The state count must round to a whole number from 1 to kMaxStates, and the loop reads s * s
    // matrix entries.
    const int s = wholeCount(read, 1, MarkovBlock::kMaxStates);
    storeWholeCount(K.intStateCount, read, s);
    for (int i = 1; i <= s; ++i)
        for (int j = 1; j <= s; ++j) K.dblTransitionMatrix(i, j) = in.readValue();
    runRebuildHook(hooks);
}

}  // namespace

// Each CR that directly precedes an LF is dropped, so "a\r\nb" becomes "a\nb" while a lone CR
// stays; the result is quoted by QuotedFieldText.
std::string ModelPathLine(const std::string& path) {
    // Kept as the file holds it, so that the line in memory is the line read back.
    std::string line;
    line.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
        if (!(path[i] == '\r' && i + 1 < path.size() && path[i + 1] == '\n')) line += path[i];  // CR LF is one break
    return pf::QuotedFieldText(line);
}

void WriteProblemRecords(SharedState& S, pf::FieldWriter& out) {
    // Modules share formats in pairs: 1 and 4, 2 and 3, 5 and 6.
    switch (S.intCurrentModule) {
        case 1:
        case 4: writeLP(S, out); break;
        case 2:
        case 3: writeTransport(S, out); break;
        case 5:
        case 6: writeNetwork(S, out); break;
        case 7:
            // A new PERT/CPM problem stays new until it is saved, even if the save fails.
            S.blnNewProblem = false;
            writePert(S, out);
            break;
        case 8: writeInventory(S, out); break;
        case 9: writeWaiting(S, out); break;
        case 10: writeDecision(S, out); break;
        case 11: writeForecast(S, out); break;
        case 12: writeMarkov(S, out); break;
        // Any module number outside 1 to 12 raises errInvalidCall.
        default: pf::raise(pf::errInvalidCall);
    }
}

void ReadProblemRecords(SharedState& S, pf::FieldReader& in, ProblemFileHooks& hooks) {
    // The flag is cleared before any record is read, so a read that raises partway also leaves it
    // false.
    S.blnNewProblem = false;
    switch (S.intCurrentModule) {
        case 1:
        case 4: readLP(S, in, hooks); break;
        case 2:
        case 3: readTransport(S, in, hooks); break;
        case 5:
        case 6: readNetwork(S, in, hooks); break;
        case 7: readPert(S, in, hooks); break;
        case 8: readInventory(S, in, hooks); break;
        case 9: readWaiting(S, in, hooks); break;
        case 10: readDecision(S, in, hooks); break;
        case 11: readForecast(S, in, hooks); break;
        case 12: readMarkov(S, in, hooks); break;
        default: pf::raise(pf::errInvalidCall);
    }
}

// Models 1 to 6 have captions; any other number gives an empty string.
std::string InventoryModelCaption(int model) {
    switch (model) {
        case 1: return "Inventory Model:  Economic Order Quantity";
        case 2: return "Inventory Model:  Production Lot Size";
        case 3: return "Inventory Model:  Planned Shortages";
        case 4: return "Inventory Model:  Quantity Discounts";
        case 5: return "Inventory Model:  Q/R with Probabilistic Demand";
        case 6: return "Inventory Model:  Single Period with Probabilistic Demand";
        default: return {};
    }
}

// Models 1 to 5 have captions; any other number gives an empty string.
std::string WaitingLineModelCaption(int model) {
    switch (model) {
        case 1: return "Waiting Line Model:  M/M/K";
        case 2: return "Waiting Line Model:  M/G/1";
        case 3: return "Waiting Line Model:  M/D/1";
        case 4: return "Waiting Line Model:  No Wait";
        case 5: return "Waiting Line Model:  Finite Population";
        default: return {};
    }
}

void FinishProblemRead(SharedState& S, ProblemFileHooks& hooks) {
    // The reader has refused any model number without a caption and a form.
    std::string caption;
    // Only inventory and waiting lines finish here; every other module returns at once.
    if (S.intCurrentModule == 8)
        caption = InventoryModelCaption(S.inv.intInventoryModel);
    else if (S.intCurrentModule == 9)
        caption = WaitingLineModelCaption(S.wl.intWaitingLineModel);
    else
        return;
    // Each hook is skipped when empty, and the caption is set before the form is shown.
    if (hooks.setStatusCaption) hooks.setStatusCaption(caption);
    if (hooks.showModelForm) hooks.showModelForm();
}

}  // namespace qv
