/*
 * Shows the cash book's filters and previews the report made from them. The constructor fills the
 * two combo boxes and the dates, and build() checks the editors, converts their values to
 * catalogue filters and hands them to the preview. The catalogue's builder converts them back and
 * reads the figures.
 */
#include "cashbookview.h"

#include "journalprints.h"

#include "ledger/money.h"
#include "ledger/students.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace books::journals {

CashBookDialog::CashBookDialog(shell::ScreenContext &context, bool today)
    : BookDialog(context, QStringLiteral("Gelir Gider Kasa Defteri"), QStringLiteral("Tfrmhesapdefteri"),
                 QStringLiteral("İşlem Arama Ekranı"))
{
    addCommand(QStringLiteral("Kasa Defteri Oluştur"), [this] {
        // A refused or failed build leaves the window open with its filters, so the user can
        // correct them.
        if (build())
            accept();
    });
    addExit(QStringLiteral("Çıkış"));

    addDateRow(0, DatesCaption, m_date);
    // A null QDate leaves the editor empty, which means no date range.
    for (shell::NullableDateEdit *d : m_date)
        d->setValue(today ? QDate::currentDate() : QDate());

    filterGrid()->addWidget(new QLabel(ClassCaption, page()), 1, 0);
    m_class = new QComboBox(page());
    m_class->setObjectName(QStringLiteral("katSinif"));
    // The empty first item stands for no class filter.
    m_class->addItem(QString());
    m_class->addItems(shell::choicesOrNone(context.prompt, [&] { return ledger::classNames(context.conn); }));
    filterGrid()->addWidget(m_class, 1, 1);

    filterGrid()->addWidget(new QLabel(PaymentKindCaption, page()), 2, 0);
    m_kind = new QComboBox(page());
    m_kind->setObjectName(QStringLiteral("odemeTipi"));
    m_kind->addItems(cashBookPaymentKinds());
    filterGrid()->addWidget(m_kind, 2, 1);

    finish(nullptr, QSize(560, 260));
    m_date[0]->setFocus();
}

CashBookFilters CashBookDialog::filters() const
{
    return {m_date[0]->value(), m_date[1]->value(), m_class->currentText(), m_kind->currentText()};
}

bool CashBookDialog::build()
{
    // Must come before filters() is read, so that a date text the editor cannot take stops the
    // build.
    if (!editorsAccept())
        return false;
    registerReports();  // a no-op once the program registered its reports
    return reports::previewCatalogueReport(m_context, CashBookReport, catalogueFilters(filters()), {}, this);
}

}  // namespace books::journals
