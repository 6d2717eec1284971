/*
 * Writes the solved program as a paged printed report. It first shortens the variable names and
 * echoes the objective and constraints, then builds the solution tables and fits one column layout
 * to them. It prints the variables and constraints tables and, for a linear program, the objective
 * and right-hand-side ranging tables. A running line count, count_, decides page breaks, and a
 * table's heading is reprinted when the count passes kReportPageLimit.
 */
#include "lp/core/LPReport.h"

#include <cmath>
#include <optional>
#include <string>

#include "lp/core/LPSolution.h"
#include "platform/core/Format.h"
#include "shell/core/State.h"

namespace QVLP {

namespace {

// A constraint piece of 68 after its 12-character label (five blanks, a four-wide number, ")" and
// two blanks) fills 80 columns, the width of an objective piece.
constexpr std::size_t kObjectivePiece = 80;
constexpr std::size_t kConstraintPiece = 68;

class Report {
public:
    Report(qv::LPBlock& lp, int integerLP, pf::ReportSink& sink)
        : lp_(lp), out_(sink), m_(lp.intConstraintCount), n_(lp.intVariableCount),
          d_(lp.intReportDecimals), linear_(integerLP == 0) {}

    void Write() {
        CutVariableNames(lp_);
        ModelEcho();
        tables_ = BuildSolutionTables(lp_, linear_);
        columns_.emplace(FitColumns(tables_, Medium::Report));
        // With forty or more variables and constraints together, each later table starts a fresh
        // page instead of following two blank lines.
        const bool longProblem = n_ + m_ >= 40;

        out_.newPage();
        TitleBlock();
        VariablesHeader();
        // Six lines are already on the page: the four of the title block and the two of the
        // header.
        count_ = 6;
        for (int j = 1; j <= n_; ++j) {
            VariableRow(j);
            ++count_;
            // Breaks come only after rows 2 to n-1, so the first row is never alone under its
            // heading and no heading is reprinted with no rows after it.
            if (1 < j && j < n_ && count_ > kReportPageLimit) {
                out_.newPage();
                TitleBlock();
                VariablesHeader();
                count_ = 6;
            }
        }
        BetweenTables(longProblem);

        ConstraintsHeader();
        count_ += 2;
        for (int i = 1; i <= m_; ++i) {
            ConstraintRow(i);
            ++count_;
            if (1 < i && i < m_ && count_ > kReportPageLimit) {
                out_.newPage();
                ConstraintsHeader();
                count_ = 2;
            }
        }
        // An integer program has no ranging tables.
        if (!linear_) return;

        // ObjectiveRangesHeading starts its own page, so its four lines open it.
        ObjectiveRangesHeading();
        count_ = 4;
        for (int j = 1; j <= n_; ++j) {
            ObjectiveRangeRow(j);
            ++count_;
            if (1 < j && j < n_ && count_ > kReportPageLimit) {
                ObjectiveRangesHeading();
                count_ = 4;
            }
        }
        BetweenTables(longProblem);

        RhsRangesHeading();
        count_ += 4;
        for (int i = 1; i <= m_; ++i) {
            RhsRangeRow(i);
            ++count_;
            if (i < m_ && count_ > kReportPageLimit) {
                // The repeated heading opens a page of its own, as every other
                // repeated heading of the report does.
                out_.newPage();
                RhsRangesHeading();
                count_ = 4;
            }
        }
    }

private:
    void ModelEcho() {
        out_.line(linear_ ? "LINEAR PROGRAMMING PROBLEM" : "INTEGER LINEAR PROGRAMMING PROBLEM");
        out_.line("");
        const std::string& objective = lp_.strObjectiveEchoLine;
        int k = 1;
        if (objective.size() <= kObjectivePiece) {
            out_.line(objective);
        } else {
            // k restarts at 0 so that the loop counts the pieces it prints.
            k = 0;
            for (std::size_t p = 0; p < objective.size(); p += kObjectivePiece, ++k)
                out_.line(objective.substr(p, kObjectivePiece));
        }
        out_.line("");
        // With k pieces, the heading, blank line, pieces and blank line take 3 + k lines. For
        // example, a 200-character objective prints as 80, 80 and 40 characters, so k = 3 and the
        // count is 6.
        count_ = k >= 2 ? 3 + k : 3;
        out_.line("     S.T.");
        out_.line("");
        count_ += 2;
        for (int i = 1; i <= m_; ++i) {
            const std::string& text = lp_.strModelLines(i + 2);
            // Five blanks and the label: ")" in column 10, the text from column 13.
            out_.text(pf::Spaces(5));
            out_.text(pf::RightAlignNumber(std::to_string(i), 4) + ")  ");
            if (text.size() <= kConstraintPiece) {
                out_.text(text);
                out_.endLine();
                count_ += 1;
            } else {
                int pieces = 0;
                // A 150-character constraint prints as pieces of 68, 68 and 14, and only the first
                // carries the label.
                for (std::size_t p = 0; p < text.size(); p += kConstraintPiece, ++pieces) {
                    out_.text(text.substr(p, kConstraintPiece));
                    out_.endLine();
                }
                count_ += pieces + 1;
            }
            // No break follows the last constraint, because Write opens the solution on a new page
            // anyway.
            if (i < m_ && count_ > kReportPageLimit) {
                out_.newPage();
                out_.line("CONSTRAINTS (continued)");
                out_.line("=======================");
                out_.line("");
                count_ = 3;
            }
        }
    }

    void TitleBlock() {
        out_.line("OPTIMAL SOLUTION");
        out_.line("");
        // Recomputed each time the title block repeats; the value shown comes from ShownObjective,
        // 15 wide with d_ decimals.
        ComputeObjectiveValue(lp_);
        out_.line("Objective Function Value = " + NumberField(ShownObjective(lp_), d_, 15));
        out_.line("");
    }

    void VariablesHeader() {
        out_.line(linear_ ? kVariablesHeaderLP : kVariablesHeaderIP);
        out_.line(linear_ ? kVariablesRuleLP : kVariablesRuleIP);
    }

    void ConstraintsHeader() {
        out_.line(linear_ ? kConstraintsHeaderLP : kConstraintsHeaderIP);
        out_.line(linear_ ? kConstraintsRuleLP : kConstraintsRuleIP);
    }

    // Keeps count_ in step: a page break restarts it at zero, and two blank lines add two.
    void BetweenTables(bool longProblem) {
        if (longProblem) {
            out_.newPage();
            count_ = 0;
        } else {
            out_.line("");
            out_.line("");
            count_ += 2;
        }
    }

    // Every row goes through the fitted columns, so its numbers line up with those on other pages.
    void Row(const TableRow& r, const pf::NumberColumns& c) { out_.line(c.Line(r.lead, r.numbers)); }
    // The tables are zero-based, while rows are numbered from 1.
    void VariableRow(int j) { Row(tables_.variables[static_cast<std::size_t>(j - 1)], columns_->values); }
    void ConstraintRow(int i) { Row(tables_.constraints[static_cast<std::size_t>(i - 1)], columns_->values); }

    void ObjectiveRangesHeading() {
        out_.newPage();
        out_.line("OBJECTIVE COEFFICIENT RANGES");
        out_.line("");
        out_.line(kObjectiveRangesHeader);
        out_.line(kRangesRule);
    }

    // Unlike ObjectiveRangesHeading, this does not start a page itself.
    void RhsRangesHeading() {
        out_.line("RIGHT HAND SIDE RANGES");
        out_.line("");
        out_.line(kRhsRangesHeader);
        out_.line(kRangesRule);
    }

    void ObjectiveRangeRow(int j) { Row(tables_.objectiveRanges[static_cast<std::size_t>(j - 1)], columns_->ranges); }
    void RhsRangeRow(int i) { Row(tables_.rhsRanges[static_cast<std::size_t>(i - 1)], columns_->ranges); }

    qv::LPBlock& lp_;
    pf::ReportSink& out_;
    int m_, n_, d_;
    bool linear_;
    // Lines on the current page, compared against kReportPageLimit.
    int count_ = 0;
    SolutionTables tables_;
    // Empty until Write fits the columns to tables_.
    std::optional<TableColumns> columns_;
};

}  // namespace

void PrintLPSolution(qv::LPBlock& lp, int integerLP, pf::ReportSink& sink) {
    Report(lp, integerLP, sink).Write();
}

// Reads the program and its integer flag from the shared state.
void PrintLPSolution(pf::ReportSink& sink) { PrintLPSolution(qv::S().lp, qv::S().intIntegerLP, sink); }

}  // namespace QVLP
