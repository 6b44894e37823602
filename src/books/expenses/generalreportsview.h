// "Genel Gider Raporları" / "Genel Gelir Raporları": the filters of the report the screen was
// opened for (ReportMode), "Rapor Al" and "Vazgeç".
#pragma once

#include "generalreports.h"
#include "shell/screens.h"

#include <QDialog>

class QComboBox;

namespace shell {
class NullableDateEdit;
}

namespace books::expenses {

class GeneralReportsDialog : public QDialog {
    Q_OBJECT
public:
    GeneralReportsDialog(shell::ScreenContext &ctx, GeneralKind kind, int mode);
    // What the editors hold.
    GeneralReportFilters filters() const;
    // "Rapor Al": previews the report of the mode (a mode without a report prints nothing) and
    // closes the screen; an editor holding no date keeps the screen open.
    void print();

    shell::NullableDateEdit *fromEditor() const { return m_from; }
    shell::NullableDateEdit *toEditor() const { return m_to; }
    QComboBox *typeEditor() const { return m_type; }
    QComboBox *companyEditor() const { return m_company; }

private:
    shell::ScreenContext &m_ctx;
    GeneralKind m_kind;
    int m_mode;
    shell::NullableDateEdit *m_from;
    shell::NullableDateEdit *m_to;
    QComboBox *m_type;
    QComboBox *m_group;
    QComboBox *m_company = nullptr;
    QComboBox *m_paymentKind;
    QComboBox *m_order = nullptr;
};

}  // namespace books::expenses
