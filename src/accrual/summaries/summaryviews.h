// The screens "Tahakkuk Raporu" (seven lists by ReportMode) and "Tahakkuk Makbuzu": their search
// editors over the catalogue reports of summaries.h.
#pragma once

#include "summaries.h"

#include "shell/queryscreen.h"

class QComboBox;
class QLineEdit;

namespace shell {
struct ScreenContext;
}

namespace accrual::summaries {

class SummaryDialog : public shell::QueryDialog {
    Q_OBJECT
public:
    // The list comes from ReportMode; an unknown mode shows the first. db::DbError from the pickers.
    explicit SummaryDialog(shell::ScreenContext &context);
    int mode() const { return m_mode; }
    SummaryFilters filters() const;
    shell::NullableDateEdit *dateBox(int end) const { return m_date[end]; }
    QComboBox *studentBox(int end) const { return m_student[end]; }
    QLineEdit *nameBox() const { return m_name; }
    QComboBox *stateBox() const { return m_state; }

protected:
    bool runReport() override;

private:
    shell::ScreenContext &m_context;
    int m_mode;
    shell::NullableDateEdit *m_date[2];
    QComboBox *m_student[2];
    QLineEdit *m_name;
    QLineEdit *m_surname;
    QLineEdit *m_teacher;
    QComboBox *m_type;
    QComboBox *m_group;
    QComboBox *m_class;
    QComboBox *m_state;
    QComboBox *m_order;
};

class AccrualReceiptDialog : public shell::QueryDialog {
    Q_OBJECT
public:
    // The student comes from ReceiptStudentId.
    explicit AccrualReceiptDialog(shell::ScreenContext &context);
    AccrualReceiptRequest request() const;
    shell::NullableDateEdit *dateBox(int end) const { return m_date[end]; }

protected:
    bool runReport() override;

private:
    shell::ScreenContext &m_context;
    shell::NullableDateEdit *m_date[2];
};

}  // namespace accrual::summaries
