#include "platform/ui/MainWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ControlFilter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Host.h"
#include "platform/ui/Keys.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/WorkArea.h"

namespace pf {

namespace {
// The menu bar holds Qt's focus only while it shows that it has the keyboard (a title
// marked) or a menu is open; once it lets go, Qt's focus is where the platform's is.
// Qt's bar gives the focus back to the widget that had it when the bar took it, which
// is the bar itself after a second Alt+letter from the bar, and then keeps it.
// Qt's bar makes a disabled title current with its popup state set, and then neither Alt
// nor the focus leaving clears it; so a disabled title's letter never reaches it.
class MenuBarWidget : public QMenuBar {
public:
    explicit MenuBarWidget(QWidget* parent) : QMenuBar(parent) {
        qApp->installEventFilter(new PressElsewhere(this));
    }

protected:
    bool event(QEvent* e) override {
        switch (e->type()) {
            case QEvent::Shortcut:
                // Alt with a title's letter: a title that cannot open is not there.
                if (!canOpenTitleFor(static_cast<QShortcutEvent*>(e)->key()[0].key())) return true;
                // The bar notes where the keyboard is as a title's letter opens its menu.
                if (hasFocus()) letGo();
                return QMenuBar::event(e);
            case QEvent::KeyPress: {
                auto* ke = static_cast<QKeyEvent*>(e);
                if (!marking()) return keyForTheRecord(ke) || QMenuBar::event(e);
                const bool menuOpen = QApplication::activePopupWidget();
                // Shift with a title's letter opens it, as the letter alone does.
                std::unique_ptr<QKeyEvent> plain;
                if (ke->modifiers() == Qt::ShiftModifier && ke->text().size() == 1)
                    plain = std::make_unique<QKeyEvent>(QEvent::KeyPress, ke->key(), Qt::NoModifier, ke->text());
                QKeyEvent* key = plain ? plain.get() : ke;
                bool handled = false;
                if (menuOpen || key->text().size() != 1 || canOpenTitleFor(key->text().at(0).toUpper().unicode())) {
                    handled = QMenuBar::event(key);
                    ke->setAccepted(key->isAccepted());
                } else {
                    ke->ignore();
                }
                if (!ke->isAccepted() && activeAction() && !menuOpen) {
                    // While a title is marked, a key that is no title's letter goes nowhere.
                    if (!isInertKey(ke->key())) Beep();
                    ke->accept();
                    handled = true;
                }
                letGoUnlessMarking();
                return handled;
            }
            case QEvent::KeyRelease: {
                // Alt alone, released, ends the bar's keyboard mode as it began it.
                const bool handled = QMenuBar::event(e);
                letGoUnlessMarking();
                return handled;
            }
            case QEvent::FocusIn: {
                // Back from another window, the bar is given Qt's focus without its mode.
                const bool handled = QMenuBar::event(e);
                if (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason) letGoUnlessMarking();
                return handled;
            }
            default:
                return QMenuBar::event(e);
        }
    }

private:
    // While the bar holds the keyboard with no menu open, a press elsewhere in the window
    // gives the keyboard back, which ends the bar's keyboard mode, and goes on to where
    // it was made. An open menu closes on a press outside it by itself.
    class PressElsewhere : public QObject {
    public:
        explicit PressElsewhere(MenuBarWidget* bar) : QObject(bar), bar_(bar) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() != QEvent::MouseButtonPress || !bar_->hasFocus() || QApplication::activePopupWidget())
                return false;
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->window() == bar_->window() && w != bar_ && !bar_->isAncestorOf(w)) bar_->letGo();
            return false;
        }
    private:
        MenuBarWidget* bar_;
    };

    // A title marked, or a menu open: the bar has the keyboard and shows it.
    bool marking() const { return activeAction() || QApplication::activePopupWidget(); }
    // True unless every title with this letter is disabled or hidden; a key that is no
    // title's letter is Qt's to judge.
    bool canOpenTitleFor(int letterKey) const {
        bool titled = false;
        for (QAction* a : actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
            if (mnemonic.isEmpty() || mnemonic[0].key() != letterKey) continue;
            if (a->isEnabled() && a->isVisible()) return true;
            titled = true;
        }
        return !titled;
    }
    // Qt's focus goes to the control that has the platform's focus, else to the main
    // window itself.
    void letGo() {
        qtFocusToRecord();
        if (hasFocus()) window()->setFocus(Qt::OtherFocusReason);
    }
    void letGoUnlessMarking() {
        if (hasFocus() && !marking()) letGo();
    }
    // A key that reached the bar though it shows no keyboard: the keyboard is where the
    // platform's focus is, and the key goes there.
    bool keyForTheRecord(QKeyEvent* ke) {
        letGo();
        QWidget* to = QApplication::focusWidget();
        if (!to || to == this) return false;
        std::unique_ptr<QKeyEvent> copy(ke->clone());
        copy->setAccepted(false);
        QCoreApplication::sendEvent(to, copy.get());
        ke->accept();
        return true;
    }
};
}  // namespace

void attachMenuBar(Form& mainForm, const std::vector<std::unique_ptr<MenuItem>>& topMenus) {
    auto* mw = qobject_cast<QMainWindow*>(mainForm.window());
    if (!mw) return;
    auto* bar = new MenuBarWidget(mw);
    mw->setMenuBar(bar);
    bar->setNativeMenuBar(false);
    useMenuStyle(bar);
    for (auto& m : topMenus) m->attachToBar(bar);
}

int menuBarHeightTwips(Form& mainForm) {
    auto* mw = qobject_cast<QMainWindow*>(mainForm.window());
    if (!mw) return 0;
    return pixelsToTwips(mw->menuBar()->sizeHint().height());
}

namespace {
// Keeps the strip as wide as the window, its own children filling it.
class BottomDock : public QObject {
public:
    BottomDock(QWidget* holder, Control& strip, int h) : QObject(holder), strip_(strip), h_(h) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) place();
        return false;
    }
    void place() {
        const int w = pixelsToTwips(static_cast<QWidget*>(parent())->width());
        strip_.Move(0, 0, w, h_);
        for (Control* c : strip_.owner().controls()) {
            if (c != &strip_ && c->widget() && c->widget()->parentWidget() == strip_.widget())
                c->Move(0, 0, w, h_);
        }
    }
private:
    Control& strip_;
    int h_;
};

constexpr const char* kKeyboardPlace = "keyboardPlaceInView";

// The keyboard's place is kept in view in the work area: the focused control, a grid's
// current cell, or, while a solution is in front, the part of its listing its keys went
// to. One queued pass does all the scrolling of the area, so that no two writers fight
// over it. It scrolls when the child window in front is another one (to that window's
// top-left first, then to the place), when a key that can change the place reaches it,
// when the area is resized, and when the place is another than the one it last showed (a
// click, a refusal putting the cell back, a command that moved the keyboard). A trip of
// the keyboard to a menu or a dialog moves nothing: back where it was, the place is the
// same. So the user's own scrolling of the area holds until the keyboard is used.
class KeyboardPlaceInView : public QObject {
public:
    explicit KeyboardPlaceInView(QScrollArea* area) : QObject(area), area_(area) {
        setObjectName(kKeyboardPlace);
        connect(qApp, &QApplication::focusChanged, this, [this] { due(false); });
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress: {
                if (!inCanvas(o)) return false;
                auto* ke = static_cast<QKeyEvent*>(e);
                const TranslatedKey k = translateKey(ke->key(), ke->modifiers(), ke->text());
                Control* c = focusedControl();
                if (mayChangeFocusedControl(k.keyCode, k.shift, k.ascii, dynamic_cast<ComboBox*>(c) != nullptr)) {
                    due(true);
                } else if (auto* box = dynamic_cast<TextBox*>(c); box && !watching_) {
                    // A paste or a cut: shown where it changed the text.
                    watching_ = true;
                    watched_ = box->widget();
                    textBeforeKey_ = box->Text();
                    due(false);
                }
                return false;
            }
            case QEvent::Paint:
                if (inCanvas(o)) due(false);
                return false;
            case QEvent::Resize:
                if (o == area_->viewport()) due(true);
                return false;
            default:
                return false;
        }
    }
    // A key for the listing in front: its lines move, Page Down and Page Up by the part
    // of them in sight, and the part they went to comes into view.
    void scrollListing(Grid& listing, int keyCode, int shift) {
        int line = -1;
        if (keyCode == vbKeyPageDown || keyCode == vbKeyPageUp) line = page(listing, keyCode == vbKeyPageDown);
        else if (!listing.scrollView(keyCode, shift)) return;
        listingKey_ = {keyCode, shift, line};
        due(true);
    }
    // A child window was shown or hidden: the one in front may be another.
    void windowsChanged() { due(false); }
    std::pair<int, int> linesSeen(const Grid& listing) const { return linesInSight(listing); }
    // The keyboard's place is the one the area last showed, and nothing due would show
    // another: the screen the user sees is settled.
    bool settled() const {
        Form* front = frontChildWindow();
        return front && front->window() == front_ && !(posted_ && force_) && placeNow() == last_;
    }
    // A command puts the user's screen back: the area where it stood, and the keyboard's
    // place, back where it was, shown there. A window in front that this pass has not
    // shown yet is shown afresh, as ever.
    void standAt(const QPoint& at) {
        Form* front = frontChildWindow();
        if (!front || front->window() != front_) return;
        area_->horizontalScrollBar()->setValue(at.x());
        area_->verticalScrollBar()->setValue(at.y());
        if (const std::optional<Place> place = placeNow()) last_ = *place;
    }

private:
    struct Place {
        Control* control = nullptr;
        int row = 0, col = 0;
        std::uint64_t layout = 0;
        bool operator==(const Place&) const = default;
    };
    struct ScrollKey {
        int keyCode = vbKeyHome, shift = vbCtrlMask;
        int line = -1;  // a page's first line
    };

    bool inCanvas(QObject* o) const {
        auto* w = o->isWidgetType() ? static_cast<QWidget*>(o) : nullptr;
        return w && area_->widget() && area_->widget()->isAncestorOf(w);
    }
    // Once the events at hand have run, so that the key has moved the cell and the grid
    // has scrolled to it. `force`: show the place even where it stayed (a key that can
    // change it, a resize, the listing moved); else only where it moved.
    void due(bool force) {
        force_ = force_ || force;
        if (posted_) return;
        posted_ = true;
        QMetaObject::invokeMethod(this, [this] {
            posted_ = false;
            bool force = force_;
            force_ = false;
            if (watching_) {
                watching_ = false;
                auto* box = dynamic_cast<TextBox*>(focusedControl());
                force = force || (box && watched_ && box->widget() == watched_ && box->Text() != textBeforeKey_);
            }
            show(force);
        }, Qt::QueuedConnection);
    }
    void show(bool force) {
        QWidget* canvas = area_->widget();
        if (!canvas) return;
        Form* front = frontChildWindow();
        QWidget* frontWindow = front ? front->window() : nullptr;
        if (front_ != frontWindow) {
            // A window shown anew is shown from its top-left, then the keyboard's place,
            // also when the keyboard comes back from a dialog to where it was.
            front_ = frontWindow;
            last_ = {};
            listingKey_ = {};
            area_->horizontalScrollBar()->setValue(0);
            area_->verticalScrollBar()->setValue(0);
            if (frontWindow) bringIntoView(QRect(frontWindow->mapTo(canvas, QPoint(0, 0)), QSize(1, 1)), false, false);
            force = true;
        }
        // The keyboard in a menu or a dialog: its place in the area stays as it was.
        const std::optional<Place> now = placeNow();
        if (!now) return;
        const Place place = *now;
        if (place == last_ && !force) return;
        last_ = place;
        if (Grid* listing = front ? front->ScrolledFromMainWindow() : nullptr) {
            // The listing's keys come through scrollListing; no other key moves it.
            showListingPart(*listing);
            return;
        }
        Control* c = place.control;
        QWidget* w = c->widget();
        auto* grid = dynamic_cast<Grid*>(c);
        const QSize room = area_->viewport()->size();
        if (!grid || (w->width() <= room.width() && w->height() <= room.height())) {
            bringIntoView(QRect(w->mapTo(canvas, QPoint(0, 0)), w->size()), false, false);
            return;
        }
        // A grid larger than the room: its current cell, when the grid shows it.
        const QRect cell = shownCellRect(*grid, place.row, place.col);
        if (cell.isEmpty()) return;
        bringIntoView(QRect(viewportOf(*grid)->mapTo(canvas, cell.topLeft()), cell.size()), false, false);
    }

    // Where the keyboard is in the area: the listing in front, or the focused control (a
    // grid at its current cell); none while it is in a menu or a dialog.
    std::optional<Place> placeNow() const {
        Form* front = frontChildWindow();
        if (Grid* listing = front ? front->ScrolledFromMainWindow() : nullptr) return Place{listing};
        Control* c = focusedControl();
        QWidget* w = c ? c->widget() : nullptr;
        if (!w || !w->isVisible() || !area_->widget() || !area_->widget()->isAncestorOf(w)) return std::nullopt;
        auto* grid = dynamic_cast<Grid*>(c);
        return Place{c, grid ? grid->Row() : 0, grid ? grid->Col() : 0, grid ? grid->Layout() : 0};
    }

    static QWidget* viewportOf(const Grid& g) { return qobject_cast<QAbstractScrollArea*>(g.widget())->viewport(); }

    // The part of the listing its last key went to: the last line shown for Down, End and
    // Ctrl+End, a page from its first line at the top of the sight for Page Down and Page
    // Up, the first line shown for Up, Home and Ctrl+Home (at the very start with the
    // title above it), its left or right edge for Left or Right; with Ctrl, and at the
    // lines' left end, from the window's left edge.
    void showListingPart(Grid& listing) {
        QWidget* canvas = area_->widget();
        QWidget* vp = viewportOf(listing);
        const QRect view(vp->mapTo(canvas, QPoint(0, 0)), vp->size());
        const QRect window(listing.owner().window()->mapTo(canvas, QPoint(0, 0)), listing.owner().window()->size());
        auto lineAt = [&](int r) {
            const QRect cell = shownCellRect(listing, r, 0);
            return cell.isEmpty() ? QRect() : QRect(view.left(), view.top() + cell.top(), view.width(), cell.height());
        };
        const int top = listing.TopRow();
        QRect first = lineAt(top);
        if (first.isEmpty()) first = QRect(view.topLeft(), QSize(view.width(), 1));
        QRect last;
        for (int r = std::min(listing.Rows() - 1, top + view.height() / std::max(1, first.height()) + 1);
             r >= top && last.isEmpty(); --r)
            last = lineAt(r);
        if (last.isEmpty()) last = first;
        QScrollBar* across = qobject_cast<QAbstractScrollArea*>(listing.widget())->horizontalScrollBar();
        const bool atLeftEnd = (listingKey_.shift & vbCtrlMask) || across->value() == across->minimum();
        const bool atStart = top == listing.FixedRows();
        const int left = atLeftEnd ? window.left() : view.left();
        QRect part;
        bool toEnd = false, toRight = false;
        switch (listingKey_.keyCode) {
            case vbKeyLeft:
            case vbKeyRight: {
                toRight = listingKey_.keyCode == vbKeyRight;
                const QRect shown(QPoint(area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value()),
                                  area_->viewport()->size());
                QRect rows = view & shown;
                if (rows.isEmpty()) rows = first;
                part = QRect(toRight ? view.right() : left, rows.top(), 1, rows.height());
                break;
            }
            case vbKeyDown:
            case vbKeyEnd:
                toEnd = true;
                part = QRect(QPoint(left, last.top()), QPoint(view.right(), last.bottom()));
                break;
            case vbKeyPageDown:
            case vbKeyPageUp: {
                QRect line = lineAt(listingKey_.line);
                if (line.isEmpty()) line = first;
                const int from = listingKey_.line == listing.FixedRows() ? window.top() : line.top();
                part = QRect(left, from, view.right() - left + 1, area_->viewport()->height());
                break;
            }
            default:
                part = QRect(QPoint(left, atStart ? window.top() : first.top()), QPoint(view.right(), first.bottom()));
                break;
        }
        bringIntoView(part, toEnd, toRight);
    }

    // The lines of the listing the user can see whole, in the part of it the area shows:
    // first and count; none where it shows none whole.
    std::pair<int, int> linesInSight(const Grid& listing) const {
        QWidget* vp = viewportOf(listing);
        const QRect view(vp->mapTo(area_->widget(), QPoint(0, 0)), vp->size());
        const QRect sight = view & QRect(QPoint(area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value()),
                                         area_->viewport()->size());
        // The grid scrolls by whole lines, so its first line shown is whole.
        const int height = shownCellRect(listing, listing.TopRow(), 0).height();
        int first = -1, count = 0;
        for (int r = listing.TopRow(); r < listing.Rows(); ++r) {
            const QRect cell = shownCellRect(listing, r, 0);
            if (cell.isEmpty() || cell.height() < height) break;
            const int top = view.top() + cell.top(), bottom = view.top() + cell.bottom();
            if (top < sight.top()) continue;
            if (bottom > sight.bottom()) break;
            if (first < 0) first = r;
            ++count;
        }
        return {first, count};
    }

    // Page Down and Page Up, as text viewers page: by the lines in sight less one, so the
    // last line of one page is the first of the next and no line is passed unseen, however
    // little of the listing the work area shows. The lines move in the listing, keeping
    // where the area shows it, as far as they can; the area then brings the page's first
    // line to the top of the sight (the show pass). Returns that line.
    int page(Grid& listing, bool down) {
        const int top = listing.TopRow();
        auto [first, count] = linesInSight(listing);
        if (first < 0) {
            // No line in sight whole: the page from the listing's first line shown, as
            // long as the room or the listing is, whichever is less.
            const QRect line = shownCellRect(listing, top, 0);
            const int height = std::max(1, line.height());
            first = top;
            count = std::max(1, std::min(viewportOf(listing)->height(), area_->viewport()->height()) / height);
        }
        const int step = std::max(1, count - 1);
        const int target = std::clamp(down ? first + step : first - step, listing.FixedRows(), listing.Rows() - 1);
        listing.TopRow(std::clamp(target - (first - top), listing.FixedRows(), listing.Rows() - 1));
        return target;
    }

    // Scrolls the area as little as it takes to show `part` (pixels of the canvas); where
    // it is larger than the room, its start, or its end where the flags say so.
    void bringIntoView(const QRect& part, bool bottomFirst, bool rightFirst) {
        const QSize room = area_->viewport()->size();
        auto along = [](QScrollBar* bar, int start, int length, int room, bool endFirst) {
            int v = bar->value();
            if (length > room) v = endFirst ? start + length - room : start;
            else if (start < v) v = start;
            else if (start + length > v + room) v = start + length - room;
            bar->setValue(v);
        };
        along(area_->horizontalScrollBar(), part.x(), part.width(), room.width(), rightFirst);
        along(area_->verticalScrollBar(), part.y(), part.height(), room.height(), bottomFirst);
    }

    QScrollArea* area_;
    QPointer<QWidget> front_;
    Place last_;
    ScrollKey listingKey_;
    bool posted_ = false;
    bool force_ = false;
    // The text box a key that is no typing went to, and its text before the key.
    bool watching_ = false;
    QPointer<QWidget> watched_;
    std::string textBeforeKey_;
};

KeyboardPlaceInView* keyboardPlaceOf(const QWidget* mainWindow) {
    QScrollArea* area = workArea(mainWindow);
    return area ? static_cast<KeyboardPlaceInView*>(area->findChild<QObject*>(kKeyboardPlace)) : nullptr;
}

constexpr const char* kWorkArea = "workArea";
constexpr const char* kStrip = "statusStrip";
}  // namespace

QWidget* makeWorkArea(QMainWindow* mw) {
    auto* central = new QWidget(mw);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* area = new QScrollArea(central);
    area->setObjectName(kWorkArea);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The keyboard stays with the controls: a click on the background or a scroll bar
    // takes nothing from them.
    area->setFocusPolicy(Qt::NoFocus);
    auto* canvas = new QWidget;
    canvas->setAutoFillBackground(true);
    area->setWidget(canvas);
    column->addWidget(area, 1);
    auto* strip = new QWidget(central);
    strip->setObjectName(kStrip);
    strip->setFixedHeight(0);
    column->addWidget(strip);
    mw->setCentralWidget(central);
    new KeyboardPlaceInView(area);
    return canvas;
}

WorkAreaPlace::WorkAreaPlace(const Control& inside) : inside_(inside) {
    const QWidget* w = inside.widget();
    KeyboardPlaceInView* p = w ? keyboardPlaceOf(w->window()) : nullptr;
    // A place the area has yet to show (a click that moved the cell and checks the entry
    // it left) is not the user's screen: the area shows it as ever.
    if (!p || !p->settled()) return;
    settled_ = true;
    x_ = workArea(w->window())->horizontalScrollBar()->value();
    y_ = workArea(w->window())->verticalScrollBar()->value();
}

void WorkAreaPlace::restore() const {
    const QWidget* w = inside_.widget();
    KeyboardPlaceInView* p = settled_ && w ? keyboardPlaceOf(w->window()) : nullptr;
    if (p) p->standAt(QPoint(x_, y_));
}

QScrollArea* workArea(const QWidget* mainWindow) {
    return mainWindow ? mainWindow->findChild<QScrollArea*>(kWorkArea) : nullptr;
}

void childWindowsChanged(const QWidget* mainWindow) {
    if (KeyboardPlaceInView* p = keyboardPlaceOf(mainWindow)) p->windowsChanged();
}

std::pair<int, int> listingLinesInSight(const Grid& listing) {
    const QWidget* w = listing.widget();
    KeyboardPlaceInView* p = w ? keyboardPlaceOf(w->window()) : nullptr;
    return p ? p->linesSeen(listing) : std::pair<int, int>{-1, 0};
}

void scrollListing(const QWidget* mainWindow, Grid& listing, int keyCode, int shift) {
    if (KeyboardPlaceInView* p = keyboardPlaceOf(mainWindow)) p->scrollListing(listing, keyCode, shift);
    else listing.scrollView(keyCode, shift);
}

QWidget* stripHolder(const QWidget* mainWindow) {
    return mainWindow ? mainWindow->findChild<QWidget*>(kStrip) : nullptr;
}

void dockBottom(Form& mainForm, Control& strip, int heightTwips) {
    QWidget* holder = stripHolder(mainForm.window());
    if (!holder || !strip.widget()) return;
    holder->setFixedHeight(twipsToPixels(heightTwips));
    strip.widget()->setParent(holder);
    strip.widget()->setVisible(strip.Visible());
    auto* dock = new BottomDock(holder, strip, heightTwips);
    holder->installEventFilter(dock);
    dock->place();
    // Smaller than this the window does not go: the menu bar's titles, a little of the
    // work area with its scroll bars, and the strip.
    auto* mw = qobject_cast<QMainWindow*>(mainForm.window());
    const int bar = mw->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    mw->setMinimumSize(std::max(mw->menuBar()->sizeHint().width(), 6 * bar),
                       mw->menuBar()->sizeHint().height() + 4 * bar + holder->height());
}

void workAreaSize(Form& mainForm, int widthTwips, int heightTwips) {
    mainForm.canvas()->setMinimumSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

QRect fitInside(const QRect& designFrame, const QRect& room, int scrollBar) {
    QSize size = designFrame.size();
    // Cut one way, the work area shows a scroll bar along the other side: room for it.
    if (size.height() > room.height()) size.rwidth() += scrollBar;
    if (size.width() > room.width()) size.rheight() += scrollBar;
    size = size.boundedTo(room.size());
    const int x = std::clamp(designFrame.x(), room.left(), room.left() + room.width() - size.width());
    const int y = std::clamp(designFrame.y(), room.top(), room.top() + room.height() - size.height());
    return QRect(QPoint(x, y), size);
}

namespace {
// The main window's designed size and place, kept for fitting it again once it is framed.
constexpr const char* kDesignSize = "designSize";
constexpr const char* kDesignPlace = "designPlace";

QRect freeArea(QWidget* w) {
    QScreen* s = QGuiApplication::screenAt(w->frameGeometry().center());
    if (!s) s = w->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// The designed size and place with these frame margins, fitted to the screen.
void fitWithFrame(QWidget* w, const QPoint& designPlace, const QMargins& m) {
    QRect room = freeArea(w);
    // At a fractional scale the frame's margins come rounded to whole pixels: one more kept.
    if (w->devicePixelRatioF() != std::floor(w->devicePixelRatioF())) room.adjust(0, 0, -1, -1);
    const QSize designSize = w->property(kDesignSize).toSize();
    if (room.isEmpty() || !designSize.isValid()) return;
    const QRect fitted = fitInside(QRect(designPlace, designSize.grownBy(m)), room,
                                   w->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (fitted == QRect(w->pos(), w->size().grownBy(m))) return;
    w->resize(fitted.size().shrunkBy(m));
    w->move(fitted.topLeft());
}
}  // namespace

void openInsideScreen(QWidget* w) {
    w->setProperty(kDesignSize, w->size());
    w->setProperty(kDesignPlace, w->pos());
    QMargins m = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    // Before the window manager has framed it, a title bar and a thin border.
    if (m.isNull()) m = QMargins(4, 4 + w->fontMetrics().height() * 2, 4, 4);
    fitWithFrame(w, w->pos(), m);
}

void keepInsideScreen(QWidget* w) {
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QMargins m = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    if (m.isNull()) return;  // not framed yet
    fitWithFrame(w, w->property(kDesignPlace).toPoint(), m);
}

}  // namespace pf
