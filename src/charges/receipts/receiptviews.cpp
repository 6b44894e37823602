/*
 * Provides the screens on which the user narrows down receipts, debts or payments before a
 * preview. The constructors read the pick lists from the database, create the boxes, lay them out
 * in rows and close with finish(). On runReport() the boxes are read into a filter struct, turned
 * into named catalogue filters and passed on with a template name; the report itself is built by
 * the function registered under that name. ReportMode is copied from the session when a dialog
 * opens, so a later change there does not switch the form of an open dialog.
 */
#include "receiptviews.h"

#include "ledger/money.h"
#include "ledger/paymenttypes.h"
#include "ledger/students.h"
#include "reports/view/catalogpreview.h"
#include "session/session.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QComboBox>
#include <QLineEdit>

namespace charges::receipts {

namespace {

// Code first, name second, in line with the two column captions given to codePickList(); the
// filters work with the code.
QList<QPair<QString, QString>> typeItems(db::Connection &conn)
{
    QList<QPair<QString, QString>> out;
    for (const ledger::PaymentType &t : ledger::paymentTypes(conn))
        out.append({t.code, t.name});
    return out;
}

QList<QPair<QString, QString>> bankItems(db::Connection &conn)
{
    QList<QPair<QString, QString>> out;
    for (const ledger::BankItem &b : ledger::bankItems(conn))
        out.append({b.number, b.name});
    return out;
}

// The items must go in before the index is set: on an empty box setCurrentIndex() has no effect,
// and the first item added would then become current.
QComboBox *choices(QWidget *parent, const QStringList &items, int current)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
}

}  // namespace

ReceiptPrintDialog::ReceiptPrintDialog(shell::ScreenContext &context)
    : QueryDialog(receiptScreen(), context.parent), m_context(context), m_mode(context.session.ReportMode)
{
    setObjectName(QStringLiteral("frmmakbuz"));
    db::Connection &conn = context.conn;
    // Each of these lists is read once and shared by the from and the to box of its row.
    const QStringList ids = ledger::studentColumnValues(conn, QStringLiteral("SIRA"));
    const QStringList names = ledger::studentColumnValues(conn, QStringLiteral("ADI"));
    const QStringList surnames = ledger::studentColumnValues(conn, QStringLiteral("SOYADI"));
    const auto types = typeItems(conn);
    // Made row by row, the order Tab and Enter walk them.
    for (auto *&box : m_student)
        box = pickList(ids);
    // The loop variable is a reference to the pointer, so the new box lands in the member array;
    // with a plain pointer the members would stay unset.
    for (auto *&box : m_name)
        box = pickList(names);
    for (auto *&box : m_surname)
        box = pickList(surnames);
    for (auto *&box : m_valueDate)
        box = dateEdit();
    for (auto *&box : m_accountDate)
        box = dateEdit();
    for (auto *&box : m_type)
        box = codePickList(types, {QStringLiteral("Ödeme Türü"), QStringLiteral("Tür Adı")});
    // Opened for the student of the payment row: both ends on that student.
    const ReceiptFilters preset = filtersForStudent(context.session.ReceiptStudentId);
    // For student 42 both boxes show 42, and filters() reads them back as the range 42 to 42,
    // unless the user changes them.
    m_student[0]->setCurrentText(preset.studentId.from);
    m_student[1]->setCurrentText(preset.studentId.to);
    m_class = pickList(ledger::classNames(conn));
    m_bank = codePickList(bankItems(conn), {QStringLiteral("Banka No"), QStringLiteral("Banka Adı")});
    m_order = choices(page(), receiptOrders(), 0);

    // Element 0 is the from box and element 1 the to box, in all the pairs; filters() reads them
    // by the same rule.
    addRow(QStringLiteral("Öğrenci No"), m_student[0], m_student[1]);
    addRow(QStringLiteral("Adı"), m_name[0], m_name[1]);
    addRow(QStringLiteral("Soyadı"), m_surname[0], m_surname[1]);
    addRow(QStringLiteral("Valor Tarihi"), m_valueDate[0], m_valueDate[1]);
    addRow(QStringLiteral("Hesap Tarihi"), m_accountDate[0], m_accountDate[1]);
    addRow(QStringLiteral("Ödeme Türü"), m_type[0], m_type[1]);
    addRow(QStringLiteral("Kat Sınıf"), m_class);
    addRow(QStringLiteral("Banka No"), m_bank);
    addRow(QStringLiteral("Sıralama Şekli"), m_order);
    finish(m_student[0], QSize(640, 420));
}

ReceiptFilters ReceiptPrintDialog::filters() const
{
    ReceiptFilters f;
    f.studentId = {shell::pickedText(m_student[0]), shell::pickedText(m_student[1])};
    f.name = {shell::pickedText(m_name[0]), shell::pickedText(m_name[1])};
    f.surname = {shell::pickedText(m_surname[0]), shell::pickedText(m_surname[1])};
    // A date left empty must arrive as an invalid QDate, for that is how dateBetween() recognises
    // a half-filled pair.
    f.valueDate = {m_valueDate[0]->value(), m_valueDate[1]->value()};
    f.accountDate = {m_accountDate[0]->value(), m_accountDate[1]->value()};
    f.type = {shell::pickedText(m_type[0]), shell::pickedText(m_type[1])};
    f.classPattern = shell::pickedText(m_class);
    f.bankNo = shell::pickedText(m_bank);
    // The position is handed on, not the text; it has meaning only together with receiptOrders()
    // and orderOf().
    f.order = m_order->currentIndex();
    return f;
}

bool ReceiptPrintDialog::runReport()
{
    registerReports();  // a no-op once the program registered its reports
    // Template name and catalogue key are the same, so a ReportMode without a form of its own
    // opens the first form here as well.
    return reports::previewCatalogueReport(m_context, receiptTemplate(m_mode), catalogueFilters(filters()),
                                           {NoReceiptsMessage}, this);
}

// One class serves both lists; `kind` decides the title, the boxes and the orders offered. The
// bank and payment method boxes are created for payments alone, so code that reads them has to
// allow for their absence.
MoneyListDialog::MoneyListDialog(shell::ScreenContext &context, Kind kind)
    : QueryDialog(kind == Kind::Debts ? debtScreen() : paymentScreen(), context.parent), m_context(context),
      m_kind(kind), m_mode(context.session.ReportMode)
{
    setObjectName(kind == Kind::Debts ? QStringLiteral("frmborcrapor") : QStringLiteral("frmaidatrapor"));
    db::Connection &conn = context.conn;
    // Offers CARIKODU, whereas the receipt dialog offers SIRA under the same caption; the two
    // numbers are not interchangeable.
    m_student = pickList(ledger::studentColumnValues(conn, QStringLiteral("CARIKODU")));
    m_name = new QLineEdit(page());
    // The limit counts pattern signs as well: in a LIKE pattern a % uses up one of the 25
    // characters.
    m_name->setMaxLength(25);
    m_surname = new QLineEdit(page());
    m_surname->setMaxLength(25);
    for (auto *&d : m_date)
        d = dateEdit();
    m_type = codePickList(typeItems(conn), {QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı")});
    m_class = pickList(ledger::classNames(conn));
    // Created between class and group because Qt's Tab order follows creation, and this is where
    // the payment screen shows its bank row.
    if (kind == Kind::Payments)
        m_bank = codePickList(bankItems(conn), {QStringLiteral("Banka No"), QStringLiteral("Banka Adı")});
    m_group = pickList(ledger::groupNames(conn));

    addRow(QStringLiteral("Öğrenci No"), m_student);
    addRow(QStringLiteral("Adı"), m_name);
    addRow(QStringLiteral("Soyadı"), m_surname);
    addRow(QStringLiteral("İşlem Tarihi"), m_date[0], m_date[1]);
    addRow(QStringLiteral("Ödeme Türü"), m_type);
    addRow(QStringLiteral("Kat Sınıf"), m_class);
    if (kind == Kind::Debts) {
        addRow(QStringLiteral("Grubu"), m_group);
        // Takes the opening choice from the struct's own default, index 1, by date, so screen and
        // filters can't drift apart.
        m_order = choices(page(), debtOrders(), DebtListFilters().order);
    } else {
        // The method box is made after the group box and before the order box, again matching the
        // rows from top to bottom.
        m_method = choices(page(), paymentMethodChoices(), 0);
        addRow(QStringLiteral("Banka No"), m_bank);
        addRow(QStringLiteral("Grubu"), m_group);
        addRow(QStringLiteral("Ödeme Tipi"), m_method);
        m_order = choices(page(), paymentOrders(), 0);
    }
    addRow(QStringLiteral("Sıralama Şekli"), m_order);
    finish(m_student, QSize(600, 400));
}

StudentListFilters MoneyListDialog::shared() const
{
    StudentListFilters f;
    f.studentNo = shell::pickedText(m_student);
    // Name and surname are taken untrimmed, since they are patterns and a space can be part of
    // one.
    f.name = m_name->text();
    f.surname = m_surname->text();
    f.date = {m_date[0]->value(), m_date[1]->value()};
    f.type = shell::pickedText(m_type);
    f.className = shell::pickedText(m_class);
    f.group = shell::pickedText(m_group);
    return f;
}

DebtListFilters MoneyListDialog::debtFilters() const
{
    DebtListFilters f;
    // Assigns just the base part of the struct; `order` is untouched by it and is set on the next
    // line.
    static_cast<StudentListFilters &>(f) = shared();
    f.order = m_order->currentIndex();
    return f;
}

PaymentListFilters MoneyListDialog::paymentFilters() const
{
    PaymentListFilters f;
    static_cast<StudentListFilters &>(f) = shared();
    // Both boxes are null on a debt screen; the fallbacks, an empty number and index 0, mean no
    // condition.
    f.bankNo = m_bank ? shell::pickedText(m_bank) : QString();
    f.method = m_method ? m_method->currentIndex() : 0;
    f.order = m_order->currentIndex();
    return f;
}

bool MoneyListDialog::runReport()
{
    registerReports();  // a no-op once the program registered its reports
    if (m_kind == Kind::Debts)
        return reports::previewCatalogueReport(m_context, debtTemplate(m_mode), catalogueFilters(debtFilters()),
                                               {NoDebtsMessage}, this);
    // The payment list has a single template, so m_mode plays no part on this path.
    return reports::previewCatalogueReport(m_context, paymentTemplate(), catalogueFilters(paymentFilters()),
                                           {NoPaymentsMessage}, this);
}

}  // namespace charges::receipts
