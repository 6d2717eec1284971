/*
 * Gives the dialogs one look: a grey body under a navy header band that holds an icon box and a
 * bold title, with shared fonts for labels, buttons and option buttons. Further helpers show or
 * hide a band of controls by moving the controls below it and resizing the dialog, and refuse a
 * text box's entry with a message and the focus back in it.
 */
#include "shell/DialogLook.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/ui/Host.h"
#include "shell/core/tanumchk.h"

namespace qv {

// The dialog loses its caption and is placed at the origin with the given size. The icon box and
// the header share the band height 540; the header starts at 480, inside the icon box's width of
// 495.
void applyDialogLook(pf::Form& dialog, int clientWidth, int clientHeight, pf::PictureBox& iconBox,
                     pf::Image& icon, pf::Label& header, int headerWidth) {
    dialog.Caption("");
    dialog.Move(0, 0, clientWidth, clientHeight);
    dialog.BackColor(kDialogGrey);

    iconBox.Move(0, 0, 495, 540);
    iconBox.BackColor(kHeaderNavy);
    iconBox.TabStop = false;
    // A 32 x 32 picture, centred in the band.
    icon.Move(8, 30, 480, 480);
    icon.BackColor(kHeaderNavy);
    icon.showProductPicture();

    header.Move(480, 0, headerWidth, 540);
    header.BackColor(kHeaderNavy);
    header.ForeColor(kHeaderText);
    header.FontName("Century Gothic");
    header.FontSize(12);
    header.FontBold(true);
    header.TabStop = false;
}

void dialogLabelLook(pf::Label& label, double fontSize, bool bold) {
    label.BackColor(kDialogGrey);
    label.ForeColor(0x00000000);
    label.FontName("Century Gothic");
    label.FontSize(fontSize);
    label.FontBold(bold);
}

// Does nothing when frmProblem is not found; only labels are refreshed, and other controls are
// left as they are.
void redrawGridWindow() {
    // The platform has no repaint for a whole window; its labels are what a
    // closing dialog can leave stale over it.
    if (pf::Form* f = pf::forms::find("frmProblem")) {
        for (pf::Control* c : f->controls())
            if (auto* l = dynamic_cast<pf::Label*>(c)) l->Refresh();
    }
}

// Every dialog button gets the same height of 375; only its place, width, caption and tab order
// vary.
void dialogButton(pf::CommandButton& b, const char* caption, int left, int top, int width, int tabIndex) {
    b.FontName("Century Gothic");
    b.FontSize(11.25);
    b.FontBold(true);
    b.Move(left, top, width, 375);
    b.Caption(caption);
    b.TabIndex = tabIndex;
}

void dialogOptionLook(std::initializer_list<pf::OptionButton*> options, double fontSize) {
    for (pf::OptionButton* o : options) {
        o->ForeColor(kHeaderNavy);
        o->BackColor(kDialogGrey);
        o->FontName("Century Gothic");
        o->FontSize(fontSize);
        o->FontBold(true);
    }
}

// A positive height closes the band: the controls below move up and the dialog shrinks. A negative
// one opens it. Example: −600 moves each control down 600 and makes the dialog 600 taller.
void closeUpBand(pf::Form& dialog, int height, const std::vector<pf::Control*>& below) {
    if (height == 0) return;
    for (pf::Control* c : below) c->Top(c->Top() - height);
    dialog.Height(dialog.Height() - height);
}

// Gives 0 when the list is empty or no control in it is visible.
int lowestShown(const std::vector<const pf::Control*>& rows) {
    int lowest = 0;
    for (const pf::Control* c : rows)
        if (c->Visible()) lowest = std::max(lowest, bottomOf(*c));
    return lowest;
}

void showBand(pf::Form& dialog, pf::Control& frame, int band, bool shown, const std::vector<pf::Control*>& below) {
    // Returns early when the frame already has that state, so calling twice never moves the
    // controls twice.
    if (frame.Visible() == shown) return;
    frame.Visible(shown);
    closeUpBand(dialog, shown ? -band : band, below);
}

void selectAllText(pf::TextBox& box) {
    box.SelStart(0);
    // The whole text is selected, so the next keystroke replaces it.
    box.SelLength(static_cast<int>(box.Text().size()));
}

void refuseEntry(pf::TextBox& box, const std::string& message, const std::string& title) {
    pf::MsgBox(message, pf::vbCritical + pf::vbOKOnly, title);
    if (box.canTakeFocus()) box.SetFocus();
}

// True only when the entry was refused and its message shown. Commas are removed before the parse,
// and a text that does not parse as a double is left to the box's own check.
bool refusedAsDataNumber(pf::TextBox& box) {
    const std::string text = pf::WithoutCommas(box.Text());
    double v = 0;
    if (tanumchk::IsPartialNumber(box.Text())) box.Text("0");
    // A number beyond the double range is the box's own refusal.
    if (!pf::TryValText(text, v) || !tanumchk::TooManyDigits(text)) return false;
    refuseEntry(box, tanumchk::kTooManyDigitsText);
    return true;
}

}  // namespace qv
