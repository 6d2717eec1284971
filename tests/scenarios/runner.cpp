// Plays a scenario (a plain-text user story) against the real program, headless,
// and prints its transcript. With --check it compares the transcript with the
// expected one beside the scenario. At the end of every story each problem file a Save
// of it wrote is opened again, and one that does not open, or opens as another problem
// than the windows held at that Save, fails the story.
// See README.md in this folder for the language.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/SeqFile.h"
#include "platform/ui/ControlFilter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/ScriptedHost.h"
#include "shell/core/State.h"
#include "shell/frmModuleSelection.h"
#include "shell/frmMenu.h"
#include "shell/frmStartup.h"
#include "shell/qverror.h"
#include "tests/scenarios/ReadBack.h"

namespace fs = std::filesystem;

namespace {

struct Line {
    int number = 0;
    int indent = 0;
    std::vector<std::string> words;  // quoted words keep their text without quotes
};

class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::string> splitWords(const std::string& s, int lineNo) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size() || s[i] == '#') break;
        std::string w;
        if (s[i] == '"') {
            ++i;
            bool closed = false;
            while (i < s.size()) {
                if (s[i] == '\\' && i + 1 < s.size()) {
                    char n = s[i + 1];
                    w += n == 'n' ? '\n' : n == 't' ? '\t' : n;
                    i += 2;
                    continue;
                }
                if (s[i] == '"') { closed = true; ++i; break; }
                w += s[i++];
            }
            if (!closed) throw ScenarioError("line " + std::to_string(lineNo) + ": unclosed quote");
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t') w += s[i++];
        }
        out.push_back(w);
    }
    return out;
}

std::vector<Line> parse(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        int indent = 0;
        while (indent < static_cast<int>(raw.size()) && (raw[indent] == ' ' || raw[indent] == '\t')) ++indent;
        auto words = splitWords(raw, n);
        if (words.empty()) continue;
        lines.push_back({n, indent, words});
    }
    return lines;
}

// A named key held with Shift, Ctrl or Alt in any mix ("A-ENTER", "C-TAB", "S-A-ENTER"):
// the keystroke the keyboard's own event for it becomes, by the translation real keys
// take. False for any other name.
bool heldNamedKey(const std::string& name, pf::KeyStroke& k) {
    static const std::map<std::string, std::pair<int, const char*>> keys = {
        {"ENTER", {Qt::Key_Return, "\r"}}, {"TAB", {Qt::Key_Tab, "\t"}},     {"SPACE", {Qt::Key_Space, " "}},
        {"ESC", {Qt::Key_Escape, "\x1b"}}, {"BKSP", {Qt::Key_Backspace, "\b"}}, {"DEL", {Qt::Key_Delete, ""}},
        {"INS", {Qt::Key_Insert, ""}},     {"UP", {Qt::Key_Up, ""}},         {"DOWN", {Qt::Key_Down, ""}},
        {"LEFT", {Qt::Key_Left, ""}},      {"RIGHT", {Qt::Key_Right, ""}},   {"HOME", {Qt::Key_Home, ""}},
        {"END", {Qt::Key_End, ""}},        {"PGUP", {Qt::Key_PageUp, ""}},   {"PGDN", {Qt::Key_PageDown, ""}},
    };
    int mods = 0;
    std::string key = name;
    while (key.size() > 2 && key[1] == '-') {
        switch (key[0]) {
            case 'S': mods |= Qt::ShiftModifier; break;
            case 'C': mods |= Qt::ControlModifier; break;
            case 'A': mods |= Qt::AltModifier; break;
            default: return false;
        }
        key.erase(0, 2);
    }
    if (!mods) return false;
    const auto it = keys.find(key);
    if (it == keys.end()) return false;
    const pf::TranslatedKey t = pf::translateKey(it->second.first, mods, QString::fromLatin1(it->second.second));
    k = {t.keyCode, t.shift, t.ascii};
    return true;
}

// The keys of a `type` line: the program's key names (pf::parseKeys), any named key held
// with Shift, Ctrl or Alt as the keyboard gives it.
std::vector<pf::KeyStroke> storyKeys(const std::string& text) {
    std::vector<pf::KeyStroke> out;
    std::size_t plainFrom = 0;
    auto takePlain = [&](std::size_t to) {
        if (to <= plainFrom) return;
        for (const pf::KeyStroke& k : pf::parseKeys(text.substr(plainFrom, to - plainFrom))) out.push_back(k);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{' || (i > 0 && text[i - 1] == '^')) continue;
        const std::size_t close = text.find('}', i + 1);
        if (close == std::string::npos) break;
        pf::KeyStroke k;
        if (heldNamedKey(text.substr(i + 1, close - i - 1), k)) {
            takePlain(i);
            out.push_back(k);
            plainFrom = close + 1;
        }
        i = close;
    }
    takePlain(text.size());
    return out;
}

// A key the main window takes itself, with no control focused (a solution's listing in
// front reads its scrolling keys there): the keyboard's own event for it.
void keyToMainWindow(const pf::KeyStroke& k) {
    static const std::map<int, Qt::Key> named = [] {
        std::map<int, Qt::Key> m;
        for (Qt::Key q : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Backspace,
                          Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                          Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown})
            m[pf::translateKey(q, Qt::NoModifier, QString()).keyCode] = q;
        return m;
    }();
    Qt::KeyboardModifiers mods;
    if (k.shift & pf::vbShiftMask) mods |= Qt::ShiftModifier;
    if (k.shift & pf::vbCtrlMask) mods |= Qt::ControlModifier;
    if (k.shift & pf::vbAltMask) mods |= Qt::AltModifier;
    const auto it = named.find(k.keyCode);
    QString text = k.ascii ? QString(QChar(k.ascii)) : QString();
    const int key = it != named.end() ? it->second : k.ascii ? QChar(k.ascii).toUpper().unicode() : 0;
    if (!key) throw ScenarioError("no control has the focus to type into");
    const QKeyEvent e(QEvent::KeyPress, key, mods, text);
    pf::keyToMainWindow(e);
}

// How the scripted host marks an interaction nobody expected.
constexpr std::string_view kUnexpected = "UNEXPECTED ";

// A problem file the story saved, and what the module's windows held at its last Save.
struct SavedFile {
    std::string path;
    readback::ProblemRecord record;
};

// What the file system shows at a path: nothing, a file (which one, and when it was
// last written), or a refusal of the path itself (a name too long).
struct FileMark {
    bool exists = false;
    int refusal = 0;  // errno of a path the file system refuses
    dev_t device = 0;
    ino_t inode = 0;
    timespec written{};
    off_t size = 0;

    static FileMark at(const std::string& path) {
        FileMark m;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            m.refusal = errno == ENOENT ? 0 : errno;
            return m;
        }
        m.exists = true;
        m.device = st.st_dev;
        m.inode = st.st_ino;
        m.written = st.st_mtim;
        m.size = st.st_size;
        return m;
    }
    // Another file in its place, or the same one written again.
    bool replacedBy(const FileMark& now) const {
        if (!now.exists) return false;
        return !exists || device != now.device || inode != now.inode || written.tv_sec != now.written.tv_sec ||
               written.tv_nsec != now.written.tv_nsec || size != now.size;
    }
};

// The scripted host, noting every problem file a Save completed.
class RunnerHost : public pf::ScriptedHost {
public:
    std::vector<SavedFile> saved;  // in the order first saved; a later save keeps its place
    // Paths a save dialog named that the file system refuses, with its reason.
    std::vector<std::pair<std::string, std::string>> refusedPaths;
    bool readingBack = false;
    // The input form the reading opened, as it showed the problem.
    std::vector<readback::WindowRecord> readBackForms;

    std::optional<std::string> fileDialog(const pf::FileDialogRequest& r) override {
        auto chosen = pf::ScriptedHost::fileDialog(r);
        // A problem's save dialog asks for the module's own extension; a text report's
        // asks for OUT.
        const qv::SharedState& S = qv::S();
        if (chosen && !readingBack && r.kind == pf::FileDialogRequest::Save && r.defaultExt == S.strProblemFileExt) {
            const std::string path = normal(pf::withDefaultExtension(*chosen, r.defaultExt));
            pending_.push_back({{path, readback::recordProblem(S.intCurrentModule)}, FileMark::at(path)});
        }
        return chosen;
    }

    // After each action of the story: a Save whose file was written has completed, and
    // its record is the file's; one that failed left the file as it was (an old file
    // keeps the record of the Save that wrote it), and is passed over.
    void settleSaves() {
        for (Pending& p : pending_) {
            const FileMark now = FileMark::at(p.file.path);
            if (now.refusal) {
                const std::string why = std::strerror(now.refusal);
                if (!isRefused(p.file.path)) refusedPaths.emplace_back(p.file.path, why);
            } else if (p.before.replacedBy(now)) {
                noteSaved(std::move(p.file));
            }
        }
        pending_.clear();
    }

    static std::string normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }

    bool isRefused(const std::string& path) const {
        return std::any_of(refusedPaths.begin(), refusedPaths.end(), [&](const auto& r) { return r.first == path; });
    }

    // Inventory and waiting lines end Open with the model's input form: the file has
    // been read by then, so the form is put away unanswered.
    void runModal(pf::Form& form) override {
        const int module = qv::S().intCurrentModule;
        if (readingBack && (module == 8 || module == 9)) {
            note("MODAL " + form.Name());
            readBackForms.push_back(readback::recordWindow(form));
            form.Hide();
            return;
        }
        showAsTheProgramDoes(form);
        pf::ScriptedHost::runModal(form);
    }

private:
    // The program's own host runs a modal window on the screen, active; so does the
    // story. Qt then hands the keyboard to its controls as it does to a user's: a
    // multi-pick list that Tab reaches takes its first entry as the keyboard's.
    static void showAsTheProgramDoes(pf::Form& form) {
        auto* d = qobject_cast<QDialog*>(form.window());
        if (!d) return;
        d->setModal(true);
        d->show();
        d->activateWindow();
        QCoreApplication::processEvents();
    }

    void noteSaved(SavedFile file) {
        for (SavedFile& f : saved) {
            if (f.path == file.path) {
                f.record = std::move(file.record);
                return;
            }
        }
        saved.push_back(std::move(file));
    }

    // A save dialog answered; the Save's file is looked at once the action is over.
    struct Pending {
        SavedFile file;
        FileMark before;
    };
    std::vector<Pending> pending_;
};

class Runner {
public:
    Runner(fs::path workDir, RunnerHost& host) : work_(std::move(workDir)), host_(host) {}

    // One transcript: the runner's lines and the host's notes, in order.
    void say(const std::string& s) { pf::scriptedHost().note(s); }

    // Plays the lines; returns the line said when the story ended early or left answers
    // unused, empty otherwise.
    std::string run(const std::vector<Line>& lines) {
        auto& h = host_;
        std::string end;
        std::size_t i = 0;
        try {
            while (i < lines.size()) {
                const Line& l = lines[i];
                if (l.words[0] == "modal") {
                    // The indented lines after it are acted out when the form shows.
                    std::vector<Line> body;
                    std::size_t j = i + 1;
                    while (j < lines.size() && lines[j].indent > l.indent) body.push_back(lines[j++]);
                    need(l, 2);
                    say("> modal " + l.words[1]);
                    h.expectModal(l.words[1], [this, body](pf::Form& f) {
                        // Once the window has closed it may be gone: its name is kept here.
                        const std::string name = f.Name();
                        for (const Line& b : body) {
                            say("  > " + join(b.words));
                            refuseAfterClose(b, f, name);
                            // A failure out of a line of the block would reach the handler
                            // of the command that showed the window, which may end quietly:
                            // the story would go on as if the block had been played.
                            try {
                                act(b, pf::ScriptedHost::stillLoaded(&f) ? &f : nullptr);
                            } catch (const pf::RuntimeError& e) {
                                storyFails("line " + std::to_string(b.number) + " in modal window " + name +
                                           ": run-time error " + std::to_string(e.number()) + ": " + e.what());
                            }
                            host_.settleSaves();
                        }
                    });
                    i = j;
                    continue;
                }
                if (l.words[0] == "progress") {
                    // The indented lines after it are acted out in the progress window
                    // of the next long Solve, once its first row (nodes, or a linear
                    // program's iterations) has reached the count.
                    std::vector<Line> body;
                    std::size_t j = i + 1;
                    while (j < lines.size() && lines[j].indent > l.indent) body.push_back(lines[j++]);
                    need(l, 3);
                    say("> " + join(l.words));
                    const long after = std::stol(l.words[2]);
                    h.expectWorking(l.words[1], [this, body, after](pf::Form& f) {
                        auto* count = dynamic_cast<pf::Label*>(f.control("lblValue(0)"));
                        if (!count) storyFails("progress window " + f.Name() + " has no count to wait for");
                        if (std::stol(count->Caption()) < after) return false;
                        for (const Line& b : body) {
                            say("  > " + join(b.words));
                            try {
                                act(b, &f);
                            } catch (const pf::RuntimeError& e) {
                                storyFails("line " + std::to_string(b.number) + " in progress window " + f.Name() +
                                           ": run-time error " + std::to_string(e.number()) + ": " + e.what());
                            }
                        }
                        return true;
                    });
                    i = j;
                    continue;
                }
                say("> " + join(l.words));
                act(l, nullptr);
                settle();
                ++i;
            }
            if (!h.allAnswersUsed()) end = "UNUSED ANSWERS " + std::to_string(h.pendingAnswers());
        } catch (const pf::ProgramEnded&) {
            end = "(the program has ended)";
        } catch (const pf::ScriptFailure& e) {
            end = std::string("FAILED: ") + e.what();
        } catch (const pf::RuntimeError& e) {
            end = "UNHANDLED RUN-TIME ERROR " + std::to_string(e.number()) + ": " + e.what();
        } catch (const ScenarioError& e) {
            end = std::string("SCENARIO ERROR: ") + e.what();
        }
        if (!end.empty()) say(end);
        return end;
    }

    // Opens again, in a fresh program, every problem file the story saved and is still
    // on disk, and says in the transcript which does not open or opens as another
    // problem than its Save recorded. Nothing the reading shows stays in the
    // transcript. False when a file fails the check.
    bool readBackSavedFiles() {
        auto& h = host_;
        h.settleSaves();
        const std::vector<std::string> story = h.transcript;
        std::vector<std::string> verdicts;
        bool ok = true;
        // The guard cannot look at a file the file system refuses to name.
        auto refused = [&](const std::string& path, const std::string& why) {
            verdicts.push_back("FAILED: saved problem file " + path + " cannot be looked at: " + why);
            ok = false;
        };
        for (const auto& [path, why] : h.refusedPaths) refused(path, why);
        for (const SavedFile& f : h.saved) {
            const FileMark m = FileMark::at(f.path);
            if (m.refusal && !h.isRefused(f.path)) refused(f.path, std::strerror(m.refusal));
            if (!m.exists) continue;  // removed since its Save
            if (!judge(f, openAgain(f), verdicts)) ok = false;
        }
        for (const auto& [d, kind] : declared_) {
            bool onDisk = false;
            for (const SavedFile& f : h.saved) onDisk = onDisk || (f.path == d && FileMark::at(f.path).exists);
            if (!onDisk) {
                verdicts.push_back("FAILED: " + kind + " names " + d + ", which is no problem file the story saved");
                ok = false;
            }
        }
        h.transcript = story;
        for (const std::string& v : verdicts) say(v);
        return ok;
    }

private:
    // What the reading of a saved file showed: the program's refusal, or the windows.
    struct Reading {
        std::string refusal;
        std::vector<readback::WindowRecord> shown;
    };

    // Differences shown for one file; the rest are counted.
    static constexpr std::size_t kShownDifferences = 10;

    // The verdict on one saved file, as the story declared it; false when it fails.
    bool judge(const SavedFile& f, const Reading& read, std::vector<std::string>& verdicts) const {
        const std::string declared = declaration(f.path);
        if (!read.refusal.empty()) {
            if (declared == kUnreadable) {
                verdicts.push_back("UNREADABLE AS DECLARED: " + f.path + ": " + read.refusal);
                return true;
            }
            verdicts.push_back("FAILED: saved problem file " + f.path + " does not open again: " + read.refusal);
            return false;
        }
        if (declared == kUnreadable) {
            verdicts.push_back("FAILED: saved problem file " + f.path + " was declared unreadable but opens again");
            return false;
        }
        const std::vector<std::string> diffs = readback::differences(f.record, read.shown);
        if (declared == kChanged && diffs.empty()) {
            verdicts.push_back("FAILED: saved problem file " + f.path +
                               " was declared changed but reads back as the problem saved");
            return false;
        }
        const std::string head = declared == kChanged ? "CHANGED AS DECLARED: " + f.path + ": "
                                                      : "FAILED: saved problem file " + f.path +
                                                            " reads back as another problem: ";
        for (std::size_t k = 0; k < diffs.size() && k < kShownDifferences; ++k) verdicts.push_back(head + diffs[k]);
        if (diffs.size() > kShownDifferences)
            verdicts.push_back(head + std::to_string(diffs.size() - kShownDifferences) + " more differences");
        return declared == kChanged || diffs.empty();
    }

    static constexpr const char* kUnreadable = "expect-unreadable";
    static constexpr const char* kChanged = "expect-changed";

    // The declaration the story made for a saved file, or "".
    std::string declaration(const std::string& p) const {
        for (const auto& [d, kind] : declared_)
            if (d == p) return kind;
        return {};
    }

    // The user's road to the file: the program started afresh, the module chosen, File >
    // Open. Returns what the program showed instead of the file's problem, or the
    // windows that show the problem.
    Reading openAgain(const SavedFile& f) {
        auto& h = host_;
        pf::unloadAll();
        pf::collectUnloaded();
        qv::resetState();
        h.clearAnswers();
        h.readBackForms.clear();
        const std::size_t mark = h.transcript.size();
        const std::string option = "frmModuleSelection.optProblemType(" + std::to_string(f.record.module) + ")";
        h.readingBack = true;
        const std::string end = run({{0, 0, {"start"}},
                                     {0, 0, {"click", "frmStartup.cmdOK"}},
                                     {0, 0, {"click", option}},
                                     {0, 0, {"click", "frmModuleSelection.cmdOK"}},
                                     {0, 0, {"answer", "file", f.path}},
                                     {0, 0, {"menu", "mnuFileOpen"}}});
        h.readingBack = false;
        Reading read;
        read.refusal = end;
        // The message, window or question that nobody expected is the reader's refusal,
        // as the host noted it; failing that, whatever else ended the road.
        for (std::size_t k = mark; k < h.transcript.size(); ++k) {
            const std::string& l = h.transcript[k];
            if (l.rfind(kUnexpected, 0) == 0) {
                read.refusal = l.substr(kUnexpected.size());
                break;
            }
        }
        if (read.refusal.empty()) {
            read.shown = readback::recordShownWindows();
            read.shown.insert(read.shown.end(), h.readBackForms.begin(), h.readBackForms.end());
        }
        h.clearAnswers();
        pf::unloadAll();
        pf::collectUnloaded();
        return read;
    }

    // A user acts on a modal window only while it is shown: once it has closed, the
    // program goes on behind it, and a scripted line for it is no road a user can
    // take (acting on it would load it again, hidden).
    static void refuseAfterClose(const Line& b, const pf::Form& modal, const std::string& name) {
        static const std::vector<std::string> userActions = {"click", "dblclick", "set",  "focus",
                                                             "select", "cell",     "type", "menu"};
        if (std::find(userActions.begin(), userActions.end(), b.words[0]) == userActions.end()) return;
        if (pf::ScriptedHost::stillShown(&modal)) return;
        const std::string what = "line " + std::to_string(b.number) + " acts on modal window " + name +
                                 ", which has closed";
        pf::scriptedHost().note(std::string(kUnexpected) + "ACTION: " + what);
        throw pf::ScriptFailure(what);
    }

    // The story cannot go on as written: it ends FAILED.
    [[noreturn]] static void storyFails(const std::string& what) {
        pf::scriptedHost().note(std::string(kUnexpected) + "ACTION: " + what);
        throw pf::ScriptFailure(what);
    }

    static std::string join(const std::vector<std::string>& w) {
        std::string s;
        for (std::size_t k = 0; k < w.size(); ++k) {
            if (k) s += ' ';
            bool plain = !w[k].empty() && w[k].find_first_of(" \t\"") == std::string::npos;
            s += plain ? w[k] : "\"" + w[k] + "\"";
        }
        return s;
    }

    static void need(const Line& l, std::size_t n) {
        if (l.words.size() < n)
            throw ScenarioError("line " + std::to_string(l.number) + ": too few words for '" + l.words[0] + "'");
    }

    std::string path(const std::string& p) const {
        std::string s = p;
        auto pos = s.find("$TMP");
        if (pos != std::string::npos) s.replace(pos, 4, work_.string());
        return s;
    }

    // Pending keystrokes and deferred window deletions run, as between user actions.
    void settle() {
        pf::flushPendingKeys();
        QCoreApplication::processEvents();
        pf::collectUnloaded();
        host_.settleSaves();
    }

    pf::Form& form(const std::string& name, pf::Form* current) {
        if (current && current->Name() == name) return *current;
        if (pf::Form* f = pf::forms::find(name)) return *f;
        throw ScenarioError("window " + name + " is not loaded");
    }

    // "frmX.ctl(3)" or, inside a modal block, "ctl(3)".
    pf::Control& control(const std::string& ref, pf::Form* current) {
        auto dot = ref.find('.');
        pf::Form* f = current;
        std::string name = ref;
        if (dot != std::string::npos) {
            f = &form(ref.substr(0, dot), current);
            name = ref.substr(dot + 1);
        }
        if (!f) throw ScenarioError("no window named in " + ref);
        pf::Control* c = f->control(name);
        if (!c) throw ScenarioError("window " + f->Name() + " has no control " + name);
        return *c;
    }

    template <typename T>
    T& as(pf::Control& c) {
        auto* t = dynamic_cast<T*>(&c);
        if (!t) throw ScenarioError(c.qualifiedName() + " is not of the kind this action needs");
        return *t;
    }

    void act(const Line& l, pf::Form* current) {
        auto& h = host_;
        const std::string& cmd = l.words[0];
        if (cmd == "start") {
            qv::startProgram();
        } else if (cmd == "click") {
            need(l, 2);
            pf::Control& c = control(l.words[1], current);
            if (!c.Visible() || !c.Enabled()) say("  (" + c.qualifiedName() + " cannot be clicked: hidden or disabled)");
            c.userClick();
        } else if (cmd == "dblclick") {
            need(l, 2);
            control(l.words[1], current).userDblClick();
        } else if (cmd == "set") {
            need(l, 3);
            pf::Control& c = control(l.words[1], current);
            as<pf::TextBox>(c).Text(l.words[2]);
        } else if (cmd == "focus") {
            need(l, 2);
            control(l.words[1], current).SetFocus();
        } else if (cmd == "select") {
            need(l, 3);
            pf::Control& c = control(l.words[1], current);
            for (std::size_t k = 2; k < l.words.size(); ++k) {
                int idx = std::stoi(l.words[k]);
                if (auto* lb = dynamic_cast<pf::ListBox*>(&c)) lb->userSelect(idx);
                else as<pf::ComboBox>(c).userSelect(idx);
            }
        } else if (cmd == "cell") {
            need(l, 4);
            as<pf::Grid>(control(l.words[1], current)).userClickCell(std::stoi(l.words[2]), std::stoi(l.words[3]));
        } else if (cmd == "type") {
            need(l, 2);
            for (const auto& k : storyKeys(l.words[1])) {
                pf::Control* c = pf::focusedControl();
                if (c) {
                    c->deliverKey(k.keyCode, k.shift, k.ascii);
                    pf::flushPendingKeys();
                } else {
                    keyToMainWindow(k);
                    // The area scrolls to where the key went once the events at hand have run.
                    QCoreApplication::processEvents();
                }
            }
        } else if (cmd == "menu") {
            need(l, 2);
            clickMenu(l.words[1]);
        } else if (cmd == "answer") {
            need(l, 3);
            const std::string& kind = l.words[1];
            const std::string& a = l.words[2];
            if (kind == "msgbox") {
                int b = a == "OK" ? pf::vbOK : a == "Cancel" ? pf::vbCancel : a == "Yes" ? pf::vbYes
                      : a == "No" ? pf::vbNo : 0;
                if (!b) throw ScenarioError("line " + std::to_string(l.number) + ": unknown button " + a);
                h.expectMessage(b);
            } else if (kind == "input") {
                if (a == "cancel") h.expectInputCancel(); else h.expectInput(a);
            } else if (kind == "file") {
                if (a == "cancel") h.expectFileCancel(); else h.expectFile(path(a));
            } else if (kind == "printer") {
                if (a == "cancel" || l.words.size() == 3) {
                    h.expectPrinter(a != "cancel");
                } else {
                    // ok, then what the user changes in the dialog: pages F T, all, copies N,
                    // uncollated, reverse; everything not named as the dialog first shows it.
                    pf::SheetChoice chosen;
                    auto number = [&](std::size_t i) {
                        if (i >= l.words.size()) throw ScenarioError("line " + std::to_string(l.number) + ": a number is missing");
                        return std::stoi(l.words[i]);
                    };
                    for (std::size_t i = 3; i < l.words.size(); ++i) {
                        const std::string& w = l.words[i];
                        if (w == "pages") {
                            chosen.from = number(++i);
                            chosen.to = number(++i);
                        } else if (w == "all") {
                            chosen.from = chosen.to = 0;
                        } else if (w == "copies") {
                            chosen.copies = number(++i);
                        } else if (w == "uncollated") {
                            chosen.collate = false;
                        } else if (w == "reverse") {
                            chosen.lastFirst = true;
                        } else {
                            throw ScenarioError("line " + std::to_string(l.number) + ": unknown printer choice " + w);
                        }
                    }
                    h.expectPrinter(chosen);
                }
            } else {
                throw ScenarioError("line " + std::to_string(l.number) + ": unknown answer kind " + kind);
            }
        } else if (cmd == "write") {
            // write "$TMP/name" "contents" : a fixture file, \n becomes CR LF.
            need(l, 3);
            std::string bytes;
            for (char ch : l.words[2]) {
                if (ch == '\n') bytes += "\r\n"; else bytes += ch;
            }
            std::ofstream out(path(l.words[1]), std::ios::binary);
            if (!(out << bytes).flush()) storyFails("line " + std::to_string(l.number) + ": cannot write " + l.words[1] +
                                                    ": " + std::strerror(errno));
        } else if (cmd == "readonly") {
            // The user makes a file read-only: nobody may write it.
            need(l, 2);
            std::error_code ec;
            fs::permissions(path(l.words[1]),
                            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove, ec);
            if (ec) storyFails("line " + std::to_string(l.number) + ": cannot make " + l.words[1] + " read-only: " +
                               ec.message());
        } else if (cmd == kUnreadable || cmd == kChanged) {
            // A problem file the story saves on purpose that the program refuses, or
            // that reads back as another problem.
            need(l, 2);
            declared_.emplace_back(RunnerHost::normal(path(l.words[1])), cmd);
        } else if (cmd == "report-error") {
            // A run-time failure reaching the error reporter, as a handler would pass it.
            need(l, 2);
            qverror::ReportError(pf::RuntimeError(std::stoi(l.words[1])));
            pf::Err().Clear();
        } else if (cmd == "dump") {
            need(l, 2);
            dump(l, current);
        } else {
            throw ScenarioError("line " + std::to_string(l.number) + ": unknown action " + cmd);
        }
    }

    void clickMenu(const std::string& name) {
        if (!pf::isLoaded<FrmMenu>()) throw ScenarioError("the main window is not loaded");
        pf::MenuItem* item = frmMenu().menuItem(name);
        if (!item) throw ScenarioError("no menu item " + name);
        std::vector<pf::MenuItem*> chain;
        for (pf::MenuItem* p = item->parent(); p; p = p->parent()) chain.insert(chain.begin(), p);
        for (pf::MenuItem* p : chain) {
            if (!p->Enabled() || !p->Visible()) {
                say("  (menu " + p->qualifiedName() + " cannot be opened: " +
                     (p->Visible() ? "disabled" : "hidden") + ")");
                return;
            }
            if (p->Opening) p->Opening();
        }
        if (!item->Enabled() || !item->Visible()) {
            say("  (menu item " + name + " cannot be chosen: " + (item->Visible() ? "disabled" : "hidden") + ")");
            return;
        }
        item->userChoose();
    }

    void dumpMenu(const pf::MenuItem& m, int depth) {
        std::string flags = std::string(m.Enabled() ? "enabled" : "disabled") + (m.Visible() ? "" : " hidden");
        say(std::string(static_cast<std::size_t>(depth * 2), ' ') + m.qualifiedName() + " \"" + m.Caption() +
             "\" " + flags);
        for (auto& c : m.children()) dumpMenu(*c, depth + 1);
    }

    void dump(const Line& l, pf::Form* current) {
        const std::string& what = l.words[1];
        if (what == "menus") {
            say("MENUS");
            for (auto& t : frmMenu().topMenus()) dumpMenu(*t, 1);
        } else if (what == "status") {
            say("STATUS \"" + frmMenu().lblmoduleindicator.Caption() + "\"");
        } else if (what == "windows") {
            std::string s = "WINDOWS";
            for (pf::Form* f : pf::forms::loaded()) s += " " + f->Name() + (f->Visible() ? "" : "(hidden)");
            say(s);
        } else if (what == "solution") {
            pf::Form* f = pf::forms::find("frmSolution");
            if (!f) { say("SOLUTION (no solution window)"); return; }
            say("SOLUTION");
            for (pf::Control* c : f->controls()) {
                if (auto* lab = dynamic_cast<pf::Label*>(c); lab && lab->Visible())
                    say("  title " + lab->Name() + " \"" + lab->Caption() + "\"");
            }
            for (pf::Control* c : f->controls()) {
                if (auto* g = dynamic_cast<pf::Grid*>(c)) {
                    for (int r = 0; r < g->Rows(); ++r) say("  |" + g->TextMatrix(r, 0));
                }
            }
        } else if (what == "grid") {
            need(l, 3);
            auto& g = as<pf::Grid>(control(l.words[2], current));
            say("GRID " + g.qualifiedName() + " rows=" + std::to_string(g.Rows()) + " cols=" +
                 std::to_string(g.Cols()) + " current=" + std::to_string(g.Row()) + "," + std::to_string(g.Col()));
            for (int r = 0; r < g.Rows(); ++r) {
                std::string row = "  ";
                for (int c = 0; c < g.Cols(); ++c) row += (c ? "|" : "") + g.TextMatrix(r, c);
                say(row);
            }
        } else if (what == "view") {
            // Where the user stands: the current cell (and whether it is drawn in view), the
            // selection, and the first scrolling row and column shown.
            need(l, 3);
            auto& g = as<pf::Grid>(control(l.words[2], current));
            int x = 0, y = 0;
            const bool shown = g.cellCentre(g.Row(), g.Col(), x, y);
            auto cell = [](int r, int c) { return std::to_string(r) + "," + std::to_string(c); };
            say("VIEW " + g.qualifiedName() + " current=" + cell(g.Row(), g.Col()) + (shown ? " shown" : " hidden") +
                " selected=" + cell(g.SelStartRow(), g.SelStartCol()) + ".." + cell(g.SelEndRow(), g.SelEndCol()) +
                " top=" + std::to_string(g.TopRow()) + " left=" + std::to_string(g.LeftCol()));
        } else if (what == "sight") {
            // The lines the user reads: those of the grid seen whole, in its view and in
            // the part of the work area on screen.
            need(l, 3);
            auto& g = as<pf::Grid>(control(l.words[2], current));
            const auto [first, count] = pf::listingLinesInSight(g);
            if (count == 0) {
                say("SIGHT " + g.qualifiedName() + " (no line seen whole)");
                return;
            }
            say("SIGHT " + g.qualifiedName() + " lines " + std::to_string(first) + ".." +
                std::to_string(first + count - 1));
            for (int r = first; r < first + count; ++r) say("  |" + g.TextMatrix(r, 0));
        } else if (what == "file") {
            need(l, 3);
            std::string p = path(l.words[2]);
            std::string bytes;
            try {
                bytes = pf::readFileBytes(p);
            } catch (const pf::RuntimeError& e) {
                say("FILE " + l.words[2] + " cannot be read: " + e.what());
                return;
            }
            say("FILE " + l.words[2]);
            std::string line;
            for (std::size_t k = 0; k < bytes.size(); ++k) {
                char ch = bytes[k];
                if (ch == '\r' && k + 1 < bytes.size() && bytes[k + 1] == '\n') {
                    say("  |" + line);
                    line.clear();
                    ++k;
                } else if (ch == '\f') {
                    line += "<FF>";
                } else if (ch == '\n') {
                    say("  |" + line + "<LF without CR>");
                    line.clear();
                } else {
                    line += ch;
                }
            }
            if (!line.empty()) say("  |" + line + "<no line end>");
        } else if (what == "control") {
            need(l, 3);
            pf::Control& c = control(l.words[2], current);
            std::string s = "CONTROL " + c.qualifiedName();
            if (auto* t = dynamic_cast<pf::TextBox*>(&c)) s += " text=\"" + t->Text() + "\"";
            if (auto* lb = dynamic_cast<pf::Label*>(&c)) s += " caption=\"" + lb->Caption() + "\"";
            if (auto* o = dynamic_cast<pf::OptionButton*>(&c)) s += std::string(" value=") + (o->Value() ? "true" : "false");
            if (auto* k = dynamic_cast<pf::CheckBox*>(&c)) s += " value=" + std::to_string(k->Value());
            if (auto* cb = dynamic_cast<pf::ComboBox*>(&c)) s += " text=\"" + cb->Text() + "\" index=" + std::to_string(cb->ListIndex());
            if (auto* lb = dynamic_cast<pf::ListBox*>(&c)) {
                s += " index=" + std::to_string(lb->ListIndex()) + " items=";
                for (int k = 0; k < lb->ListCount(); ++k) s += (k ? "|" : "") + lb->List(k);
                std::string picked;
                for (int k = 0; k < lb->ListCount(); ++k)
                    if (lb->Selected(k)) picked += (picked.empty() ? "" : ",") + std::to_string(k);
                s += " selected=" + (picked.empty() ? std::string("none") : picked);
            }
            s += c.Visible() ? " visible" : " hidden";
            s += c.Enabled() ? " enabled" : " disabled";
            say(s);
        } else if (what == "focus") {
            pf::Control* c = pf::focusedControl();
            pf::Form* f = pf::focusedForm();
            say("FOCUS " + (f ? f->Name() : std::string("(none)")) + (c ? "." + c->qualifiedName() : std::string()));
        } else {
            throw ScenarioError("line " + std::to_string(l.number) + ": unknown dump " + what);
        }
    }

    fs::path work_;
    RunnerHost& host_;
    // Paths named by expect-unreadable and expect-changed, with the declaration.
    std::vector<std::pair<std::string, std::string>> declared_;
};

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (msg.startsWith("This plugin does not support")) return;
    if (type == QtDebugMsg) return;
    fprintf(stderr, "%s\n", qPrintable(msg));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: qv_scenario FILE.scn [--check]\n";
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    auto owned = std::make_unique<RunnerHost>();
    RunnerHost* host = owned.get();
    pf::setHost(std::move(owned));

    fs::path scn = argv[1];
    bool check = argc > 2 && std::string(argv[2]) == "--check";
    std::ifstream in(scn, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << scn << "\n";
        return 2;
    }
    std::stringstream buf;
    buf << in.rdbuf();

    // Each run gets its own folder for the files it writes.
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    fs::path work = tmp / ("quorvane-scenario-" + std::to_string(::getpid()));
    fs::remove_all(work, ec);
    if (!fs::create_directories(work, ec) || ec) {
        std::cerr << "cannot make the run's folder " << work << ": " << ec.message() << "\n";
        return 2;
    }

    Runner runner(work, *host);
    host->transcript.clear();
    std::string storyEnd;
    try {
        storyEnd = runner.run(parse(buf.str()));
    } catch (const ScenarioError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    pf::unloadAll();
    const bool filesOpen = runner.readBackSavedFiles();
    // A file the story made read-only goes with its folder.
    fs::remove_all(work, ec);

    std::string transcript;
    // The run's own folder is shown as $TMP, so transcripts do not depend on it.
    const std::string workText = work.string();
    for (std::string l : host->transcript) {
        for (auto pos = l.find(workText); pos != std::string::npos; pos = l.find(workText, pos + 4))
            l.replace(pos, workText.size(), "$TMP");
        transcript += l + "\n";
    }

    // A story that failed (an interaction nobody expected, a line for a modal window
    // already closed) and a saved file that does not read back as its problem fail the
    // run even against an expected transcript that shows them: a file saved so on
    // purpose is named by expect-unreadable or expect-changed.
    const bool storyFailed = storyEnd.rfind("FAILED: ", 0) == 0;
    const int verdict = filesOpen && !storyFailed ? 0 : 1;
    if (storyFailed) std::cerr << "The story failed (see the transcript's FAILED line).\n";
    if (!filesOpen) std::cerr << "A problem file the story saved fails its check (see the transcript's FAILED lines).\n";
    if (!check) {
        std::cout << transcript;
        return verdict;
    }
    fs::path expected = scn;
    expected.replace_extension(".expected");
    std::ifstream ex(expected, std::ios::binary);
    if (!ex) {
        fs::path actual = scn;
        actual.replace_extension(".actual");
        std::ofstream(actual, std::ios::binary) << transcript;
        std::cerr << "No expected transcript; wrote " << actual << " to review.\n";
        return 1;
    }
    std::stringstream eb;
    eb << ex.rdbuf();
    if (eb.str() == transcript) return verdict;
    fs::path actual = scn;
    actual.replace_extension(".actual");
    std::ofstream(actual, std::ios::binary) << transcript;
    std::cerr << "Transcript differs from " << expected << "; actual written to " << actual << "\n";
    // Show the first difference.
    std::istringstream a(transcript), b(eb.str());
    std::string la, lb;
    int n = 0;
    while (true) {
        bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
        ++n;
        if (!ga && !gb) break;
        if (!ga || !gb || la != lb) {
            std::cerr << "line " << n << ":\n  expected: " << (gb ? lb : "(end)") << "\n  actual:   " << (ga ? la : "(end)") << "\n";
            break;
        }
    }
    return 1;
}
