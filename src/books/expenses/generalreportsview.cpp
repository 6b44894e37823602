/*
 * Shows the filter form of one general report and hands its values to the catalogue preview. The
 * mode given to the constructor decides which editors exist: company and order are built for the
 * list alone. print() checks the editors, collects them through filters(), converts them with
 * catalogueFilters and then closes the dialog.
 */
#include "generalreportsview.h"

#include "reports/view/catalogpreview.h"
#include "shell/focus.h"
#include "shell/recordlogic.h"
#include "shell/widgets.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace books::expenses {

namespace {

// The empty first item is the one selected at the start, and its empty text means that the filter
// takes no part in the query.
QComboBox *pickList(const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->addItem(QString());
    c->addItems(items);
    return c;
}

}  // namespace

GeneralReportsDialog::GeneralReportsDialog(shell::ScreenContext &ctx, GeneralKind kind, int mode)
    : QDialog(ctx.parent), m_ctx(ctx), m_kind(kind), m_mode(mode)
{
    setObjectName(kind == GeneralKind::Expense ? QStringLiteral("frmgenelgiderrapor") : QStringLiteral("frmgenelgelirrapor"));
    setWindowTitle(reportsScreen(kind));
    ReportChoices choices;
    // choices is declared outside the lambda so that the form can still be laid out, with empty
    // lists, when reading them fails.
    shell::runShowingErrors(ctx.prompt, [&] { choices = reportChoices(ctx.conn, kind); });

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *form = new QFormLayout(page);
    m_from = new shell::NullableDateEdit(page);
    m_to = new shell::NullableDateEdit(page);
    m_from->setPrompt(&ctx.prompt);
    m_to->setPrompt(&ctx.prompt);
    QWidget *dates = shell::sideBySide(page, {m_from, m_to}, {1, 1});
    form->addRow(kind == GeneralKind::Expense ? QStringLiteral("İşlem Tarihi") : QStringLiteral("Ödeme Tarihi"), dates);

    m_type = new QComboBox(page);
    m_type->addItem(QString());
    // The user sees code and name, but the code alone is kept as item data, because the query
    // filters on the code. A type "01" named "Kira" shows as "01 - Kira" and yields "01".
    for (const QStringList &t : std::as_const(choices.types))
        m_type->addItem(t.value(0) + QStringLiteral(" - ") + t.value(1), t.value(0));
    form->addRow(QStringLiteral("Ödeme Türü"), m_type);
    m_group = pickList(choices.groups, page);
    form->addRow(QStringLiteral("Grup Kodu"), m_group);
    // For the other reports m_company stays null, and so does m_order below, so code that uses
    // them must check first, as filters() does.
    if (mode == static_cast<int>(GeneralReport::List)) {
        m_company = pickList(choices.companies, page);
        form->addRow(QStringLiteral("Firma Adı"), m_company);
    }
    m_paymentKind = pickList(paymentKinds(), page);
    form->addRow(QStringLiteral("Ödeme Tipi"), m_paymentKind);
    if (mode == static_cast<int>(GeneralReport::List)) {
        m_order = new QComboBox(page);
        m_order->addItems(reportOrders());
        form->addRow(QStringLiteral("Sıralama Şekli"), m_order);
    }
    tabs->addTab(page, QStringLiteral("Sorgu Ekranı"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *print = buttons->addButton(QStringLiteral("Rapor Al"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    connect(print, &QPushButton::clicked, this, &GeneralReportsDialog::print);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);
    shell::placeCentred(this, QSize(560, 340));
    shell::EnterMovesFocus::install(this);
    m_from->setFocus();
}

GeneralReportFilters GeneralReportsDialog::filters() const
{
    GeneralReportFilters f;
    f.from = m_from->value();
    f.to = m_to->value();
    // The empty entry carries no data, so it becomes an empty string, the same as no type chosen.
    f.type = m_type->currentData().toString();
    f.group = m_group->currentText();
    f.company = m_company ? m_company->currentText() : QString();
    f.kind = m_paymentKind->currentText();
    // The position in the list is itself the value: the items come from reportOrders() in its
    // order, so index 0 sorts by date and index 1 leaves the rows unsorted.
    f.order = m_order ? m_order->currentIndex() : 0;
    return f;
}

void GeneralReportsDialog::print()
{
    if (!shell::checkedEditsAccept(this))
        return;
    // This check must come before the cast, since m_mode is a plain number from the session and
    // may match no report of this kind.
    if (hasReport(m_kind, m_mode)) {
        const auto report = static_cast<GeneralReport>(m_mode);
        reports::previewCatalogueReport(m_ctx, reportName(m_kind, report), catalogueFilters(m_kind, report, filters()),
                                        {NoGeneralRowsMessage}, this);
    }
    accept();
}

}  // namespace books::expenses
