#pragma once
// The host for tests: answers come from a queue the test fills, every interaction
// is written to a transcript, and an interaction nobody expected fails at once.
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/PageLayout.h"
#include "platform/ui/Host.h"

namespace pf {

class ScriptFailure : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Thrown when the program ends itself (File Exit) so that a test can see it.
class ProgramEnded : public std::runtime_error {
public:
    ProgramEnded() : std::runtime_error("program ended") {}
};

class ScriptedHost : public Host {
public:
    struct Answer {
        enum Kind { Message, Input, File, PrinterDialog, Modal, Working };
        Kind kind = Message;
        int button = vbOK;         // Message
        std::string text;          // Input text, File path
        bool cancel = false;       // Input, File, PrinterDialog
        std::string formName;      // Modal
        std::function<void(Form&)> actions;  // Modal
        std::optional<SheetChoice> sheets;  // PrinterDialog: chosen before OK (else kept)
        std::function<bool(Form&)> whileWorking;  // Working: true once it has acted
    };

    ScriptedHost();
    ~ScriptedHost() override;

    void expectMessage(int button) { queue_.push_back({Answer::Message, button, {}, false, {}, {}, {}, {}}); }
    void expectInput(const std::string& text) { queue_.push_back({Answer::Input, 0, text, false, {}, {}, {}, {}}); }
    void expectInputCancel() { queue_.push_back({Answer::Input, 0, {}, true, {}, {}, {}, {}}); }
    void expectFile(const std::string& path) { queue_.push_back({Answer::File, 0, path, false, {}, {}, {}, {}}); }
    void expectFileCancel() { queue_.push_back({Answer::File, 0, {}, true, {}, {}, {}, {}}); }
    void expectPrinter(bool ok) { queue_.push_back({Answer::PrinterDialog, 0, {}, !ok, {}, {}, {}, {}}); }
    // OK with the pages, copies and order chosen in the dialog; a plain OK keeps what the
    // dialog showed, the choice of the last OK, as Qt's dialog does.
    void expectPrinter(const SheetChoice& sheets) {
        queue_.push_back({Answer::PrinterDialog, 0, {}, false, {}, {}, sheets, {}});
    }
    void expectModal(const std::string& form, std::function<void(Form&)> actions) {
        queue_.push_back({Answer::Modal, 0, {}, false, form, std::move(actions), {}, {}});
    }
    // The progress window of long work shows (at once, whatever the time), and at each
    // callback of the work `act` looks at it and acts when it chooses to (true: done).
    // Without this answer no progress window shows, and the work runs to its end.
    void expectWorking(const std::string& form, std::function<bool(Form&)> act) {
        Answer a;
        a.kind = Answer::Working;
        a.formName = form;
        a.whileWorking = std::move(act);
        queue_.push_back(std::move(a));
    }
    bool allAnswersUsed() const { return queue_.empty(); }
    std::size_t pendingAnswers() const { return queue_.size(); }
    void clearAnswers() { queue_.clear(); }

    std::vector<std::string> transcript;
    // Echo of each interaction to stdout as it happens (scenario runner).
    bool echo = false;
    void note(const std::string& line);

    int messageBox(const std::string& text, int style, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    bool printerDialog() override;
    Printer& printer() override;
    void runModal(Form& form) override;
    void beep() override;
    void setBusyCursor(bool busy) override;
    void doEvents() override;
    void endProgram() override;
    bool workingDue(double seconds, bool shown) override;
    void showWorking(Form& form) override;
    void pumpWorking(Form& form) override;
    void endWorking(Form& form) override;

    bool busy() const { return busy_; }
    // What the printer dialog last chose; the transcript's printer prints by it.
    const SheetChoice& sheetChoice() const { return sheetChoice_; }
    // Prints through `p` in place of the transcript's printer (nullptr: back to that one).
    void usePrinter(std::unique_ptr<Printer> p);

    // A modal window is still shown to the user: loaded and visible. Once it is not, its
    // modal run has ended and nothing can act on it. `form` need not be alive.
    static bool stillShown(const Form* form);
    // Not yet unloaded (and so not deleted).
    static bool stillLoaded(const Form* form);

private:
    Answer next(Answer::Kind kind, const std::string& what);
    std::deque<Answer> queue_;
    std::unique_ptr<Printer> printer_;
    bool busy_ = false;
    SheetChoice sheetChoice_;
};

// The installed scripted host (tests install one before they run).
ScriptedHost& scriptedHost();

// Describes a message box style for transcripts: "critical OK".
std::string describeStyle(int style);
std::string buttonName(int button);

}  // namespace pf
