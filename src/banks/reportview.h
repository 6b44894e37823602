// "Banka Raporları": the filter screen of the four bank reports.
#pragma once

#include "bankreports.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace shell {
struct ScreenContext;
class NullableDateEdit;
}

namespace banks {

class BankReportDialog : public QDialog {
    Q_OBJECT
public:
    explicit BankReportDialog(shell::ScreenContext &context);
    BankReportFilters filters() const;
    QPushButton *reportButton() const { return m_run; }
    // "Rapor Al": the preview, then the screen closes. False when nothing was printed.
    bool runReport();

private:
    shell::ScreenContext &m_context;
    BankReport m_report;
    QComboBox *m_bankNo[2];
    QComboBox *m_bankName[2];
    QComboBox *m_branch[2];
    shell::NullableDateEdit *m_date[2];
    QComboBox *m_order;
    QPushButton *m_run;
};

}  // namespace banks
