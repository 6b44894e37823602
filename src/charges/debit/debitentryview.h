// The dialog "Borç Giriş İşlemi": the student tab, the editable debit grid and the tool bar.
#pragma once

#include "charges/debit/entrygrid.h"

#include <QDialog>
#include <QHash>

#include <QDate>
#include <functional>
#include <memory>

class QAction;
class QPushButton;
class QLineEdit;
class QTabWidget;

namespace db {
class Connection;
}
namespace session {
class Prompt;
class Session;
}
namespace shell {
class FooterGrid;
class NullableDateEdit;
class RecordToolBar;
}

namespace charges::debit {

class DebitEntryLogic;
class DebitTableModel;

// How the screen prints; a command whose report cannot be printed is shown disabled.
struct DebitPrinting {
    // "Borç Listesi" for the screen's student.
    std::function<void(QWidget *parent)> debtList;
    // "Senet Bas": the notes of the student's debits, dated from `from` to `to` when both are dates.
    std::function<void(const QDate &from, const QDate &to, QWidget *parent)> promissoryNotes;
};

// "Senet Raporu": the date range of the notes to print.
class PromissoryNoteDialog : public QDialog {
    Q_OBJECT
public:
    PromissoryNoteDialog(std::function<void(const QDate &, const QDate &, QWidget *)> print, QWidget *parent = nullptr);
    static QString caption() { return QStringLiteral("Senet Raporu"); }
    shell::NullableDateEdit *fromEdit() const { return m_from; }
    shell::NullableDateEdit *toEdit() const { return m_to; }
    QPushButton *printButton() const { return m_printButton; }

private:
    std::function<void(const QDate &, const QDate &, QWidget *)> m_printNotes;
    shell::NullableDateEdit *m_from;
    shell::NullableDateEdit *m_to;
    QPushButton *m_printButton;
};

class DebitEntryDialog : public QDialog {
    Q_OBJECT
public:
    DebitEntryDialog(DebitEntryLogic &logic, db::Connection &conn, session::Session &session, session::Prompt &prompt,
                     DebitPrinting printing, QWidget *parent = nullptr);

    static QString caption() { return QStringLiteral("Borç Giriş İşlemi"); }

    QAction *action(const QString &caption) const;
    shell::FooterGrid *grid() const { return m_grid; }
    DebitTableModel *model() const { return m_model; }
    QTabWidget *tabs() const { return m_tabs; }
    QLineEdit *studentField(const QString &caption) const { return m_studentFields.value(caption); }

    // The drop-down of "Ödeme Türü" on the current row: the type at `row` of the logic's list.
    void choosePaymentType(int row);
    // Opens the drop-down for the current row.
    void pickPaymentType();

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStudentTab(QWidget *page);
    void showStudent();
    void commitEditor();
    // After a command: reread the grid and put its cursor on the logic's current row.
    void refresh(int column = -1);
    void followCursor(int row);
    void distribute();

    DebitEntryLogic &m_logic;
    db::Connection &m_conn;
    session::Session &m_session;
    session::Prompt &m_prompt;
    DebitPrinting m_printing;
    QTabWidget *m_tabs;
    shell::FooterGrid *m_grid;
    DebitTableModel *m_model;
    shell::RecordToolBar *m_toolBar;
    QHash<QString, QLineEdit *> m_studentFields;
    std::unique_ptr<charges::debit::EntryGridCursor> m_cursor;
};

}  // namespace charges::debit
