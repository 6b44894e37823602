// The screens "Makbuz Basımı", "Öğrenci Borç Raporu" and "Aidat Gelirler Raporu": their filter
// editors over the catalogue reports of receiptprints.h and moneylists.h.
#pragma once

#include "moneylists.h"
#include "receiptprints.h"

#include "shell/queryscreen.h"

class QComboBox;
class QLineEdit;

namespace shell {
struct ScreenContext;
}

namespace charges::receipts {

class ReceiptPrintDialog : public shell::QueryDialog {
    Q_OBJECT
public:
    // The form comes from ReportMode, the student from ReceiptStudentId. db::DbError from the pickers.
    explicit ReceiptPrintDialog(shell::ScreenContext &context);
    ReceiptFilters filters() const;
    int mode() const { return m_mode; }
    QComboBox *studentBox(int end) const { return m_student[end]; }
    shell::NullableDateEdit *valueDateBox(int end) const { return m_valueDate[end]; }
    QComboBox *typeBox(int end) const { return m_type[end]; }

protected:
    bool runReport() override;

private:
    shell::ScreenContext &m_context;
    int m_mode;
    QComboBox *m_student[2];
    QComboBox *m_name[2];
    QComboBox *m_surname[2];
    shell::NullableDateEdit *m_valueDate[2];
    shell::NullableDateEdit *m_accountDate[2];
    QComboBox *m_type[2];
    QComboBox *m_class;
    QComboBox *m_bank;
    QComboBox *m_order;
};

// The debt list (ReportMode 1 or 2) and the payment list share their first filters.
class MoneyListDialog : public shell::QueryDialog {
    Q_OBJECT
public:
    enum class Kind { Debts, Payments };
    // db::DbError from the pickers.
    MoneyListDialog(shell::ScreenContext &context, Kind kind);
    DebtListFilters debtFilters() const;
    PaymentListFilters paymentFilters() const;
    QComboBox *studentBox() const { return m_student; }
    QLineEdit *nameBox() const { return m_name; }
    shell::NullableDateEdit *dateBox(int end) const { return m_date[end]; }

protected:
    bool runReport() override;

private:
    StudentListFilters shared() const;

    shell::ScreenContext &m_context;
    Kind m_kind;
    int m_mode;
    QComboBox *m_student;
    QLineEdit *m_name;
    QLineEdit *m_surname;
    shell::NullableDateEdit *m_date[2];
    QComboBox *m_type;
    QComboBox *m_class;
    QComboBox *m_group;
    QComboBox *m_bank = nullptr;
    QComboBox *m_method = nullptr;
    QComboBox *m_order;
};

}  // namespace charges::receipts
