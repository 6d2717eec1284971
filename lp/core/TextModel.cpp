/*
 * Turns the input screen's grid texts into the LP block's data: variable names, coefficient
 * matrix, relations and the model's algebraic text lines, along with helpers that check names and
 * read numbers. StoreInputTexts re-creates the arrays, fills matrix row 0 from the objective texts
 * and rows 1..m from the constraint rows, and writes each text line as it goes. The parameterless
 * forms act on the shared state's block.
 */
#include "lp/core/TextModel.h"

#include "platform/core/Format.h"
#include "shell/core/State.h"

namespace QVLP {

namespace {

// Re-creating the arrays empties them, so a store never leaves cells from an earlier problem in
// place.
void recreateDataArrays(qv::LPBlock& lp) {
    lp.strVariableNames.ReDim(lp.intColumnCapacity);
    lp.dblProblemMatrix.ReDim(lp.intRowCapacity, lp.intColumnCapacity);
    lp.intConstraintRelations.ReDim(lp.intRowCapacity);
}

// A missing text reads as empty. The static keeps the returned reference valid after the call, so
// short rows need no padding.
const std::string& textAt(const std::vector<std::string>& row, std::size_t i) {
    static const std::string empty;
    return i < row.size() ? row[i] : empty;
}

}  // namespace

void InitLPArrays(qv::LPBlock& lp) {
    lp.intColumnCapacity = 200;
    lp.intRowCapacity = 50;
    lp.strModelLines.ReDim(kModelLineCapacity);
    lp.integerPicks = {};
    recreateDataArrays(lp);
}

void InitLPArrays() { InitLPArrays(qv::S().lp); }

bool StartsWithDigit(const std::string& name) { return !name.empty() && name[0] >= '0' && name[0] <= '9'; }

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The digit check comes first, so "1abcdefgh" gets the digit message. A name of 8 or more
// characters is refused, which makes 7 the longest allowed.
const char* VariableNameRefusal(const std::string& name) {
    if (StartsWithDigit(name)) return kNameStartsWithDigitText;
    if (name.size() >= 8) return kNameTooLongText;
    return nullptr;
}

double TextValue(const std::string& text) { return pf::ValLeading(text); }

std::string ObjectiveNumberText(double v) { return pf::EntryNumber(v); }

// Counts every character after the first ".", whether or not it is a digit: "2.50" gives 2, "3."
// gives 0, "3" gives -1.
int DigitsAfterPoint(const std::string& text) {
    std::size_t p = text.find('.');
    if (p == std::string::npos) return -1;
    return static_cast<int>(text.size() - p - 1);
}

void RaiseReportDecimals(qv::LPBlock& lp, const std::string& text) {
    int d = DigitsAfterPoint(text);
    if (d > lp.intReportDecimals) lp.intReportDecimals = d;
}

void StoreInputTexts(qv::LPBlock& lp, int optimizationType,
                     const std::vector<std::string>& names,
                     const std::vector<std::string>& objectiveTexts,
                     const std::vector<std::vector<std::string>>& constraintTexts) {
    // A store may come before any InitLPArrays (capacities still 0): use the
    // program's capacities then, so the arrays are never left too small.
    if (lp.intColumnCapacity <= 0) lp.intColumnCapacity = 200;
    if (lp.intRowCapacity <= 0) lp.intRowCapacity = 50;
    recreateDataArrays(lp);
    if (!lp.strModelLines.dimensioned()) lp.strModelLines.ReDim(kModelLineCapacity);

    const long n = static_cast<long>(names.size());
    const long m = static_cast<long>(constraintTexts.size());

    lp.strObjectiveEchoLine.clear();
    lp.intReportDecimals = 3;
    // Both lines start with the 4 characters "MAX " or "MIN ", so size() > 4 below means a term is
    // already written.
    std::string objective = optimizationType == 1 ? "MIN " : "MAX ";
    std::string echo = objective;

    for (long j = 1; j <= n; ++j) {
        const std::string& t = textAt(objectiveTexts, static_cast<std::size_t>(j - 1));
        lp.dblProblemMatrix(0, j) = TextValue(t);
        RaiseReportDecimals(lp, t);
        lp.strVariableNames(j) = names[static_cast<std::size_t>(j - 1)];
    }
    // The model line keeps every term, zeros included, while the echo drops zero terms:
    // coefficients 3, 0, -2 on x, y, z give "MAX 3x+0y-2z" and the echo "MAX 3x-2z".
    for (long j = 1; j <= n; ++j) {
        double c = lp.dblProblemMatrix(0, j).num();
        if (c == 0) c = 0.0;  // a typed "-0" must not write "+-0"
        const std::string term = ObjectiveNumberText(c) + lp.strVariableNames(j);
        if (objective.size() > 4 && c >= 0) objective += '+';
        objective += term;
        if (c != 0) {
            if (echo.size() > 4 && c > 0) echo += '+';
            echo += term;
        }
    }
    lp.strModelLines(2) = objective;
    lp.strObjectiveEchoLine = echo;

    for (long i = 1; i <= m; ++i) {
        const std::vector<std::string>& row = constraintTexts[static_cast<std::size_t>(i - 1)];
        std::string line;
        for (long j = 1; j <= n; ++j) {
            const std::string& t = textAt(row, static_cast<std::size_t>(j - 1));
            // Constraint terms keep the text as typed. A zero coefficient, empty cells included,
            // is written to the matrix but left out of the line.
            double v = t.empty() ? 0.0 : TextValue(t);
            if (v == 0) {
                lp.dblProblemMatrix(i, j) = 0.0;
                continue;
            }
            // A "+" joins terms unless the text brings its own "-": texts "2", "", "-1" on x, y, z
            // with "<" and "10" give "2x-1z<10".
            if (!line.empty() && t[0] != '-') line += '+';
            line += t;
            lp.dblProblemMatrix(i, j) = v;
            RaiseReportDecimals(lp, t);
            line += names[static_cast<std::size_t>(j - 1)];
        }
        const std::string& relation = textAt(row, static_cast<std::size_t>(n));
        line += relation;
        // Any relation text other than "<" or "=", including an empty one, is taken as ">" (4).
        lp.intConstraintRelations(i) = relation == "<" ? 2 : relation == "=" ? 3 : 4;
        const std::string& rhs = textAt(row, static_cast<std::size_t>(n + 1));
        line += rhs;
        lp.dblProblemMatrix(i, 0) = TextValue(rhs);
        RaiseReportDecimals(lp, rhs);
        lp.strModelLines(i + 2) = line;
    }
}

void StoreInputTexts(qv::LPBlock& lp, const std::vector<std::string>& names,
                     const std::vector<std::string>& objectiveTexts,
                     const std::vector<std::vector<std::string>>& constraintTexts) {
    StoreInputTexts(lp, lp.intOptimizationType, names, objectiveTexts, constraintTexts);
}

void StoreInputTexts(const std::vector<std::string>& names,
                     const std::vector<std::string>& objectiveTexts,
                     const std::vector<std::vector<std::string>>& constraintTexts) {
    StoreInputTexts(qv::S().lp, names, objectiveTexts, constraintTexts);
}

}  // namespace QVLP
