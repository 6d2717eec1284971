#pragma once
// What the main window needs beyond an ordinary form: its menu bar, a strip that stays
// along its bottom edge, and a work area between them that scrolls when the window shows
// less of it than its child windows take.
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

namespace pf {

void attachMenuBar(Form& mainForm, const std::vector<std::unique_ptr<MenuItem>>& topMenus);
int menuBarHeightTwips(Form& mainForm);
// Keeps the control along the bottom edge of the window's client area, full width, below
// the work area, so that it never scrolls away.
void dockBottom(Form& mainForm, Control& strip, int heightTwips);
// The work area is never smaller than this, so the windows inside it, which keep their
// designed size, are never cut: where the main window shows less, the work area scrolls.
void workAreaSize(Form& mainForm, int widthTwips, int heightTwips);

// The lines of a listing that the user sees whole, in its view and in the part of it the
// work area shows: the first and how many; (-1, 0) where none is seen whole.
std::pair<int, int> listingLinesInSight(const Grid& listing);

// Where the work area around a control stands: how far it is scrolled. A command that
// walks the keyboard away from the user's place (a check over the cells, a question about
// one) and puts it back puts this back with it, so the screen is the one the user had;
// the keyboard's place then counts as shown there, and nothing scrolls to it after. A
// place that a command moved, or that the area had yet to show when the command began,
// is brought into view as ever.
class WorkAreaPlace {
public:
    explicit WorkAreaPlace(const Control& inside);
    void restore() const;

private:
    const Control& inside_;
    bool settled_ = false;
    int x_ = 0, y_ = 0;
};

}  // namespace pf
