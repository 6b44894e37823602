// "Excel'e Aktar" and "CSV Olarak Kaydet" on the right-click menu of every table of the program:
// the table as the user sees it (visible columns in their order, rows in their sort), all rows.
#pragma once

#include "tableexport.h"

#include <functional>

class QApplication;
class QMenu;
class QTableView;
class QWidget;

namespace shell {

// The table's visible columns (model columns) in the order they are shown, less those without a
// heading (cell buttons).
QList<int> shownColumns(const QTableView *view);

// Exports the table as shown, with a progress window on a long run; an error is told through
// gridExportDialogs().tell.
TableExportResult exportGrid(QTableView *view, TableFormat format, const QString &fileName);

// The two commands on a menu of a table; a table with a right-click menu of its own
// (Qt::CustomContextMenu) adds them there.
void addGridExportCommands(QMenu *menu, QTableView *view);

// Once, in the program: every table whose right-click menu is the default one (by mouse or by
// the menu key) gets a menu with the two commands.
void installGridExport(QApplication &app);
// The folder the file dialog opens first (then the one last written to).
void setGridExportFolder(const QString &folder);

// How the commands ask for the file and tell the outcome; tests replace them.
struct GridExportDialogs {
    // The file to write; empty when the user cancelled.
    std::function<QString(QWidget *parent, const QString &title, const QString &suggested, const QString &filter)> chooseFile;
    std::function<void(QWidget *parent, const QString &message, bool error)> tell;
};
GridExportDialogs &gridExportDialogs();

}  // namespace shell
