// "Kayıt Arama İşlemleri": a search box over every student; a double click returns the id.
#pragma once

#include "searchlogic.h"

#include <QAbstractTableModel>
#include <QDialog>

class QLineEdit;
class QTableView;

namespace db {
class Connection;
}

namespace studentcard {

// The grid's rows straight from the search's result list (no copy per keystroke).
class StudentHitModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StudentHitModel(const StudentSearchLogic &logic, QObject *parent = nullptr) : QAbstractTableModel(parent), m_logic(logic) {}
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const StudentSearchLogic &m_logic;
};

class SearchStudentDialog : public QDialog {
    Q_OBJECT
public:
    SearchStudentDialog(db::Connection &conn, QWidget *parent = nullptr);
    QLineEdit *searchBox() const { return m_box; }
    QTableView *grid() const { return m_grid; }
    qint64 result() const { return m_logic.result(); }

private:
    void search(const QString &text);
    StudentSearchLogic m_logic;
    QLineEdit *m_box;
    QTableView *m_grid;
    StudentHitModel *m_model;
};

// Shows the dialog modally; the chosen student's KART.SIRA, or 0 when closed without a choice.
qint64 SearchStudent(db::Connection &conn, QWidget *parent);

}  // namespace studentcard
