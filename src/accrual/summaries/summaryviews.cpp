/*
 * Shows the two query screens of the accrual reports and starts their previews. Each constructor
 * builds its fields, and runReport collects them into a request, packs it as catalogue filters and
 * asks for the preview by template name. The screens do no querying of statements themselves; the
 * catalogue's callback does that. Session values choose the report mode and the receipt's student.
 */
#include "summaryviews.h"

#include "ledger/money.h"
#include "ledger/paymenttypes.h"
#include "ledger/students.h"
#include "reports/view/catalogpreview.h"
#include "session/session.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QComboBox>
#include <QLineEdit>

namespace accrual::summaries {

namespace {

// The limit holds while typing and pasting, so a search text cannot grow beyond the length given.
QLineEdit *textBox(QWidget *parent, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setMaxLength(maxLength);
    return box;
}

}  // namespace

// The mode is read from the session once, and a value that is no report mode becomes the first
// one. The base gets an empty title because the real one depends on m_mode, which is set after it.
SummaryDialog::SummaryDialog(shell::ScreenContext &context)
    : QueryDialog(QString(), context.parent), m_context(context),
      m_mode(isReportMode(context.session.ReportMode) ? context.session.ReportMode : reportModes().first())
{
    setObjectName(QStringLiteral("frmtahakkukrapor"));
    setWindowTitle(reportScreen() + QStringLiteral(" - ") + reportTitle(m_mode));
    db::Connection &conn = context.conn;
    const QStringList numbers = ledger::studentColumnValues(conn, QStringLiteral("CARIKODU"));
    // Made row by row, the order Tab and Enter walk them.
    for (auto *&box : m_date)
        box = dateEdit();
    // Both ends of the range offer the same list of student numbers.
    for (auto *&box : m_student)
        box = pickList(numbers);
    m_name = textBox(page(), 25);
    m_surname = textBox(page(), 25);
    m_teacher = textBox(page(), 80);
    QList<QPair<QString, QString>> types;
    for (const ledger::PaymentType &t : ledger::paymentTypes(conn))
        types.append({t.code, t.name});
    m_type = codePickList(types, {QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı")});
    m_group = pickList(ledger::groupNames(conn));
    m_class = pickList(ledger::classNames(conn));
    m_state = new QComboBox(page());
    m_state->addItems(stateChoices());
    m_order = new QComboBox(page());
    m_order->addItems(orderChoices());
    // No entry is selected, so the disabled box looks blank and does not suggest an order.
    m_order->setCurrentIndex(-1);
    // Each list prints in its own order; the choice is shown, not used.
    m_order->setEnabled(false);

    addRow(QStringLiteral("İşlem Tarihi"), m_date[0], m_date[1]);
    addRow(QStringLiteral("Öğrenci No"), m_student[0], m_student[1]);
    addRow(QStringLiteral("Adı"), m_name);
    addRow(QStringLiteral("Soyadı"), m_surname);
    addRow(QStringLiteral("Sor. Öğretmen"), m_teacher);
    addRow(QStringLiteral("Ödeme Türü"), m_type);
    addRow(QStringLiteral("Grup Kodu"), m_group);
    addRow(QStringLiteral("Kat Sınıf"), m_class);
    addRow(QStringLiteral("Durum"), m_state);
    addRow(QStringLiteral("Sıralama Şekli"), m_order);

    // Only mode 22 brings dates here; for the others both boxes are set to an invalid date.
    const SummaryFilters opening = openingFilters(m_mode, QDate::currentDate());
    m_date[0]->setValue(opening.from);
    m_date[1]->setValue(opening.to);
    // The monthly matrix takes no search; the period balances take every field but the number.
    if (!usesSearch(m_mode))
        for (QWidget *w : std::initializer_list<QWidget *>{m_date[0], m_date[1], m_name, m_surname, m_teacher, m_type,
                                                         m_group, m_class, m_state})
            w->setEnabled(false);
    // Apart from the block above, because mode 22 keeps its other fields open and loses only this
    // pair. Mode 16 passes through both and ends with every field disabled.
    if (!usesStudentNumber(m_mode))
        for (QComboBox *box : m_student)
            box->setEnabled(false);
    finish(usesSearch(m_mode) ? static_cast<QWidget *>(m_date[0]) : nullptr, QSize(600, 420));
}

// Reads all the boxes, the disabled ones too; catalogueFilters then drops those that the mode does
// not use.
SummaryFilters SummaryDialog::filters() const
{
    SummaryFilters f;
    f.from = m_date[0]->value();
    f.to = m_date[1]->value();
    f.studentFrom = shell::pickedText(m_student[0]);
    f.studentTo = shell::pickedText(m_student[1]);
    f.name = m_name->text();
    f.surname = m_surname->text();
    f.teacher = m_teacher->text();
    f.typeCode = shell::pickedText(m_type);
    f.group = shell::pickedText(m_group);
    f.className = shell::pickedText(m_class);
    // The index is passed on as it is, so the box must keep the order of stateChoices.
    f.state = m_state->currentIndex();
    return f;
}

bool SummaryDialog::runReport()
{
    registerReports();  // a no-op once the program registered its reports
    // The template name is the key under which registerReports filed the report, which is why
    // registration has to come first.
    return reports::previewCatalogueReport(m_context, reportTemplate(m_mode), catalogueFilters(m_mode, filters()),
                                           {NothingToPrintMessage}, this);
}

AccrualReceiptDialog::AccrualReceiptDialog(shell::ScreenContext &context)
    : QueryDialog(receiptScreen(), context.parent), m_context(context)
{
    setObjectName(QStringLiteral("frmtahakkukmakbuz"));
    for (auto *&d : m_date)
        d = dateEdit();
    addRow(QStringLiteral("İşlem Tarihi"), m_date[0], m_date[1]);
    finish(m_date[0], QSize(460, 180));
}

// The values follow the field order of AccrualReceiptRequest: student, from, to. The student is
// read from the session when the report is run, not when the dialog opens.
AccrualReceiptRequest AccrualReceiptDialog::request() const
{
    return {m_context.session.ReceiptStudentId, m_date[0]->value(), m_date[1]->value()};
}

// Works as the summary screen does, through the catalogueFilters overload for receipts and with
// the receipt's own message for an empty result.
bool AccrualReceiptDialog::runReport()
{
    registerReports();  // a no-op once the program registered its reports
    return reports::previewCatalogueReport(m_context, accrualReceiptTemplate(), catalogueFilters(request()),
                                           {NoAccrualReceiptMessage}, this);
}

}  // namespace accrual::summaries
