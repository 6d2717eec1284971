#include "tests/scenarios/ReadBack.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lp/QVLP.h"
#include "network/core/NetworkBlock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "shell/CellChecks.h"
#include "shell/core/State.h"
#include "waiting/core/WaitingModels.h"

namespace readback {

namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The number a text shows, as the numeric entry reads it: digits with at most a sign,
// a decimal point, grouping commas and an exponent; a lone sign or point is 0.
bool number(const std::string& text, double& out) {
    std::string s;
    for (char ch : trimmed(text))
        if (ch != ',') s += ch;
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    if (s == "+" || s == "-" || s == ".") {
        out = 0;
        return true;
    }
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

bool isShownProblemWindow(const pf::Form& f) {
    if (!f.Visible()) return false;
    if (f.kind() == pf::FormKind::Child)
        return f.Name() != "frmModuleSelection" && f.Name() != "frmSolution";
    // An input form the Save was pressed in.
    return f.kind() == pf::FormKind::Dialog && f.isModalRunning();
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

template <typename T>
const T* byName(const std::vector<T>& items, const std::string& name) {
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

// Where an empty cell or field and 0 are one value in the saved problem: the user
// agreed at the Save to store empty cells as 0; a linear program leaves a term of 0
// out of its text model and an empty coefficient counts as 0; a network's empty
// distance is stored as 0 without the question; PERT/CPM holds a time never entered
// as 0; inventory writes an empty value as the number 0.
bool emptyMeansZero(const ProblemRecord& r) {
    switch (r.module) {
        case 1: case 4: case 5: case 6: case 7: case 8: return true;
        default: return r.zeroFilled;
    }
}

// The labels of a window with grids that tell what its grids hold.
bool isProblemLabel(const std::string& window, const std::string& label) {
    return window == "frmLPproblem" && label == "lblopttype";
}

// The same value for the module: by its own reading where it has one, else as
// sameValue judges.
bool sameForModule(const ProblemRecord& r, const std::string& window, const std::string& control, int row, int col,
                   const std::string& saved, const std::string& readBack, bool emptyIsZero) {
    double a = 0, b = 0;
    if (moduleReading(r, window, control, row, col, saved, a) && moduleReading(r, window, control, row, col, readBack, b))
        return a == b;
    return sameValue(saved, readBack, emptyIsZero);
}

void compareGrids(const ProblemRecord& rec, const std::string& window, const GridRecord& s, const GridRecord& b,
                  bool emptyIsZero, std::vector<std::string>& out) {
    const std::string where = window + "." + s.name;
    if (s.rows != b.rows || s.cols != b.cols) {
        out.push_back(where + ": saved " + std::to_string(s.rows) + " rows x " + std::to_string(s.cols) +
                      " columns, read back " + std::to_string(b.rows) + " x " + std::to_string(b.cols));
    }
    for (int r = 0; r < std::min(s.rows, b.rows); ++r)
        for (int c = 0; c < std::min(s.cols, b.cols); ++c)
            if (!sameForModule(rec, window, s.name, r, c, s.at(r, c), b.at(r, c), emptyIsZero))
                out.push_back(where + " cell (" + std::to_string(r) + "," + std::to_string(c) + "): saved " +
                              quoted(trimmed(s.at(r, c))) + ", read back " + quoted(trimmed(b.at(r, c))));
}

}  // namespace

WindowRecord recordWindow(const pf::Form& f) {
    WindowRecord w;
    w.name = f.Name();
    for (pf::Control* c : f.controls()) {
        if (auto* g = dynamic_cast<pf::Grid*>(c)) {
            GridRecord gr{c->qualifiedName(), g->Rows(), g->Cols(), {}};
            for (int r = 0; r < g->Rows(); ++r)
                for (int col = 0; col < g->Cols(); ++col) gr.cells.push_back(g->TextMatrix(r, col));
            w.grids.push_back(std::move(gr));
        }
    }
    if (!w.grids.empty()) {
        for (pf::Control* c : f.controls())
            if (auto* l = dynamic_cast<pf::Label*>(c); l && isProblemLabel(w.name, c->qualifiedName()))
                w.fields.push_back({c->qualifiedName(), l->Caption()});
        return w;
    }
    for (pf::Control* c : f.controls()) {
        std::string text;
        if (auto* t = dynamic_cast<pf::TextBox*>(c)) text = t->Text();
        else if (auto* cb = dynamic_cast<pf::ComboBox*>(c)) text = cb->Text();
        else if (auto* k = dynamic_cast<pf::CheckBox*>(c)) text = std::to_string(k->Value());
        else if (auto* o = dynamic_cast<pf::OptionButton*>(c)) text = o->Value() ? "true" : "false";
        else continue;
        w.fields.push_back({c->qualifiedName(), text});
    }
    return w;
}

std::vector<WindowRecord> recordShownWindows() {
    std::vector<WindowRecord> out;
    for (pf::Form* f : pf::forms::loaded())
        if (isShownProblemWindow(*f)) out.push_back(recordWindow(*f));
    return out;
}

ProblemRecord recordProblem(int module) {
    ProblemRecord r;
    r.module = module;
    // Save's check pass sets the question pending and clears it when the user agrees.
    r.zeroFilled = !qv::S().blnZeroFillPending;
    if (module == 9) r.waitingLineModel = qv::S().wl.intWaitingLineModel;
    r.windows = recordShownWindows();
    return r;
}

bool sameValue(const std::string& saved, const std::string& readBack, bool emptyIsZero) {
    // Blanks around a text only line it up in its cell.
    if (trimmed(saved) == trimmed(readBack)) return true;
    double a = 0, b = 0;
    const bool na = number(saved, a), nb = number(readBack, b);
    if (emptyIsZero && ((trimmed(saved).empty() && nb && b == 0) || (trimmed(readBack).empty() && na && a == 0)))
        return true;
    if (!na || !nb) return false;
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

std::vector<std::string> differences(const ProblemRecord& saved, const std::vector<WindowRecord>& readBack) {
    std::vector<std::string> out;
    const bool emptyIsZero = emptyMeansZero(saved);
    for (const WindowRecord& s : saved.windows) {
        const WindowRecord* b = byName(readBack, s.name);
        if (!b) {
            out.push_back(s.name + ": shown at the Save, not after Open");
            continue;
        }
        for (const GridRecord& sg : s.grids) {
            const GridRecord* bg = byName(b->grids, sg.name);
            if (!bg) out.push_back(s.name + "." + sg.name + ": saved, not read back");
            else compareGrids(saved, s.name, sg, *bg, emptyIsZero, out);
        }
        for (const FieldRecord& sf : s.fields) {
            const FieldRecord* bf = byName(b->fields, sf.name);
            const std::string where = s.name + "." + sf.name;
            if (!bf) out.push_back(where + ": saved, not read back");
            else if (!sameForModule(saved, s.name, sf.name, 0, 0, sf.text, bf->text, emptyIsZero))
                out.push_back(where + ": saved " + quoted(sf.text) + ", read back " + quoted(bf->text));
        }
    }
    return out;
}

bool moduleReading(const ProblemRecord& saved, const std::string& window, const std::string& control, int row,
                   int col, const std::string& text, double& value) {
    switch (saved.module) {
        case 1:
        case 4:
            if (!isProblemLabel(window, control)) return false;
            value = QVLP::OptimizationTypeShown(text);
            return value >= 0;
        case 5:
        case 6: {
            const bool nodeCell = window == "frmProblem" && control == "gridDisplayEdit" && row >= 1 &&
                                  (col == qv::NetworkBlock::kArcStart || col == qv::NetworkBlock::kArcEnd);
            double leading = 0;
            return nodeCell && CellChecks::NodeNamed(text, leading, value);
        }
        case 9:
            if (window != "frmWL_Model") return false;
            if (control == "txt_WL(0)" && !QVWait::OneChannel(saved.waitingLineModel))
                return QVWait::ChannelCountTyped(text, value);
            if (control == "txt_WL(3)" && saved.waitingLineModel == 5) return QVWait::PopulationSizeTyped(text, value);
            return false;
        default: return false;
    }
}

}  // namespace readback
