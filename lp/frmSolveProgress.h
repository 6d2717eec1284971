#pragma once
// The progress window of a long Solve: what the search has done so far (nodes, the best
// integer value found and the best bound, so the gap, and the time spent) and a Stop
// button (Esc too). It shows after about a second of work; while it shows, the other
// windows repaint and take no input.
#include <memory>

#include "lp/core/SolveProgress.h"
#include "platform/ui/Controls.h"

class FrmSolveProgress : public pf::Form {
public:
    FrmSolveProgress();

    pf::PictureBox Picture1{this, "Picture1"};
    pf::Image imgIcon{this, "imgIcon", -1, &Picture1};
    pf::Label Text1{this, "Text1"};
    // Rows: 0 nodes (a linear program: simplex iterations), 1 best integer value,
    // 2 best bound, 3 gap, 4 time spent.
    pf::Label lblCaption0{this, "lblCaption", 0};
    pf::Label lblCaption1{this, "lblCaption", 1};
    pf::Label lblCaption2{this, "lblCaption", 2};
    pf::Label lblCaption3{this, "lblCaption", 3};
    pf::Label lblCaption4{this, "lblCaption", 4};
    pf::Label lblValue0{this, "lblValue", 0};
    pf::Label lblValue1{this, "lblValue", 1};
    pf::Label lblValue2{this, "lblValue", 2};
    pf::Label lblValue3{this, "lblValue", 3};
    pf::Label lblValue4{this, "lblValue", 4};
    pf::CommandButton cmdStop{this, "cmdStop"};

    // A linear program's solve has no nodes, integer value or bound: its rows are
    // simplex iterations and time.
    void ForSearch(bool search);
    void ShowProgress(const qv::SolveProgress& p, int decimals);
    bool StopPressed() const { return stop_; }

private:
    pf::Label* caption(int row);
    pf::Label* value(int row);
    bool search_ = true;
    bool stop_ = false;
};

FrmSolveProgress& frmSolveProgress();

namespace QVLP {

// The progress poll of a Solve on the shared state (an integer program's search or a
// linear program's solve, as the progress tells): shows the progress window once
// the host says it is due, keeps it up to date, and asks the Solve to stop when the
// user pressed Stop. Done() puts the window away (before the Solve's answer shows);
// so does the destructor, quietly, when the Solve failed.
class SolveWatch {
public:
    SolveWatch() = default;
    ~SolveWatch();
    SolveWatch(const SolveWatch&) = delete;
    SolveWatch& operator=(const SolveWatch&) = delete;
    qv::ProgressPoll Poll();
    void Done();

private:
    bool Look(const qv::SolveProgress& p);
    FrmSolveProgress* form_ = nullptr;
};

}  // namespace QVLP
