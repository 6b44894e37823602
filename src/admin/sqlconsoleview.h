// The SQL console dialog "SQL Ekranı".
#pragma once

#include "sqlconsole.h"

#include "shell/screens.h"

#include <QDialog>

class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace admin {

// The window over SqlConsoleLogic. The child widgets are parented to the dialog and deleted with
// it; the accessors hand out pointers that remain its property.
class SqlConsoleDialog : public QDialog {
    Q_OBJECT
public:
    explicit SqlConsoleDialog(shell::ScreenContext &context);

    QPlainTextEdit *editor() const { return m_editor; }
    QTableView *grid() const { return m_grid; }
    QMenuBar *menuBar() const { return m_menu; }
    QPushButton *runButton() const { return m_run; }

    void runStatement();   // "SQL Çalıştır"
    void runUpgrade();     // "Yeni SQL ler"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showResult();

    // Keeps references to the connection, session and prompt it was given, so those must outlive
    // the dialog.
    SqlConsoleLogic m_logic;
    QMenuBar *m_menu;
    QPlainTextEdit *m_editor;
    QTableView *m_grid;
    QStandardItemModel *m_model;
    QLabel *m_status;
    QPushButton *m_run;
};

}  // namespace admin
