/*
 * Shows a Solve's progress in a dialog of five caption and value rows with a Stop button, driven
 * by SolveWatch. The poll from Poll hands each report to Look, which asks the host whether showing
 * is due. The first due report fetches the form instance, sets its rows for a search or a linear
 * program, fills them and shows the form. Later reports refill it and let the host pump events.
 * Each poll returns whether Stop or Esc was pressed, and false while no form shows.
 */
#include "lp/frmSolveProgress.h"

#include <cmath>
#include <cstdio>

#include "lp/core/LPSolution.h"
#include "lp/core/SolveTexts.h"
#include "platform/core/Format.h"
#include "platform/ui/Host.h"
#include "shell/DialogLook.h"
#include "shell/core/State.h"

namespace T = qv::SolveTexts;

FrmSolveProgress& frmSolveProgress() { return pf::instance<FrmSolveProgress>(); }

namespace {
constexpr int kRows = 5;
constexpr int kRowTop = 760;
constexpr int kRowHeight = 360;
constexpr int kWidth = 4935;
}  // namespace

FrmSolveProgress::FrmSolveProgress() : pf::Form("frmSolveProgress", pf::FormKind::Dialog) {
    // Dialog height is the bottom of the rows plus room for the button: 760 + 5 * 360 + 700 =
    // 3260.
    qv::applyDialogLook(*this, kWidth, kRowTop + kRows * kRowHeight + 700, Picture1, imgIcon, Text1, kWidth - 480);
    Text1.Caption(T::kProgressHeader);
    const char* captions[kRows] = {T::kNodesCaption, T::kBestValueCaption, T::kBestBoundCaption, T::kGapCaption,
                                   T::kTimeCaption};
    for (int r = 0; r < kRows; ++r) {
        pf::Label& c = *caption(r);
        qv::dialogLabelLook(c, 10, true);
        c.ForeColor(qv::kHeaderNavy);
        c.Move(360, kRowTop + r * kRowHeight, 2295, 285);
        c.Caption(captions[r]);
        pf::Label& v = *value(r);
        qv::dialogLabelLook(v, 10, false);
        v.Move(2655, kRowTop + r * kRowHeight, 1920, 285);
        v.Alignment(1);
        // Before the first report, the counts read 0 and the value rows read as not found or not
        // yet known.
        v.Caption(r == 0 || r == 4 ? "0" : r == 1 ? T::kNoneFound : T::kNotYetKnown);
    }
    // Stop is centred under the rows: left (4935 - 1455) / 2 = 1740, top 760 + 1800 + 160 = 2720.
    qv::dialogButton(cmdStop, T::kStopButton, (kWidth - 1455) / 2, kRowTop + kRows * kRowHeight + 160, 1455, 0);
    cmdStop.Cancel(true);  // Esc stops too
    // The click only sets the flag; the Solve sees it at its next poll through StopPressed.
    cmdStop.Click = [this] { stop_ = true; };
    Text1.TabIndex = 1;
    Picture1.TabIndex = 2;
}

pf::Label* FrmSolveProgress::caption(int row) {
    pf::Label* all[kRows] = {&lblCaption0, &lblCaption1, &lblCaption2, &lblCaption3, &lblCaption4};
    return all[row];
}

pf::Label* FrmSolveProgress::value(int row) {
    pf::Label* all[kRows] = {&lblValue0, &lblValue1, &lblValue2, &lblValue3, &lblValue4};
    return all[row];
}

void FrmSolveProgress::ForSearch(bool search) {
    // A repeat call returns here, which keeps closeUpBand from shifting the band a second time;
    // search_ starts true to match the rows built by the constructor.
    if (search == search_) return;
    search_ = search;
    lblCaption0.Caption(search ? T::kNodesCaption : T::kIterationsCaption);
    // The rows of the integer values go, and the time closes up under the first row.
    for (int r = 1; r <= 3; ++r) {
        caption(r)->Visible(search);
        value(r)->Visible(search);
    }
    // The time row, its caption and Stop shift by three rows (1080), one way for false and back by
    // the same amount for true.
    qv::closeUpBand(*this, (search ? -3 : 3) * kRowHeight, {&lblCaption4, &lblValue4, &cmdStop});
}

void FrmSolveProgress::ShowProgress(const qv::SolveProgress& p, int decimals) {
    auto number = [decimals](double v) { return pf::Trim(QVLP::NumberField(v, decimals, 15)); };
    lblValue0.Caption(std::to_string(search_ ? p.nodes : p.iterations));
    if (search_) {
        lblValue1.Caption(p.hasIncumbent ? number(p.incumbent) : T::kNoneFound);
        lblValue2.Caption(p.hasBound ? number(p.bound) : T::kNotYetKnown);
        // The gap is the distance between bound and best value whatever the sense: bound 12.5 and
        // best 10 give 2.5; it needs both.
        lblValue3.Caption(p.hasIncumbent && p.hasBound ? number(std::fabs(p.bound - p.incumbent)) : T::kNotYetKnown);
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", p.seconds);
    lblValue4.Caption(seconds + std::string(T::kSeconds));
}

namespace QVLP {

SolveWatch::~SolveWatch() {
    if (!form_) return;
    try {
        Done();
    } catch (...) {
        // The Solve failed: its own failure is the one reported.
    }
}

qv::ProgressPoll SolveWatch::Poll() {
    // The poll keeps this, so the watch must outlive the Solve's use of the poll.
    return [this](const qv::SolveProgress& p) { return Look(p); };
}

bool SolveWatch::Look(const qv::SolveProgress& p) {
    pf::Host& h = pf::host();
    // When showing is not due, the poll returns the stop flag if the window shows, and false
    // otherwise without showing anything.
    if (!h.workingDue(p.seconds, form_ != nullptr)) return form_ && form_->StopPressed();
    if (!form_) {
        form_ = &frmSolveProgress();
        form_->ForSearch(p.search);
        form_->ShowProgress(p, qv::S().lp.intReportDecimals);
        form_->ShowWhileWorking();
    } else {
        form_->ShowProgress(p, qv::S().lp.intReportDecimals);
    }
    h.pumpWorking(*form_);
    return form_->StopPressed();
}

void SolveWatch::Done() {
    if (!form_) return;
    FrmSolveProgress* f = form_;
    // form_ is cleared before endWorking can throw, so the destructor does not try again; the form
    // is unloaded on both paths.
    form_ = nullptr;
    try {
        pf::host().endWorking(*f);
    } catch (...) {
        pf::Unload(*f);
        throw;
    }
    pf::Unload(*f);
}

}  // namespace QVLP
