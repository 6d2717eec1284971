/*
 * Stands in for the user in tests. Each dialog, modal run or progress window takes the next answer
 * off a queue the test filled, and each interaction becomes one line of the transcript. An answer
 * of the wrong kind, a modal or progress form with the wrong name, or a message answer that fits
 * none of the box's buttons is first noted as UNEXPECTED and then thrown as ScriptFailure.
 * Printing goes to a recording printer that keeps lines page by page and notes them, sheet by
 * sheet, when the document ends.
 */
#include "platform/ui/ScriptedHost.h"

#include <QCoreApplication>

#include <iostream>

#include "platform/core/PageLayout.h"
#include "platform/ui/Form.h"

namespace pf {

namespace {
// Escapes CR, LF, form feed and double quotes so each transcript entry stays on one line; for
// example, a, newline, b becomes "a\nb" including the surrounding quotes.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\f') out += "\\f";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out + "\"";
}

// Records what is printed, page by page, and writes it to the transcript at the
// end of the document.
class RecordingPrinter : public Printer {
public:
    explicit RecordingPrinter(ScriptedHost& h) : host_(h) {}
    void text(const std::string& piece) override { sink_.text(piece); started_ = true; }
    void endLine() override { sink_.endLine(); started_ = true; }
    void newPage() override { sink_.newPage(); }
    // The sink is finished before its pages are read. Afterwards it is replaced with an empty one,
    // so the next document starts fresh. FontSize is truncated for the note, so 10.5 is noted as
    // 10.
    void EndDoc() override {
        sink_.finish();
        host_.note("PRINTER END DOCUMENT font=" + quoted(FontName) + " size=" +
                   std::to_string(static_cast<int>(FontSize)));
        // Each sheet by its number in the whole report, in the order and as often as chosen.
        const auto sheets = sheetsOf(sink_.pages());
        for (std::size_t s : sheetsToPrint(sheets.size(), host_.sheetChoice())) {
            // Sheet indexes start at 0, so index 0 is noted as page 1.
            host_.note("  --- page " + std::to_string(s + 1));
            for (const auto& l : sheets[s]) host_.note("  |" + l);
        }
        sink_ = RecordingReportSink();
        started_ = false;
    }
private:
    ScriptedHost& host_;
    RecordingReportSink sink_;
    bool started_ = false;
};

// Set by every constructor, so the host built last is the one installed. A destructor clears it
// only while it still points to that host, which leaves a newer host in place.
ScriptedHost* g_current = nullptr;
}  // namespace

std::string describeStyle(int style) {
    std::string icon;
    // Bits 0x70 pick the icon and bits 0x7 pick the buttons, so vbCritical combined with
    // vbOKCancel is described as "critical OK/Cancel".
    switch (style & 0x70) {
        case vbCritical: icon = "critical"; break;
        case vbQuestion: icon = "question"; break;
        case vbExclamation: icon = "exclamation"; break;
        case vbInformation: icon = "information"; break;
        default: icon = "none"; break;
    }
    std::string buttons;
    switch (style & 0x7) {
        case vbOKCancel: buttons = "OK/Cancel"; break;
        case vbYesNo: buttons = "Yes/No"; break;
        default: buttons = "OK"; break;
    }
    return icon + " " + buttons;
}

std::string buttonName(int button) {
    switch (button) {
        case vbOK: return "OK";
        case vbCancel: return "Cancel";
        case vbYes: return "Yes";
        case vbNo: return "No";
        // Button codes outside the four known ones appear as their number.
        default: return std::to_string(button);
    }
}

ScriptedHost::ScriptedHost() : printer_(std::make_unique<RecordingPrinter>(*this)) { g_current = this; }
ScriptedHost::~ScriptedHost() {
    if (g_current == this) g_current = nullptr;
}

ScriptedHost& scriptedHost() {
    if (!g_current) throw std::logic_error("no scripted host installed");
    return *g_current;
}

void ScriptedHost::note(const std::string& line) {
    transcript.push_back(line);
    if (echo) std::cout << line << "\n";
}

ScriptedHost::Answer ScriptedHost::next(Answer::Kind kind, const std::string& what) {
    // The answer is only inspected here; on a mismatch it stays at the front of the queue, so
    // pendingAnswers still counts it.
    if (queue_.empty() || queue_.front().kind != kind) {
        note("UNEXPECTED " + what);
        throw ScriptFailure("unexpected interaction: " + what);
    }
    Answer a = std::move(queue_.front());
    queue_.pop_front();
    return a;
}

int ScriptedHost::messageBox(const std::string& text, int style, const std::string& title) {
    std::string what = "MSGBOX " + quoted(title) + " " + describeStyle(style) + " " + quoted(text);
    Answer a = next(Answer::Message, what);
    int buttons = style & 0x7;
    // Only a button the box shows may answer it: OK-only accepts vbOK, OK/Cancel accepts either of
    // those two, and Yes/No accepts vbYes or vbNo.
    bool allowed = (buttons == vbOKOnly && a.button == vbOK) ||
                   (buttons == vbOKCancel && (a.button == vbOK || a.button == vbCancel)) ||
                   (buttons == vbYesNo && (a.button == vbYes || a.button == vbNo));
    if (!allowed) {
        note("UNEXPECTED " + what + " cannot be answered " + buttonName(a.button));
        throw ScriptFailure("message box answer does not fit its buttons: " + what);
    }
    note(what + " -> " + buttonName(a.button));
    return a.button;
}

std::string ScriptedHost::inputBox(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) {
    std::string what = "INPUTBOX " + quoted(title) + " " + quoted(prompt) + " default=" + quoted(defaultText);
    Answer a = next(Answer::Input, what);
    note(what + " -> " + (a.cancel ? std::string("Cancel") : quoted(a.text)));
    // Cancel returns an empty string, just as an empty typed answer would; only the transcript
    // tells the two apart.
    return a.cancel ? std::string() : a.text;
}

std::optional<std::string> ScriptedHost::fileDialog(const FileDialogRequest& r) {
    std::string what = std::string(r.kind == FileDialogRequest::Open ? "OPEN" : "SAVE") +
                       " DIALOG " + quoted(r.title) + " filter=" + quoted(r.filter) +
                       " ext=" + quoted(r.defaultExt);
    Answer a = next(Answer::File, what);
    note(what + " -> " + (a.cancel ? std::string("Cancel") : quoted(a.text)));
    if (a.cancel) return std::nullopt;
    return a.text;
}

bool ScriptedHost::printerDialog() {
    Answer a = next(Answer::PrinterDialog, "PRINTER DIALOG");
    // Cancel leaves the choices as they were.
    if (!a.cancel && a.sheets) sheetChoice_ = *a.sheets;
    // After OK the transcript shows the choice now in force, whether new or kept; on Cancel
    // nothing follows.
    const std::string chosen = a.cancel ? "" : describeSheetChoice(sheetChoice_);
    note(std::string("PRINTER DIALOG -> ") + (a.cancel ? "Cancel" : "OK") + (chosen.empty() ? "" : " " + chosen));
    return !a.cancel;
}

Printer& ScriptedHost::printer() { return *printer_; }

void ScriptedHost::usePrinter(std::unique_ptr<Printer> p) {
    // Passing null installs a new recording printer, not the one that was replaced, so pages that
    // one had not finished are lost.
    printer_ = p ? std::move(p) : std::make_unique<RecordingPrinter>(*this);
}

void ScriptedHost::runModal(Form& form) {
    // Its actions may unload the form, and events run meanwhile may delete it:
    // after them it is touched only while it is still loaded.
    const std::string name = form.Name();
    Answer a = next(Answer::Modal, "MODAL " + name);
    if (a.formName != name) {
        note("UNEXPECTED MODAL " + name + " (expected " + a.formName + ")");
        throw ScriptFailure("modal form " + name + " shown, " + a.formName + " expected");
    }
    note("MODAL " + name);
    form.setModalRunning(true);
    // The loaded check runs at each call, so the form is released only if it still exists.
    const auto release = [&form] {
        if (stillLoaded(&form)) form.setModalRunning(false);
    };
    try {
        if (a.actions) a.actions(form);
    } catch (...) {
        release();
        throw;
    }
    // The actions must close the form by hiding or unloading it; a form still loaded and visible
    // fails the script.
    if (stillShown(&form)) {
        release();
        note("UNEXPECTED modal form " + name + " still open after its actions");
        throw ScriptFailure("modal form " + name + " still open after its actions");
    }
    release();
    note("END MODAL " + name);
}

bool ScriptedHost::stillLoaded(const Form* form) {
    // Compares addresses only and never dereferences `form`, which is why a deleted form can be
    // passed.
    for (Form* f : forms::loaded())
        if (f == form) return true;
    return false;
}

// Visible() is reached only when the form is still loaded, thanks to short-circuit evaluation.
bool ScriptedHost::stillShown(const Form* form) { return stillLoaded(form) && form->Visible(); }

void ScriptedHost::beep() { note("BEEP"); }

void ScriptedHost::setBusyCursor(bool busy) {
    // Setting the same state again notes nothing.
    if (busy == busy_) return;
    busy_ = busy;
    note(busy ? "CURSOR busy" : "CURSOR normal");
}

void ScriptedHost::doEvents() { QCoreApplication::processEvents(); }

bool ScriptedHost::workingDue(double, bool shown) {
    // The elapsed seconds are ignored: the window is due whenever it is already shown or the next
    // answer is a Working one.
    return shown || (!queue_.empty() && queue_.front().kind == Answer::Working);
}

void ScriptedHost::showWorking(Form& form) {
    // Expects a Working answer at the front, as workingDue reported. The answer stays queued for
    // pumpWorking to consume.
    const Answer& a = queue_.front();
    if (a.formName != form.Name()) {
        note("UNEXPECTED PROGRESS " + form.Name() + " (expected " + a.formName + ")");
        throw ScriptFailure("progress window " + form.Name() + " shown, " + a.formName + " expected");
    }
    note("PROGRESS " + form.Name());
}

void ScriptedHost::pumpWorking(Form& form) {
    if (queue_.empty() || queue_.front().kind != Answer::Working || queue_.front().formName != form.Name()) return;
    // Taken off the queue first: what it does may meet the next answer.
    Answer a = std::move(queue_.front());
    queue_.pop_front();
    // An answer that has not acted yet goes back to the front and is offered again at the next
    // callback; one that returns true is used up.
    if (!a.whileWorking(form)) queue_.push_front(std::move(a));
}

void ScriptedHost::endWorking(Form& form) {
    // A Working answer still queued for this form means its actions never finished, so it is
    // dropped and the script fails.
    if (!queue_.empty() && queue_.front().kind == Answer::Working && queue_.front().formName == form.Name()) {
        queue_.pop_front();
        note("UNEXPECTED END PROGRESS " + form.Name() + " before its actions");
        throw ScriptFailure("the work ended before the actions of progress window " + form.Name());
    }
    note("END PROGRESS " + form.Name());
}

void ScriptedHost::endProgram() {
    note("PROGRAM ENDED");
    // Thrown so the calling code unwinds to the test, which can catch ProgramEnded.
    throw ProgramEnded();
}

}  // namespace pf
