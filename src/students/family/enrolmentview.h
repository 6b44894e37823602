// The dialogs of withdrawal ("Ayrılan Öğrenci Bilgileri") and re-admission ("Öğrenciyi Geri Alma").
#pragma once

#include "enrolment.h"

#include <QAbstractTableModel>
#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace shell {
class NullableDateEdit;
}

namespace students::family {

// The pick grid: every student of the database.
class StudentPickModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StudentPickModel(const EnrolmentLogic &logic, QStringList headings, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const EnrolmentLogic &m_logic;
    QStringList m_headings;
};

class EnrolmentDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Withdrawal, Readmission };
    EnrolmentDialog(EnrolmentLogic &logic, Kind kind, QWidget *parent = nullptr);

    // A row of the pick grid chosen (double click, or Enter in the drop-down).
    void pickRow(int row);
    // "Tamam".
    void accept() override;

    QLineEdit *pickBox() const { return m_pick; }
    QLineEdit *teacherBox() const { return m_teacher; }
    QLineEdit *nameBox() const { return m_fullName; }
    QLineEdit *decisionBox() const { return m_decision; }
    shell::NullableDateEdit *dateBox() const { return m_date; }
    StudentPickModel *pickModel() const { return m_model; }

private:
    void openPicker();
    EnrolmentLogic &m_logic;
    Kind m_kind;
    StudentPickModel *m_model;
    QLineEdit *m_pick;
    QToolButton *m_dropDown;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_teacher;
    QLineEdit *m_fullName;
    shell::NullableDateEdit *m_date = nullptr;
    QLineEdit *m_decision = nullptr;
};

}  // namespace students::family
