#pragma once
// The main window's inside, for the platform and its tests: the work area, a scroll area
// whose canvas holds the child windows, above the status strip; and where the main window
// opens on the screen.
#include <QRect>

class QMainWindow;
class QScrollArea;
class QWidget;

namespace pf {

class Grid;

// Builds the main window's central widget and returns the canvas the child windows stand on.
QWidget* makeWorkArea(QMainWindow* mainWindow);
// The scroll area around the canvas, and the strip below it (null: not a main window).
QScrollArea* workArea(const QWidget* mainWindow);
QWidget* stripHolder(const QWidget* mainWindow);
// What the work area keeps in view hears of: a child window shown or hidden (the one in
// front, when it is another, is shown from its top-left), and a key for the listing in
// front, which moves its lines (Page Down and Page Up by the part of them in sight) and
// brings the part they went to into view.
void childWindowsChanged(const QWidget* mainWindow);
void scrollListing(const QWidget* mainWindow, Grid& listing, int keyCode, int shift);

// Where a grid paints its cell (r, c), in pixels of the grid's viewport: the part of it in
// view, from the layout the grid paints with; empty when the grid does not show it.
QRect shownCellRect(const Grid& grid, int r, int c);

// The frame a window opens in, given the frame it was designed with and the screen's free
// area: the design where it fits, moved in where it would stand out, and cut to the free
// area in a direction where it is larger, a scroll bar wider the other way if there is room.
QRect fitInside(const QRect& designFrame, const QRect& room, int scrollBar = 0);
// Before the main window is first shown: its designed size and place fitted to its
// screen's free area, its frame estimated while the window manager has not framed it yet.
void openInsideScreen(QWidget* mainWindow);
// Once it is framed: fitted again with the frame it really has (nothing before).
void keepInsideScreen(QWidget* mainWindow);

}  // namespace pf
