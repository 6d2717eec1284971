/*
 * Checks the waiting-line solver with a small harness. The harness fills a WaitingBlock, calls
 * QVWait::SolveModel, and reads the results back from three places: the block, the probability
 * table, and three renderings (the on-screen lines, the paged report and the text file). Model
 * numbers 1 to 5 stand for M/M/k, M/G/1, M/D/1, no waiting (blocked customers cleared) and a
 * finite calling population, as the case labels of the overflow test name them. The tests cover
 * hand-worked cases, the input guard, overflow handling, randomized comparison with closed-form
 * queueing results, and exact line-by-line layout against expected texts and a golden file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Report.h"
#include "waiting/core/WaitingModels.h"

namespace {

// Couples one model's input block with the table the solver fills and the cost per unit. Column 0
// of the table holds the probability of each row's count. Each test sets inputs, calls solve() and
// then reads any rendering; all renderings read the same block, table and cost, so they reflect
// the last solve().
struct Problem {
    qv::WaitingBlock wl;
    pf::Array2<double> table;
    double costPerUnit = 0;

    // Economic analysis starts as "NO" with zero channel cost, and costs() switches it on. The
    // finite-term array gets 200 slots, the blocked-term array 26 (indices 0 to 25), and the table
    // 200 rows.
    Problem(int model, double k, double lambda, double mu, double sigma = 0, double n = 0) {
        wl.intWaitingLineModel = model;
        wl.intChannelCount = k;
        wl.dblArrivalRate = lambda;
        wl.dblServiceRate = mu;
        wl.dblServiceStdDev = sigma;
        wl.intPopulationSize = n;
        wl.strEconomicAnalysis = "NO";
        wl.dblChannelCost = 0;
        wl.dblFiniteTerms.ReDim(200);
        wl.dblBlockedTerms.ReDim(26);
        table.ReDim(200, 0);
    }
    // Returns *this so a test can chain costs(...).solve() or hand the configured Problem on by
    // value.
    Problem& costs(double perUnit, double perChannel) {
        wl.strEconomicAnalysis = "YES";
        costPerUnit = perUnit;
        wl.dblChannelCost = perChannel;
        return *this;
    }
    Problem& solve() {
        QVWait::SolveModel(wl, table, costPerUnit);
        return *this;
    }
    std::vector<std::string> window() const { return QVWait::SolutionLines(wl, costPerUnit, table); }
    // Prints through a recording sink with the file flag off. finish() closes the last page, so
    // pages() then holds every page as its own vector of lines.
    std::vector<std::vector<std::string>> printed() const {
        pf::RecordingReportSink sink;
        QVWait::PrintWaitingLineReport(wl, costPerUnit, table, false, sink);
        sink.finish();
        return sink.pages();
    }
    // Prints with the file flag on into a text sink and splits its contents at each CRLF. A form
    // feed between pages comes back as its own "\f" line, as MM1PagesAndSpacing expects.
    std::vector<std::string> file() const {
        pf::TextReportSink sink;
        QVWait::PrintWaitingLineReport(wl, costPerUnit, table, true, sink);
        std::vector<std::string> lines;
        const std::string text = sink.contents();
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
};

// Recursive n! as a double, 1 for any n ≤ 1.
double Factorial(int n) { return n <= 1 ? 1 : n * Factorial(n - 1); }

// ------------------------------------------------------------- worked cases

TEST(WaitingModels, MM1OfTheWorkedExample) {
    // M/M/1 with λ = 2 and μ = 3, so ρ = 2/3: P0 = 1/3, Lq = ρ²/(1−ρ) = 4/3, L = 2, Wq = Lq/λ =
    // 2/3 and W = 1. The table stops at S = 12: the probability remaining after row 11 is (2/3)^12
    // = 0.0077 < 0.01, while after row 10 it is (2/3)^11 = 0.0116.
    Problem p(1, 1, 2, 3);
    p.solve();
    EXPECT_NEAR(p.wl.dblEmptyProbability, 1.0 / 3, 1e-12);
    EXPECT_NEAR(p.wl.dblAvgWaitingUnits, 4.0 / 3, 1e-12);
    EXPECT_NEAR(p.wl.dblAvgSystemUnits, 2, 1e-12);
    EXPECT_NEAR(p.wl.dblAvgWaitingTime, 2.0 / 3, 1e-12);
    EXPECT_NEAR(p.wl.dblAvgSystemTime, 1, 1e-12);
    EXPECT_NEAR(p.wl.dblWaitProbability, 2.0 / 3, 1e-12);
    EXPECT_EQ(p.wl.intOrMoreStart, 12);
    EXPECT_NEAR(p.wl.dblOrMoreProbability, std::pow(2.0 / 3, 12), 1e-12);
    // After this one-channel solve the block's population field reads 0, the value the message
    // ties to k − 1.
    EXPECT_EQ(p.wl.intPopulationSize.num(), 0) << "k - 1 is kept in the population";
    const auto w = p.window();
    // Single-spaced from S = 8: row 11 runs straight into the open-ended row.
    EXPECT_EQ(w.back(), "                 12 OR MORE                      0.0077");
    // P(n) = (1/3)(2/3)^n gives P(11) = 0.0039 and P(10) = 0.0058, with no blank lines between the
    // rows.
    EXPECT_EQ(w[w.size() - 2], "                    11                           0.0039");
    EXPECT_EQ(w[w.size() - 3], "                    10                           0.0058");
}

TEST(WaitingModels, OneChannelModelsAndBlocking) {
    // M/D/1 ignores the 0.7 given as σ and zeroes it in the block. Lq = ρ²/(2(1−ρ)) = (4/9)/(2/3)
    // = 2/3.
    Problem d(3, 1, 2, 3, 0.7);
    d.solve();
    EXPECT_EQ(d.wl.dblServiceStdDev.num(), 0);
    EXPECT_NEAR(d.wl.dblAvgWaitingUnits, 2.0 / 3, 1e-12) << "half the M/M/1 value";

    // One channel, no waiting, λ = μ = 3: a = 1, so P0 = 1/(1 + 1) = 0.5 and P1 = 0.5. Both L and
    // the blocking probability equal P1.
    Problem b(4, 1, 3, 3);
    b.solve();
    EXPECT_DOUBLE_EQ(b.table(0, 0), 0.5);
    EXPECT_DOUBLE_EQ(b.table(1, 0), 0.5);
    EXPECT_DOUBLE_EQ(b.wl.dblAvgSystemUnits, 0.5);
    EXPECT_DOUBLE_EQ(b.wl.dblWaitProbability, 0.5);

    // Finite population N = 1 with one channel, λ = 1 and μ = 2: P1/P0 = Nλ/μ = 1/2, giving 2/3
    // and 1/3. The table ends at row N, so no open-ended row is shown. The rows are double-spaced,
    // hence the blank between them.
    Problem f(5, 1, 1, 2, 0, 1);
    f.solve();
    EXPECT_EQ(f.wl.intOrMoreStart, 2);
    EXPECT_NEAR(f.table(0, 0), 2.0 / 3, 1e-12);
    EXPECT_NEAR(f.table(1, 0), 1.0 / 3, 1e-12);
    const auto w = f.window();
    EXPECT_EQ(w.back(), "                     1                           0.3333");
    EXPECT_EQ(w[w.size() - 2], "");
    EXPECT_EQ(w[w.size() - 3], "                     0                           0.6667");
}

TEST(WaitingModels, SmallWaitProbabilityIsStoredAsZero) {
    // M/M/5 at λ = 0.01: the chance of waiting lies far below 0.00005, half a unit of the fourth
    // decimal, and is stored as exactly 0. The oracle below applies the same cut.
    Problem p(1, 5, 0.01, 1);
    p.solve();
    EXPECT_EQ(p.wl.dblWaitProbability, 0);
    Problem b(4, 5, 0.01, 1);  // the blocking probability is kept as computed
    b.solve();
    EXPECT_GT(b.wl.dblWaitProbability, 0);
}

// ------------------------------------------------------------------ guard

TEST(WaitingModels, UnsolvableInputsNamedByTheFirstFault) {
    struct Case {
        int model;
        double k, lambda, mu, n;
        std::string message;
    };
    // Each case names the message for the first fault found, or "" for a solvable input. Counts
    // use their whole part: k = 2.9 behaves as 2 and N = 30.7 as 30, so only 31 is too high. The
    // one-channel models 2 and 3 pass with k = 0 or 7. The stability bound is kμ: 2 × 4 = 8 for
    // M/M/k and μ = 3 for M/G/1. Model 4 with λ = μ and model 5 with λ far above μ need no bound.
    const std::vector<Case> cases = {
        {1, 0, 1, 2, 0, QVWait::kChannelRange},
        {4, 26, 1, 2, 0, QVWait::kChannelRange},
        {5, 25.9, 1, 2, 0.5, QVWait::kPopulationLow},
        {5, 2, 1, 2, 31, QVWait::kPopulationHigh},
        {5, 2, 1, 2, 30.7, ""},
        {1, 1, 0, 2, 0, QVWait::kMeanPositive},
        {4, 1, 1, 0, 0, QVWait::kMeanPositive},
        {1, 2, 8, 4, 0, "The arrival rate must be less than 8 or the waiting line will grow without limit."},
        {1, 2.9, 8, 4, 0, "The arrival rate must be less than 8 or the waiting line will grow without limit."},
        {2, 0, 3, 3, 0, "The arrival rate must be less than 3 or the waiting line will grow without limit."},
        {3, 7, 2.5, 3, 0, ""},
        {4, 1, 3, 3, 0, ""},
        {5, 1, 50, 1, 3, ""},
        {9, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        Problem p(c.model, c.k, c.lambda, c.mu, 0, c.n);
        EXPECT_EQ(QVWait::UnsolvableReason(p.wl), c.message) << c.model << " " << c.k << " " << c.lambda;
    }
    // An unknown model computes and writes nothing.
    Problem unknown(9, 1, 1, 2);
    // Model 9 gets no message from the guard, yet solving it leaves both the window and the file
    // empty.
    unknown.solve();
    EXPECT_TRUE(unknown.window().empty());
    EXPECT_TRUE(unknown.file().empty());
}

// A file can carry a fractional channel count or population; the models use the whole
// part, and every line shows the count that was used.
TEST(WaitingModels, FractionalCountsShowAsTheWholeNumbersUsed) {
    Problem m(1, 2.5, 7, 4);
    m.costs(1, 10).solve();
    // M/M/2, r = 1.75: P0 = 1/15, Lq = 3.0625 x 28 / 15, L = 7.4667; TC = L + 2 x 10.
    const auto w = m.window();
    // The underline is exactly as long as the title text: 40 characters here, and 62 for the
    // finite-population title below.
    EXPECT_EQ(w[2], "  SUMMARY OF A 2 CHANNEL WAITING LINE WITH");
    EXPECT_EQ(w[3], "  " + std::string(40, '*'));
    EXPECT_EQ(w[21], "  THE TOTAL COST PER TIME PERIOD                           $27.47");
    const auto r = m.printed();
    EXPECT_EQ(r[0][7], "            NUMBER OF CHANNELS = 2");
    EXPECT_EQ(r[0][34], "        THE TOTAL COST PER TIME PERIOD                           $27.47");

    // k = 2.9 and N = 3.7 run as 2 and 3, and the finite population's open-ended start is N + 1 =
    // 4.
    Problem f(5, 2.9, 0.5, 1, 0, 3.7);
    f.solve();
    EXPECT_EQ(f.wl.intOrMoreStart, 4);
    EXPECT_EQ(f.window()[2], "  SUMMARY OF A 2 CHANNEL WAITING LINE FOR A POPULATION OF SIZE 3");
    EXPECT_EQ(f.window()[3], "  " + std::string(62, '*'));
    const auto fr = f.printed();
    EXPECT_EQ(fr[0][7], "            NUMBER OF CHANNELS = 2");
    EXPECT_EQ(fr[0][13], "            FINITE CALLING POPULATION OF SIZE = 3");
}

// The form's counts as it reads them from their boxes: the whole part of what is typed.
TEST(WaitingModels, CountsTypedAreTheWholePartsTheFormStores) {
    // The channel reader takes a leading number and drops commas. "3abc" gives 3, "1,000" gives
    // 1000, and "x1" gives 0 yet succeeds; only a value beyond the double range fails. The
    // population reader is stricter: text that is not wholly a number fails, even "2.7x", while
    // "1,5" reads as 15.
    const struct {
        const char* text;
        bool gives;
        double count;
    } channels[] = {{"1.2", true, 1}, {"3abc", true, 3}, {"1,000", true, 1000}, {" 2", true, 2},
                    {"x1", true, 0},   {"1e999", false, 0}},
      populations[] = {{"2.7", true, 2}, {"30", true, 30}, {"1,5", true, 15}, {"a", false, 0}, {"2.7x", false, 0}};
    for (const auto& c : channels) {
        double k = -1;
        EXPECT_EQ(QVWait::ChannelCountTyped(c.text, k), c.gives) << c.text;
        if (c.gives) {
            EXPECT_EQ(k, c.count) << c.text;
        }
    }
    for (const auto& c : populations) {
        double n = -1;
        EXPECT_EQ(QVWait::PopulationSizeTyped(c.text, n), c.gives) << c.text;
        if (c.gives) {
            EXPECT_EQ(n, c.count) << c.text;
        }
    }
    // Only models 2 and 3 are one-channel models.
    for (int model = 1; model <= 5; ++model) EXPECT_EQ(QVWait::OneChannel(model), model == 2 || model == 3) << model;
}

TEST(WaitingModels, ResultsBeyondTheDoubleRangeRaiseOverflow) {
    // Finite population N = 30 with λ/μ = 1e15. The birth-death terms grow by up to 30e15 per step
    // and pass the double range long before row 30, so the solve must raise errOverflow.
    Problem p(5, 1, 1e12, 1e-3, 0, 30);
    try {
        p.solve();
        FAIL() << "no failure";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.number(), pf::errOverflow);
    }
}

// Rates the form accepts whose results run past the double range, one or more per model,
// and a total cost that does: the overflow error, and the block and the table untouched.
TEST(WaitingModels, EveryModelLeavesItsResultsWhenOneOverflows) {
    struct Case {
        const char* what;
        Problem problem;
    } cases[] = {
        {"M/M/k: k mu beyond the range", Problem(1, 2, 1e308, 1e308)},
        {"M/G/1: lambda sigma squared", Problem(2, 1, 1, 2, 1e300)},
        {"M/D/1: waiting time of a slow line", Problem(3, 1, 1e-306, 1.0000001e-306)},
        {"no waiting: the terms r^j / j!", Problem(4, 25, 1e300, 1e-8)},
        {"finite population", Problem(5, 1, 1e12, 1e-3, 0, 30)},
        {"total cost per time period", Problem(1, 1, 1.5, 2).costs(1e308, 0)},
        {"total cost of the channels", Problem(5, 25, 1, 2, 0, 30).costs(0, 1e308)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Problem& p = c.problem;
        // Known values are planted in the block and the table before solving. Each must survive
        // the failed solve, showing that a failing solve writes none of its results.
        p.wl.dblEmptyProbability = 0.125;
        p.wl.dblAvgSystemUnits = 7;
        p.wl.dblWaitProbability = 0.25;
        p.wl.intOrMoreStart = 3;
        p.wl.intPopulationSize = p.wl.intPopulationSize.num();
        p.table(0, 0) = 0.5;
        p.table(1, 0) = 0.25;
        // A copy taken after planting, for the fields compared by their num() or by emptiness.
        const qv::WaitingBlock before = p.wl;
        try {
            p.solve();
            ADD_FAILURE() << "no failure";
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.number(), pf::errOverflow);
        }
        EXPECT_EQ(p.wl.dblEmptyProbability, 0.125);
        EXPECT_EQ(p.wl.dblAvgSystemUnits, 7);
        EXPECT_EQ(p.wl.dblWaitProbability, 0.25);
        EXPECT_EQ(p.wl.intOrMoreStart, 3);
        EXPECT_EQ(p.wl.intPopulationSize.num(), before.intPopulationSize.num());
        EXPECT_EQ(p.wl.dblServiceStdDev.num(), before.dblServiceStdDev.num());
        EXPECT_EQ(p.table(0, 0), 0.5);
        EXPECT_EQ(p.table(1, 0), 0.25);
        // No blocked term may turn from empty to filled or back.
        for (int j = 0; j <= 25; ++j) EXPECT_EQ(p.wl.dblBlockedTerms(j).IsEmpty(), before.dblBlockedTerms(j).IsEmpty());
    }
    // The cost of blocked customers is never shown, so it stops nothing.
    Problem blocked(4, 2, 1, 2);
    // With both costs at 1e308 the solve still succeeds and fills P0.
    blocked.costs(1e308, 1e308).solve();
    EXPECT_GT(blocked.table(0, 0), 0);
}

// ----------------------------------------------------------------- oracle

TEST(WaitingOracle, RandomProblemsAgreeWithTheTextbookFormulas) {
    // A fixed seed makes the 400 trials the same on every run. k cycles through 1 to 25, and ρ
    // stays within 0.01 to 0.99, so every M/M/k and M/G/1 case is stable.
    std::mt19937 rng(424242);
    std::uniform_real_distribution<double> unit(0.01, 0.99);
    std::uniform_real_distribution<double> rate(0.1, 20);
    for (int trial = 0; trial < 400; ++trial) {
        const int k = 1 + trial % 25;
        const double mu = rate(rng);
        // M/M/k against Erlang C and Little's law.
        {
            // λ = ρkμ keeps the offered load a = λ/μ = ρk below k.
            const double rho = unit(rng), lambda = rho * k * mu, a = lambda / mu;
            Problem p(1, k, lambda, mu);
            p.solve();
            double sum = 0;
            // Erlang C: the sum of aⁿ/n! for n < k, the tail aᵏ/k! · k/(k − a), and C = tail/(sum
            // + tail) as the chance of waiting. Then Lq = Cρ/(1 − ρ), and L, Wq and W follow by
            // adding a and dividing by λ.
            for (int n = 0; n < k; ++n) sum += std::pow(a, n) / Factorial(n);
            const double tail = std::pow(a, k) / Factorial(k) * k / (k - a);
            const double c = tail / (sum + tail);
            const double lq = c * rho / (1 - rho);
            EXPECT_NEAR(p.wl.dblAvgWaitingUnits, lq, 1e-9 * (1 + lq)) << trial;
            EXPECT_NEAR(p.wl.dblAvgSystemUnits, lq + a, 1e-9 * (1 + lq));
            EXPECT_NEAR(p.wl.dblAvgWaitingTime, lq / lambda, 1e-9 * (1 + lq / lambda));
            EXPECT_NEAR(p.wl.dblAvgSystemTime, (lq + a) / lambda, 1e-9 * (1 + lq / lambda));
            // Values under 0.00005 are expected as 0, matching the solver's cut for the waiting
            // probability.
            EXPECT_NEAR(p.wl.dblWaitProbability, c < 0.00005 ? 0 : c, 1e-9);
            // The table and its open-ended row cover everything, and stop at the first
            // row whose remaining probability falls below 0.01.
            const int s = p.wl.intOrMoreStart;
            // remaining tracks 1 minus the rows read so far. Every row from 1 to S − 2 must leave
            // at least 0.01, so S sits where the tail first drops below it. Only S = 101 may end
            // with a larger tail.
            double total = 0, remaining = 1;
            for (int n = 0; n < s; ++n) {
                total += p.table(n, 0);
                remaining -= p.table(n, 0);
                if (n >= 1 && n < s - 1) { EXPECT_GE(remaining, 0.01) << trial; }
            }
            EXPECT_NEAR(total + p.wl.dblOrMoreProbability, 1, 1e-9);
            EXPECT_TRUE(p.wl.dblOrMoreProbability < 0.01 || s == 101) << trial;
        }
        // M/G/1 by Pollaczek-Khinchine; sigma = 1/mu is M/M/1.
        {
            const double rho = unit(rng), lambda = rho * mu;
            // Pollaczek-Khinchine gives Lq = (λ²σ² + ρ²)/(2(1 − ρ)). With σ = 1/μ, λ²σ² = ρ², and
            // it reduces to the M/M/1 value ρ²/(1 − ρ).
            Problem g(2, 1, lambda, mu, 1 / mu);
            g.solve();
            EXPECT_NEAR(g.wl.dblAvgWaitingUnits, rho * rho / (1 - rho), 1e-9 * (1 + rho / (1 - rho))) << trial;
        }
        // Blocked customers cleared against the Erlang B recursion.
        {
            // λ is unrestricted here because blocked customers never queue. The recursion B(j) =
            // aB(j − 1)/(j + aB(j − 1)), starting from B(0) = 1, gives the blocking probability.
            // The carried load a(1 − B) is the mean number in service.
            const double lambda = rate(rng), a = lambda / mu;
            Problem b(4, k, lambda, mu);
            b.solve();
            double erlangB = 1;
            for (int j = 1; j <= k; ++j) erlangB = a * erlangB / (j + a * erlangB);
            EXPECT_NEAR(b.wl.dblWaitProbability, erlangB, 1e-9) << trial;
            EXPECT_NEAR(b.wl.dblAvgSystemUnits, a * (1 - erlangB), 1e-9 * (1 + a));
        }
        // Finite population against the birth-death chain, also with k above N + 1
        // right after a solve with a larger population.
        for (int pass = 0; pass < 2; ++pass) {
            // Pass 0 pairs N from 1 to 30 with this trial's k. Pass 1 takes N from 1 to 5 and k
            // from N + 2 upward, more channels than customers.
            const int n = pass == 0 ? 1 + trial % 30 : 1 + trial % 5;
            const int kk = pass == 0 ? k : n + 2 + trial % 10;
            const double lambda = rate(rng) / 10;
            // Static, so every solve reuses the block and table the previous one filled, often for
            // a larger N.
            static Problem f(5, 1, 1, 1, 0, 1);
            f.wl.intChannelCount = kk;
            f.wl.intPopulationSize = n;
            f.wl.dblArrivalRate = lambda;
            f.wl.dblServiceRate = mu;
            f.solve();
            std::vector<double> p(static_cast<std::size_t>(n) + 1, 1.0);
            double z = 1;
            // Birth-death balance: p_i = p_{i−1}(N − i + 1)λ/(min(i, k)μ), normalized by z.
            // Example with N = 1, k = 1, λ = 1, μ = 2: p1 = 0.5 and z = 1.5, giving 2/3 and 1/3.
            for (int i = 1; i <= n; ++i) {
                p[i] = p[i - 1] * (n - i + 1) * lambda / (std::min(i, kk) * mu);
                z += p[i];
            }
            double l = 0, lq = 0, below = 0;
            for (int i = 0; i <= n; ++i) {
                p[i] /= z;
                l += i * p[i];
                lq += std::max(i - kk, 0) * p[i];
                if (i < kk) below += p[i];
            }
            // eff = λ(N − L) is the arrival rate of customers outside the system, used in Little's
            // law for W and Wq. pw is the chance that at least k customers are present.
            const double eff = lambda * (n - l), pw = 1 - below;
            for (int i = 0; i <= n; ++i) EXPECT_NEAR(f.table(i, 0), p[i], 1e-9) << trial;
            EXPECT_NEAR(f.wl.dblAvgSystemUnits, l, 1e-9) << trial << " pass " << pass;
            EXPECT_NEAR(f.wl.dblAvgWaitingUnits, lq, 1e-9);
            EXPECT_NEAR(f.wl.dblAvgSystemTime, l / eff, 1e-9 * (1 + l / eff));
            EXPECT_NEAR(f.wl.dblAvgWaitingTime, lq / eff, 1e-9 * (1 + lq / eff));
            EXPECT_NEAR(f.wl.dblWaitProbability, pw < 0.00005 ? 0 : pw, 1e-9);
        }
    }
}

// ------------------------------------------------------------------ lines

TEST(WaitingLines, MG1WithCostsWindow) {
    Problem p(2, 1, 2, 3, 0.25);
    p.costs(5, 20).solve();
    // Lq = (4 x 0.0625 + 4/9) / (2/3) = 1.041667, L = 1.708333, TC = 5 L + 20 = 28.54.
    const std::vector<std::string> want = {
        "",
        "  SUMMARY OF A 1 CHANNEL WAITING LINE WITH",
        "  ****************************************",
        "",
        "       MEAN NUMBER OF ARRIVALS = 2",
        "",
        "       MEAN NUMBER OF SERVICES = 3",
        "",
        "       STANDARD DEVIATION FOR THE SERVICE TIME = 0.25",
        "",
        "  THE PROBABILITY OF NO UNITS IN THE SYSTEM                0.3333",
        "",
        "  THE AVERAGE NUMBER OF UNITS IN THE WAITING LINE          1.0417",
        "",
        "  THE AVERAGE NUMBER OF UNITS IN THE SYSTEM                1.7083",
        "",
        "  THE AVERAGE TIME A UNIT SPENDS IN THE WAITING LINE       0.5208",
        "",
        "  THE AVERAGE TIME A UNIT SPENDS IN THE SYSTEM             0.8542",
        "",
        "  THE PROBABILITY THAT AN ARRIVING UNIT HAS TO WAIT        0.6667",
        "",
        "  THE TOTAL COST PER TIME PERIOD                           $28.54",
    };
    EXPECT_EQ(p.window(), want);
    // Every result line, from index 10 onward on every other line, is 65 characters wide.
    for (std::size_t i = 10; i < want.size(); i += 2) EXPECT_EQ(want[i].size(), 65u) << i;
}

TEST(WaitingLines, MM3Window) {
    Problem p(1, 3, 10, 4);
    p.solve();
    const auto w = p.window();
    EXPECT_EQ(p.wl.intOrMoreStart, 27);
    ASSERT_EQ(w.size(), 1u + 1 + 2 + 1 + 4 + 11 + 5 + 27 + 1);
    EXPECT_EQ(w[1], "");
    EXPECT_EQ(w[2], "  SUMMARY OF A 3 CHANNEL WAITING LINE WITH");
    EXPECT_EQ(w[7], "       MEAN NUMBER OF SERVICES PER CHANNEL = 4");
    // P0 = 1 / (1 + 2.5 + 3.125 + 15.625 / 6 x 4 / 2) = 0.0449; Lq = 3.5112.
    EXPECT_EQ(w[9], "  THE PROBABILITY OF NO UNITS IN THE SYSTEM                0.0449");
    EXPECT_EQ(w[11], "  THE AVERAGE NUMBER OF UNITS IN THE WAITING LINE          3.5112");
    EXPECT_EQ(w[21], "");
    EXPECT_EQ(w[22], "       Number of Units in the System          Probability");
    EXPECT_EQ(w[25], "                     0                           0.0449");
    EXPECT_EQ(w[26], "                     1                           0.1124") << "single-spaced from S = 8";
    // Beyond n = 3 the tail is P(3) (5/6)^(n-3) / (1/6): 0.70225 (5/6)^24 = 0.0088 at S = 27,
    // and 0.0106 at 26.
    EXPECT_EQ(w.back(), "                 27 OR MORE                      0.0088");
}

TEST(WaitingLines, NoWaitingWindows) {
    Problem two(4, 2, 1, 1);
    two.solve();
    // t = 1, 1, 0.5: P = 0.4, 0.4, 0.2.
    const std::vector<std::string> want = {
        "  SUMMARY OF A 2 CHANNEL SYSTEM WITH NO WAITING ALLOWED",
        "  *****************************************************",
        "",
        "       MEAN NUMBER OF ARRIVALS = 1",
        "",
        "       MEAN NUMBER OF SERVICES PER CHANNEL = 1",
        "",
        "  THE PROBABILITY OF NO UNITS IN THE SYSTEM                0.4000",
        "",
        "  THE AVERAGE NUMBER OF UNITS IN THE SYSTEM                0.8000",
        "",
        "  THE PROBABILITY THAT AN ARRIVING UNIT IS BLOCKED         0.2000",
        "",
        "          Number of Channels Busy             Probability",
        "          ***********************             ***********",
        "",
        "                     0                           0.4000",
        "",
        "                     1                           0.4000",
        "",
        "                     2                           0.2000",
        "",
    };
    EXPECT_EQ(two.window(), want);

    // Fourteen channels with a = 10. The rows are single-spaced, and the heading repeats after row
    // 12. The 54 stars match the title, one longer than the two-channel title's 53 because of the
    // extra digit.
    Problem many(4, 14, 10, 1);
    many.solve();
    const auto w = many.window();
    EXPECT_EQ(w[1], "  " + std::string(54, '*'));
    // Rows 0..12, then the heading again, then rows 13 and 14 and the closing blank.
    const std::size_t row12 = 16 + 12;
    EXPECT_EQ(w[row12].substr(0, 22), "                    12");
    EXPECT_EQ(w[row12 + 1], "");
    EXPECT_EQ(w[row12 + 2], "          Number of Channels Busy             Probability");
    EXPECT_EQ(w[row12 + 4], "");
    EXPECT_EQ(w[row12 + 5].substr(0, 22), "                    13");
    EXPECT_EQ(w.size(), row12 + 8);
    EXPECT_EQ(w.back(), "");
}

TEST(WaitingLines, FinitePopulationWindowUnderline) {
    // The underline follows the title length: 62 with a one-digit k and N, 63 with one two-digit
    // count, and 64 with both.
    for (auto [k, n, stars] : std::vector<std::tuple<int, int, int>>{{1, 1, 62}, {10, 2, 63}, {2, 12, 63}, {12, 30, 64}}) {
        Problem p(5, k, 0.1, 1, 0, n);
        p.solve();
        const auto w = p.window();
        EXPECT_EQ(w[1], "");
        EXPECT_EQ(w[2], "  SUMMARY OF A " + std::to_string(k) + " CHANNEL WAITING LINE FOR A POPULATION OF SIZE " +
                            std::to_string(n));
        EXPECT_EQ(w[3], "  " + std::string(stars, '*'));
    }
}

// ------------------------------------------------------------ golden texts

// Sections of the golden file: "== title", then "|" lines and "--page" marks.
std::map<std::string, std::vector<std::string>> GoldenSections() {
    // QV_TEST_DATA is a macro naming the test-data directory.
    std::ifstream in(std::string(QV_TEST_DATA) + "/waiting/core/waiting_golden.txt");
    std::map<std::string, std::vector<std::string>> out;
    std::vector<std::string>* cur = nullptr;
    for (std::string line; std::getline(in, line);) {
        // A "== " line opens the section named by the rest of the line. Empty lines and "#" lines
        // are dropped, and any line before the first section is skipped while cur is null.
        if (line.rfind("== ", 0) == 0)
            cur = &out[line.substr(3)];
        else if (cur && !line.empty() && line[0] != '#')
            cur->push_back(line);
    }
    return out;
}

std::vector<std::string> Marked(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // The "|" prefix keeps empty lines, which GoldenSections would drop. A lone form feed is
    // written as <FF> so the golden file stays plain text.
    for (const std::string& l : lines) out.push_back("|" + (l == "\f" ? std::string("<FF>") : l));
    return out;
}

// Whole windows and reports against texts computed apart from the program: every
// line, every blank, every page break.
TEST(WaitingGolden, WindowsAndReportsLineByLine) {
    const auto golden = GoldenSections();
    // Takes the Problem by value and returns the costed copy, so it can sit in a braced Case.
    auto costs = [](Problem p, double cw, double cs) { return p.costs(cw, cs); };
    struct Case {
        std::string title;
        Problem problem;
    };
    const std::vector<Case> windows = {
        {"window M/M/3 10 4", Problem(1, 3, 10, 4)},
        {"window no waiting k 2", Problem(4, 2, 1, 1)},
        {"window no waiting k 14", Problem(4, 14, 10, 1)},
        {"window finite N 1", Problem(5, 1, 1, 2, 0, 1)},
        {"window finite k 7 N 4", Problem(5, 7, 0.5, 1, 0, 4)},
        {"window M/G/1 with costs", costs(Problem(2, 1, 2, 3, 0.25), 5, 20)},
    };
    // Each Case is copied, so solve() works on a copy of the const list's entry.
    for (Case c : windows) {
        ASSERT_EQ(golden.count(c.title), 1u) << c.title;
        c.problem.solve();
        EXPECT_EQ(Marked(c.problem.window()), golden.at(c.title)) << c.title;
    }
    const std::vector<Case> reports = {
        {"M/M/1 0.93 1", Problem(1, 1, 0.93, 1)},
        {"M/G/1 with costs", costs(Problem(2, 1, 2, 3, 0.25), 5, 20)},
        {"no waiting k 2 with costs", costs(Problem(4, 2, 1, 1), 1, 1)},
        {"finite k 2 N 3", Problem(5, 2, 0.5, 1, 0, 3)},
    };
    for (Case c : reports) {
        c.problem.solve();
        std::vector<std::string> printed;
        // Each page opens with a "--page" mark, as the golden sections mark page boundaries.
        for (const auto& page : c.problem.printed()) {
            printed.push_back("--page");
            for (const std::string& l : Marked(page)) printed.push_back(l);
        }
        ASSERT_EQ(golden.count("printed " + c.title), 1u) << c.title;
        EXPECT_EQ(printed, golden.at("printed " + c.title)) << c.title;
        EXPECT_EQ(Marked(c.problem.file()), golden.at("file " + c.title)) << c.title;
    }
    Problem d(3, 1, 2, 3);
    d.solve();
    EXPECT_EQ(Marked(d.file()), golden.at("file M/D/1"));
}

TEST(WaitingReport, MM1PagesAndSpacing) {
    Problem p(1, 1, 2, 3);
    p.solve();
    const auto pages = p.printed();
    // The summary fills page 1 and the table page 2.
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> first = {
        "", "", "", "",
        "        WAITING LINES",
        "        *************",
        "",
        "            NUMBER OF CHANNELS = 1",
        "",
        "            POISSON ARRIVALS WITH MEAN RATE = 2",
        "",
        "            EXPONENTIAL SERVICE TIMES WITH MEAN RATE = 3",
        "", "", "",
        "        OPERATING CHARACTERISTICS",
        "        -------------------------",
        "",
        "        THE PROBABILITY OF NO UNITS IN THE SYSTEM                0.3333",
        "",
        "        THE AVERAGE NUMBER OF UNITS IN THE WAITING LINE          1.3333",
        "",
        "        THE AVERAGE NUMBER OF UNITS IN THE SYSTEM                2.0000",
        "",
        "        THE AVERAGE TIME A UNIT SPENDS IN THE WAITING LINE       0.6667",
        "",
        "        THE AVERAGE TIME A UNIT SPENDS IN THE SYSTEM             1.0000",
        "",
        "        THE PROBABILITY THAT AN ARRIVING UNIT HAS TO WAIT        0.6667",
        "",
    };
    EXPECT_EQ(pages[0], first);
    const auto& table = pages[1];
    EXPECT_EQ(table[0], "        Number of Units in the System          Probability");
    EXPECT_EQ(table[1], "        -----------------------------          -----------");
    EXPECT_EQ(table[2], "");
    // The report indents table rows one column deeper than the window. It double-spaces this
    // 12-row table even though the window single-spaces it, because the report switches to single
    // spacing only at S = 25.
    EXPECT_EQ(table[3], "                      0                           0.3333");
    EXPECT_EQ(table[4], "");
    EXPECT_EQ(table[3 + 2 * 11], "                     11                           0.0039");
    EXPECT_EQ(table[4 + 2 * 11], "");
    EXPECT_EQ(table.back(), "                 12 OR MORE                       0.0077");
    // Three heading lines, twelve rows of two lines each, and the open-ended row.
    EXPECT_EQ(table.size(), 3u + 24 + 1);

    // The text file: the same lines, one empty line more before the form feed.
    auto file = p.file();
    // The file carries page 1, one extra empty line, a form-feed line, and then page 2 unchanged.
    std::vector<std::string> expected = first;
    expected.push_back("");
    expected.push_back("\f");
    expected.insert(expected.end(), table.begin(), table.end());
    EXPECT_EQ(file, expected);
}

TEST(WaitingReport, LongTableBreaksBeforeRow51) {
    // ρ = 0.93, so the tail after row n is 0.93^(n+1): 0.0103 at n = 62 and 0.0096 at n = 63,
    // giving S = 64.
    Problem p(1, 1, 0.93, 1);
    p.solve();
    EXPECT_EQ(p.wl.intOrMoreStart, 64);
    const auto pages = p.printed();
    ASSERT_EQ(pages.size(), 3u);
    // Page 2 holds the heading and rows 0 to 50 single-spaced. Page 3 repeats the heading and
    // holds rows 51 to 63 and the open-ended row.
    EXPECT_EQ(pages[1].size(), 3u + 51);
    EXPECT_EQ(pages[1][4].substr(0, 23), "                      1") << "single-spaced from S = 25";
    EXPECT_EQ(pages[2][0], "        Number of Units in the System          Probability");
    EXPECT_EQ(pages[2][3].substr(0, 23), "                     51");
    EXPECT_EQ(pages[2].size(), 3u + 13 + 1);
    EXPECT_EQ(pages[2].back().substr(0, 27), "                 64 OR MORE");
}

TEST(WaitingReport, ModelsTwoFourAndFive) {
    // M/G/1 has no table, so its report is one page. The total cost line is the window's
    // 65-character line with an 8-space indent in place of 2, which makes 71 characters.
    Problem g(2, 1, 2, 3, 0.25);
    g.costs(5, 20).solve();
    auto r = g.printed();
    ASSERT_EQ(r.size(), 1u) << "no table";
    EXPECT_EQ(r[0][11], "            ARBITRARY SERVICE TIMES WITH MEAN RATE = 3");
    EXPECT_EQ(r[0][13], "            STANDARD DEVIATION FOR THE SERVICE TIME = 0.25");
    EXPECT_EQ(r[0][15], "            COST FOR UNITS IN THE SYSTEM = $5 PER TIME PERIOD");
    EXPECT_EQ(r[0][17], "            COST FOR A CHANNEL = $20 PER TIME PERIOD");
    EXPECT_EQ(r[0].back(), "        THE TOTAL COST PER TIME PERIOD                           $28.54");
    EXPECT_EQ(r[0].back().size(), 71u);
    // The file of this one-page report ends with an empty line.
    EXPECT_EQ(g.file().back(), "");

    Problem b(4, 2, 1, 1);
    // The no-waiting model prints its cost inputs but no total cost, and its file matches the
    // printed page exactly.
    b.costs(1, 1).solve();
    r = b.printed();
    ASSERT_EQ(r.size(), 1u);
    const std::vector<std::string> tail = {
        "        THE PROBABILITY OF NO UNITS IN THE SYSTEM                0.4000",
        "",
        "        THE AVERAGE NUMBER OF UNITS IN THE SYSTEM                0.8000",
        "",
        "        THE PROBABILITY THAT AN ARRIVING UNIT IS BLOCKED         0.2000",
        "", "", "",
        "            Number of Channels Busy             Probability",
        "            -----------------------             -----------",
        "",
        "                       0                           0.4000",
        "",
        "                       1                           0.4000",
        "",
        "                       2                           0.2000",
        "",
    };
    EXPECT_EQ(std::vector<std::string>(r[0].end() - static_cast<long>(tail.size()), r[0].end()), tail);
    EXPECT_EQ(r[0][13], "            NO WAITING LINE (BLOCKED CUSTOMERS CLEARED)");
    EXPECT_EQ(b.file(), r[0]) << "cost lines but no total, and nothing for the file only";

    // Finite N = 3: the table of rows 0 to N goes on a second page, double-spaced, with no
    // open-ended row.
    Problem f(5, 2, 0.5, 1, 0, 3);
    f.solve();
    r = f.printed();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][11], "            EXPONENTIAL SERVICE TIMES WITH MEAN RATE = 1 PER CHANNEL");
    EXPECT_EQ(r[0][13], "            FINITE CALLING POPULATION OF SIZE = 3");
    EXPECT_EQ(r[1].size(), 3u + 2 * 4) << "rows 0..3, double-spaced, no open-ended row";
    EXPECT_EQ(r[1][r[1].size() - 2].substr(0, 23), "                      3");
}

}  // namespace
