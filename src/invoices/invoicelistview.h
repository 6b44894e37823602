// The dialog "Fatura Sorgula" (Tfrmfaturasorgu): the filters of the invoice lists and "Rapor Al"
// for the list mode it was opened with.
#pragma once

#include "invoicelists.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace shell {
class NullableDateEdit;
struct ScreenContext;
}

namespace invoices {

class InvoiceListDialog : public QDialog {
    Q_OBJECT
public:
    InvoiceListDialog(shell::ScreenContext &ctx, InvoiceListMode mode, QWidget *parent = nullptr);

    static QString caption() { return QStringLiteral("Fatura Sorgula"); }

    // What the editors hold.
    InvoiceListFilters filters() const;
    QLineEdit *studentNumber() const { return m_student; }
    QLineEdit *parentName() const { return m_parent; }
    QLineEdit *name() const { return m_name; }
    QLineEdit *surname() const { return m_surname; }
    shell::NullableDateEdit *dateFrom() const { return m_from; }
    shell::NullableDateEdit *dateTo() const { return m_to; }
    QPushButton *reportButton() const { return m_report; }

    // The student drop-down: fills the number, the parent's name, the names, and moves to the dates.
    void pickStudent();
    void chooseStudent(int index);
    // "Rapor Al".
    void runReport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const QList<QVariantMap> &students();

    shell::ScreenContext &m_ctx;
    InvoiceListMode m_mode;
    QLineEdit *m_student;
    QLineEdit *m_parent;
    QLineEdit *m_name;
    QLineEdit *m_surname;
    shell::NullableDateEdit *m_from;
    shell::NullableDateEdit *m_to;
    QPushButton *m_report;
    QList<QVariantMap> m_students;
    bool m_studentsRead = false;
};

}  // namespace invoices
