// The dialogs of the family screen ("Aile Bilgileri") and the family list ("Aile Bilgi Ekranı").
#pragma once

#include "familylist.h"
#include "familylogic.h"
#include "familyprints.h"

#include "shell/recordtoolbar.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace shell {
class NullableDateEdit;
class PictureBox;
class RecordListModel;
}

namespace students::family {

QString familyScreenCaption();  // "Aile Bilgileri"
QString familyListCaption();    // "Aile Bilgi Ekranı"

// A read-only grid over rows read by a list screen's logic.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RowsModel(QList<ListColumn> columns, QObject *parent = nullptr);
    void setRows(const QList<QVariantMap> &rows);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<ListColumn> m_columns;
    QList<QVariantMap> m_rows;
};

// Prints the catalogue's report `name` with the filters the screen gathered; empty when no report
// engine is built in, and the print commands are then disabled.
using FamilyPrinter = std::function<void(const QString &name, const reports::Filters &filters, QWidget *parent)>;

class FamilyDialog : public QDialog {
    Q_OBJECT
public:
    FamilyDialog(FamilyLogic &logic, session::Prompt &prompt, FamilyPrinter printer,
                 QWidget *parent = nullptr);

    shell::RecordToolBar *toolBar() const { return m_toolBar; }
    QComboBox *bloodGroupBox() const { return m_bloodGroup; }
    QLineEdit *noteEdit() const { return m_note; }
    QLineEdit *firstEdit() const { return m_name; }
    QTableView *grid() const { return m_grid; }
    QAction *printAction(const QString &caption) const;

    // Where the screen stands: the bottom right corner of the desktop it is on.
    static QPoint bottomRight(const QRect &desktop, const QSize &frame);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showCurrent();
    void showNote(const QString &text);
    FamilyLogic &m_logic;
    shell::RecordBinder m_binder;
    shell::RecordToolBar *m_toolBar;
    shell::RecordListModel *m_model;
    QTableView *m_grid;
    QLineEdit *m_name = nullptr;
    QComboBox *m_bloodGroup = nullptr;
    QLineEdit *m_note = nullptr;
    shell::PictureBox *m_picture = nullptr;
    QList<QAction *> m_prints;
    bool m_syncing = false;
};

class FamilyListDialog : public QDialog {
    Q_OBJECT
public:
    FamilyListDialog(FamilyListLogic &logic, FamilyPrinter printer, QWidget *parent = nullptr);

    FamilyFilter filterFields() const;
    RowsModel *model() const { return m_model; }
    QPushButton *button(const QString &caption) const;
    QLineEdit *edit(const QString &caption) const;
    QComboBox *combo(const QString &caption) const;

private:
    void showRows();
    FamilyListLogic &m_logic;
    RowsModel *m_model;
    QTableView *m_grid;
    QHash<QString, QLineEdit *> m_edits;
    QHash<QString, QComboBox *> m_combos;
    QHash<QString, QPushButton *> m_buttons;
    shell::NullableDateEdit *m_birthDate = nullptr;
};

}  // namespace students::family
