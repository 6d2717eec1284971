#include "platform/ui/QtHost.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QInputDialog>
#include <QMessageBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/PageLayout.h"
#include "platform/core/SeqFile.h"

#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/QtBridge.h"

namespace pf {

namespace {

QWidget* activeParent() {
    for (Form* f : forms::loaded())
        if (f->kind() == FormKind::Main) return f->window();
    return QApplication::activeWindow();
}

// Makes `to` print as `from` would: the printer or file, the paper and every other
// choice of the printer dialog.
void copyChoices(QPrinter& from, QPrinter& to) {
    // The printer first: a printer of its own brings its own default paper.
    to.setOutputFormat(from.outputFormat());
    if (from.outputFormat() == QPrinter::NativeFormat) to.setPrinterName(from.printerName());
    // An empty name would switch the output back to the default printer.
    if (!from.outputFileName().isEmpty()) to.setOutputFileName(from.outputFileName());
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setPageOrder(from.pageOrder());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setPrintRange(from.printRange());
    to.setFromTo(from.fromPage(), from.toPage());
    to.setPaperSource(from.paperSource());
    to.setResolution(from.resolution());
    to.setDocName(from.docName());
    to.setCreator(from.creator());
    to.setFullPage(from.fullPage());
    to.setFontEmbeddingEnabled(from.fontEmbeddingEnabled());
    to.setPdfVersion(from.pdfVersion());
    // The print system's own options (pages per sheet, odd or even pages, the device's
    // settings) are kept by the dialog in the engine, under a key Qt does not publish.
    const auto systemOptions = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);
    const QVariant options = from.printEngine()->property(systemOptions);
    if (options.isValid()) to.printEngine()->setProperty(systemOptions, options);
}

// The sheets the printer dialog chose, in the order and as often as they go out.
SheetChoice chosenSheets(QPrinter& p) {
    SheetChoice c;
    if (p.printRange() == QPrinter::PageRange) {
        c.from = p.fromPage();
        c.to = p.toPage();
    }
    // A printer that makes the copies itself gets one (a PDF file makes none).
    c.copies = p.supportsMultipleCopies() ? 1 : p.copyCount();
    c.collate = p.collateCopies();
    c.lastFirst = p.pageOrder() == QPrinter::LastPageFirst;
    return c;
}

// Collects the report and lays it out when the document ends: the margins and the face
// size depend on the report's longest line, which is known only then.
class QtPrinter : public Printer {
public:
    // What the printer dialog chose. Each document is painted through a printer of its
    // own made from these: Qt's PDF writer keeps a failed write's error for as long as
    // its printer lives and writes nothing more, so no document may follow another's.
    QPrinter choices{QPrinter::HighResolution};
    void text(const std::string& piece) override { report_.text(piece); }
    void endLine() override { report_.endLine(); }
    void newPage() override { report_.newPage(); }
    void EndDoc() override {
        report_.finish();
        const auto pages = report_.pages();
        report_ = RecordingReportSink();
        QPrinter device(QPrinter::HighResolution);
        copyChoices(choices, device);
        const Sheets laid = layOut(pages, device);
        // Nothing to print (no text, or a range past the last sheet) prints nothing and
        // leaves a file as it was.
        const std::vector<std::size_t> order = sheetsToPrint(laid.sheets.size(), chosenSheets(device));
        if (order.empty()) return;
        const QString target = choices.outputFileName();
        if (target.isEmpty()) {
            if (!paint(laid, order, device)) throw RuntimeError(errPrinter);
            return;
        }
        // Printed to a file: a temporary one beside it, renamed over it only once the
        // document is whole, so a failure leaves the earlier file as it was.
        FileReplacement file(ss(target));
        device.setOutputFileName(qs(file.tempPath()));
        const bool ended = paint(laid, order, device);
        if (!ended || !wholeDocument(file.tempPath())) raise(shortWriteError(file.tempPath()));
        file.commit();
    }

private:
    // The report cut into the sheets of this printer's paper, and where the lines go.
    struct Sheets {
        QFont font;
        PrintLayout layout;
        std::vector<std::vector<std::string>> sheets;
    };

    // A PDF the writer could not finish (a full disk) stops short of its last line.
    static bool wholeDocument(const std::string& path) {
        QFile f(qs(path));
        if (!f.open(QIODevice::ReadOnly) || f.size() == 0) return false;
        f.seek(std::max<qint64>(0, f.size() - 64));
        return f.readAll().trimmed().endsWith("%%EOF");
    }

    Sheets layOut(const std::vector<std::vector<std::string>>& pages, QPrinter& printer) const {
        const auto reportPages = sheetsOf(pages);
        // Our own margins are measured from the paper's edge: those the printer cannot
        // print on, or wider ones chosen in its properties.
        printer.setFullPage(true);
        QPageLayout page = printer.pageLayout();
        page.setUnits(QPageLayout::Point);
        const QRectF full = page.fullRectPoints();
        const QMarginsF device = page.minimumMargins(), chosen = page.margins();
        PaperGeometry paper{full.width(),
                            full.height(),
                            std::max(device.left(), chosen.left()),
                            std::max(device.top(), chosen.top()),
                            std::max(device.right(), chosen.right()),
                            std::max(device.bottom(), chosen.bottom())};
        const double pxPerPt = printer.resolution() / 72.0;
        QFont font = toQFont(FontName, FontSize, false);
        auto widest = [&](const QFont& f) {
            QFontMetricsF m(f, &printer);
            double w = 0;
            for (const auto& lines : reportPages)
                for (const auto& l : lines) {
                    const std::size_t end = l.find_last_not_of(' ');
                    if (end != std::string::npos) w = std::max(w, m.horizontalAdvance(qs(l.substr(0, end + 1))));
                }
            return w / pxPerPt;
        };
        const double longest = widest(font);
        const double spacing = QFontMetricsF(font, &printer).lineSpacing() / pxPerPt;
        PrintLayout layout = layoutPrintedReport(paper, longest, spacing);
        if (layout.fontScale < 1) {
            // Rendered widths do not shrink exactly with the size: find the largest size
            // whose widest line fits.
            const double room = paper.width - layout.left - std::max(kLeastMargin, paper.deviceRight);
            auto fits = [&](double size) {
                font.setPointSizeF(size);
                return widest(font) <= room;
            };
            double lo = FontSize * layout.fontScale, hi = std::min(FontSize, lo * 1.05);
            while (!fits(lo) && lo > 1) lo *= 0.95;
            for (int k = 0; k < 16; ++k) {
                const double mid = (lo + hi) / 2;
                (fits(mid) ? lo : hi) = mid;
            }
            font.setPointSizeF(lo);
            layout = layoutPrintedReport(paper, widest(font), QFontMetricsF(font, &printer).lineSpacing() / pxPerPt);
        }
        return {font, layout, sheetsOf(reportPages, layout.linesPerPage)};
    }

    // Paints the sheets `order` names, one after another; false when the document could
    // not be begun or ended.
    static bool paint(const Sheets& laid, const std::vector<std::size_t>& order, QPrinter& printer) {
        const double pxPerPt = printer.resolution() / 72.0;
        QFontMetricsF m(laid.font, &printer);
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        painter.setFont(laid.font);
        const double x = laid.layout.left * pxPerPt, top = laid.layout.top * pxPerPt + m.ascent();
        bool first = true;
        for (std::size_t s : order) {
            if (!first) printer.newPage();
            first = false;
            int row = 0;
            for (const auto& l : laid.sheets[s]) painter.drawText(QPointF(x, top + row++ * m.lineSpacing()), qs(l));
        }
        return painter.end();
    }
    RecordingReportSink report_;
};

// Widens the Size, Type and Date Modified columns to their texts (Qt sizes them for
// short samples and cuts the rest, "123...tes") and the dialog so that they show.
void fitDetailColumns(QFileDialog& d) {
    auto* view = d.findChild<QTreeView*>("treeView");
    if (!view) return;
    QHeaderView* header = view->header();
    for (int c = 1; c < header->count(); ++c) {
        const int before = header->sectionSize(c);
        view->resizeColumnToContents(c);
        if (header->sectionSize(c) < before) header->resizeSection(c, before);
    }
    const int needed = header->length() + 2 * view->frameWidth() +
                       view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int extra = needed - view->width();
    if (extra <= 0) return;
    int width = d.width() + extra;
    if (QScreen* screen = d.screen()) width = std::min(width, screen->availableGeometry().width());
    d.resize(width, d.height());
}

}  // namespace

void prepareFileDialog(QFileDialog& d, const FileDialogRequest& r) {
    // "desc|pattern|desc|pattern" becomes Qt's "desc (pattern);;desc (pattern)".
    QStringList parts = qs(r.filter).split('|');
    QStringList filters;
    // Patterns match regardless of case, as on the design's platform.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList pats;
        for (const QString& p : parts[i + 1].split(';'))
            pats << qs(caseInsensitivePattern(ss(p.trimmed())));
        filters << parts[i] + " (" + pats.join(' ') + ")";
    }
    d.setWindowTitle(qs(r.title));
    d.setDirectory(qs(r.initDir));
    d.setNameFilters(filters);
    // Shows "LPM File", not the either-case pattern behind it.
    d.setOption(QFileDialog::HideNameFilterDetails, true);
    if (!r.defaultExt.empty()) d.setDefaultSuffix(qs(r.defaultExt));
    if (r.kind == FileDialogRequest::Open) {
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
    } else {
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
    }
    if (!r.fileName.empty()) d.selectFile(qs(r.fileName));
    // The directory loads in the background: fit the columns when it is there, and
    // again for each folder the user opens.
    if (auto* model = d.findChild<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &d, [&d] { fitDetailColumns(d); });
    if (!d.testAttribute(Qt::WA_Resized)) d.resize(d.sizeHint());
    if (QLayout* l = d.layout()) l->activate();
    fitDetailColumns(d);
}

namespace {

QString titleOrProgramName(const std::string& title) {
    return qs(title.empty() ? std::string("The Quorvane") : title);
}

// A window manager draws the title beside its own icon and buttons, often in bold: a
// box is at least this wide.
int titleRoom(const QDialog& d) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    int need = QFontMetrics(bold).horizontalAdvance(d.windowTitle()) + 120;
    if (QScreen* screen = d.screen()) need = std::min(need, screen->availableGeometry().width());
    return need;
}

// Fixes an input box's size, wide enough for the whole title.
void fixToTitle(QDialog& d) { d.setFixedSize(std::max(d.width(), titleRoom(d)), d.height()); }

// Qt sizes a message box itself whenever it shows or its contents change, to the
// minimum of its layout: the button row, which spans the box, asks for the title's room.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
protected:
    void showEvent(QShowEvent* e) override {
        if (auto* buttons = findChild<QDialogButtonBox*>()) {
            const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
            buttons->setMinimumWidth(titleRoom(*this) - m.left() - m.right());
        }
        QMessageBox::showEvent(e);
    }
};

class InputBox : public QInputDialog {
public:
    explicit InputBox(QWidget* parent)
        : QInputDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                   Qt::MSWindowsFixedSizeDialogHint) {}
protected:
    void showEvent(QShowEvent* e) override {
        QInputDialog::showEvent(e);
        // Its layout would set a minimum and maximum of its own again.
        if (QLayout* l = layout()) l->setSizeConstraint(QLayout::SetNoConstraint);
        fixToTitle(*this);
    }
};

// The program's message box over `parent`. The style's buttons are ordered as they are
// named (Yes before No), and its default-button bits pick among them in that order.
int showMessageBox(QWidget* parent, const std::string& text, int style, const std::string& title) {
    MessageBox box(parent);
    box.setWindowTitle(titleOrProgramName(title));
    box.setText(qs(text));
    switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    std::vector<QMessageBox::StandardButton> buttons;
    switch (style & 0x7) {
        case vbOKCancel:
            buttons = {QMessageBox::Ok, QMessageBox::Cancel};
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case vbYesNo:
            buttons = {QMessageBox::Yes, QMessageBox::No};
            box.setEscapeButton(QMessageBox::No);
            break;
        default:
            buttons = {QMessageBox::Ok};
            break;
    }
    QMessageBox::StandardButtons all;
    for (QMessageBox::StandardButton b : buttons) all |= b;
    box.setStandardButtons(all);
    // A default beyond the last button falls back to the first.
    const std::size_t pick = (style >> 8) & 0x3;
    box.setDefaultButton(buttons[pick < buttons.size() ? pick : 0]);
    int r = box.exec();
    switch (r) {
        case QMessageBox::Ok: return vbOK;
        case QMessageBox::Yes: return vbYes;
        case QMessageBox::No: return vbNo;
        case QMessageBox::Cancel: return vbCancel;
        default: return (style & 0x7) == vbYesNo ? vbNo : (style & 0x7) == vbOKCancel ? vbCancel : vbOK;
    }
}

// Asks, over the dialog that chose `path`, before a file there is replaced: true to go
// on. In the program's message box, whose width fits the dialog's title.
bool mayReplace(QDialog& chooser, const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) return true;
    const std::string text = ss(info.fileName()) + " already exists.\nDo you want to replace it?";
    return showMessageBox(&chooser, text, vbYesNo + vbExclamation + vbDefaultButton2, ss(chooser.windowTitle())) ==
           vbYes;
}

// A save that asks before replacing a file uses Qt's own dialog with Qt's question
// turned off: the question is the program's. (A native dialog would ask in its own way.)
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const FileDialogRequest& r)
        : QFileDialog(parent), ask_(r.kind == FileDialogRequest::Save && (r.flags & cdlOFNOverwritePrompt)) {
        if (ask_) {
            setOption(QFileDialog::DontUseNativeDialog, true);
            setOption(QFileDialog::DontConfirmOverwrite, true);
        }
        prepareFileDialog(*this, r);
    }

protected:
    void accept() override {
        // The path Qt itself would take: the default extension is applied already.
        const QStringList files = selectedFiles();
        // No keeps the dialog open with the name as typed.
        if (ask_ && !files.isEmpty() && !mayReplace(*this, files.first())) return;
        QFileDialog::accept();
    }

private:
    const bool ask_;
};

// Qt's printer dialog, offering only what the program carries out, and choosing an
// output file by its name alone: Qt's own test of the name creates the file (through a
// link, its target) and removes the name again, which turned a link into a plain file.
// The program's one file replacement does all writing, once the report is whole.
class PrintDialog : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
        // A report has no selection and no current page.
        setOptions(PrintToFile | PrintPageRange | PrintCollateCopies | PrintShowPageSize);
        auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        if (buttons && disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
            connect(buttons, &QDialogButtonBox::accepted, this, [this] { printPressed(); });
        // The printer's properties come up in a window of their own.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o != this)
            if (auto* w = qobject_cast<QDialog*>(o); w && ownedByThis(*w)) showJobOptions(*w, !writesFile());
        return QPrintDialog::eventFilter(o, e);
    }

private:
    QLineEdit* fileName() const { return findChild<QLineEdit*>("filename"); }
    // Qt asks for a file name only when printing to a file.
    bool writesFile() const {
        QLineEdit* name = fileName();
        return name && name->isEnabled();
    }
    bool ownedByThis(const QWidget& w) const {
        for (const QObject* p = w.parent(); p; p = p->parent())
            if (p == this) return true;
        return false;
    }
    // A print system's job options (holding the job, billing, priority, banner pages)
    // mean nothing in a file.
    static void showJobOptions(QDialog& properties, bool show) {
        for (auto* tabs : properties.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->inherits("QCupsJobWidget")) tabs->setTabVisible(i, show);
    }

    void printPressed() {
        if (!writesFile()) {
            // A printer: Qt's own test of its options, which accepts when they pass.
            if (!QMetaObject::invokeMethod(this, "_q_checkFields")) accept();
            return;
        }
        // The name as Qt takes it: one without a folder is in the home folder.
        QString path = fileName()->text();
        if (QDir::isRelativePath(path)) path = QDir::homePath() + QDir::separator() + path;
        if (replacementObstacle(ss(path)) != 0) {
            const QString text =
                QFileInfo(path).isDir()
                    ? QPrintDialog::tr("%1 is a directory.\nPlease choose a different file name.").arg(path)
                    : QPrintDialog::tr("File %1 is not writable.\nPlease choose a different file name.").arg(path);
            showMessageBox(this, ss(text), vbExclamation, ss(windowTitle()));
            return;
        }
        if (!mayReplace(*this, path)) return;
        accept();
    }
};

class QtHost : public Host {
public:
    int messageBox(const std::string& text, int style, const std::string& title) override {
        return showMessageBox(activeParent(), text, style, title);
    }

    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override {
        InputBox box(activeParent());
        box.setWindowTitle(titleOrProgramName(title));
        box.setLabelText(qs(prompt));
        box.setTextValue(qs(defaultText));
        return box.exec() == QDialog::Accepted ? ss(box.textValue()) : std::string();
    }

    std::optional<std::string> fileDialog(const FileDialogRequest& r) override {
        FileDialog d(activeParent(), r);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
        return ss(d.selectedFiles().first());
    }

    bool printerDialog() override {
        PrintDialog d(&printer_.choices, activeParent());
        return d.exec() == QDialog::Accepted;
    }

    Printer& printer() override { return printer_; }

    void runModal(Form& form) override {
        auto* d = qobject_cast<QDialog*>(form.window());
        if (!d) {
            form.window()->show();
            return;
        }
        QPointer<QDialog> guard(d);
        form.setModalRunning(true);
        d->setModal(true);
        d->exec();
        if (guard) form.setModalRunning(false);
    }

    void beep() override { QApplication::beep(); }

    void setBusyCursor(bool busy) override {
        if (busy == busy_) return;
        busy_ = busy;
        if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }

    void doEvents() override { QApplication::processEvents(); }

    void endProgram() override {
        // Nothing is asked and nothing is saved; the windows simply go.
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        std::fflush(nullptr);
        std::_Exit(0);
    }

    // Shown after about a second of work, refreshed about 25 times a second: often
    // enough to follow, rarely enough that the events cost the work nothing.
    bool workingDue(double seconds, bool shown) override {
        if (!shown) return seconds >= kWorkingWindowAfter;
        if (seconds - lastPump_ < kWorkingRefresh) return false;
        lastPump_ = seconds;
        return true;
    }

    void showWorking(Form& form) override {
        QWidget* w = form.window();
        lastPump_ = 0;
        // The busy cursor stays over the other windows; the progress window has the
        // arrow, for its Stop button.
        if (busy_) QApplication::restoreOverrideCursor();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible()) {
                top->setCursor(Qt::WaitCursor);
                waiting_.push_back(top);
            }
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        w->raise();
        w->activateWindow();
        if (Form* f = &form; f->lastFocused() && f->lastFocused()->widget())
            f->lastFocused()->widget()->setFocus(Qt::ActiveWindowFocusReason);
        QApplication::processEvents();
    }

    // Input reaches the progress window alone (it is application-modal); the others
    // only repaint.
    void pumpWorking(Form&) override { QApplication::processEvents(); }

    void endWorking(Form& form) override {
        form.window()->hide();
        for (QWidget* top : waiting_)
            if (top) top->unsetCursor();
        waiting_.clear();
        if (busy_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }

private:
    static constexpr double kWorkingWindowAfter = 1.0;
    static constexpr double kWorkingRefresh = 0.04;
    QtPrinter printer_;
    bool busy_ = false;
    double lastPump_ = 0;
    std::vector<QPointer<QWidget>> waiting_;
};

}  // namespace

std::unique_ptr<Host> makeQtHost() { return std::make_unique<QtHost>(); }

std::unique_ptr<Printer> makePdfPrinter(const std::string& path, PaperSize paper) {
    auto p = std::make_unique<QtPrinter>();
    p->choices.setOutputFormat(QPrinter::PdfFormat);
    p->choices.setOutputFileName(qs(path));
    p->choices.setPageSize(QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4));
    return p;
}

}  // namespace pf
